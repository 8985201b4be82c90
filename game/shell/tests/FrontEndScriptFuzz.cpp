// Feeds arbitrary bytes to the front-end script's parser: cutting into lines,
// every argument form and both label searches must never crash or read
// outside the text, and what they return must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/shell/FrontEndScript.h"

namespace script = FrontEndScript;

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

void ParseArguments(const std::string& line) {
  const std::string_view argument = script::ArgumentOf(line);
  Check(script::CommandOf(line).size() + argument.size() == line.size());
  script::ParseNamedLabel(argument);
  script::ParseQuoted(argument);
  script::ParseLevelsJump(argument);
  script::Decimal(argument);
  if (const auto button = script::ParseButton(argument)) {
    Check(button->animation.find('\'') == std::string::npos && button->sound.find('\'') == std::string::npos);
  }
  if (const auto placed = script::ParsePlaced(argument)) Check(placed->text.find('\'') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = script::SplitLines({data, size});
  for (const std::string& line : lines) {
    Check(!line.empty() && line.size() <= script::kMaxLineLength && line.find('\r') == std::string::npos);
    for (const char c : line) Check(c < 'a' || c > 'z');
    ParseArguments(line);
    for (const script::Search search : {script::Search::kNormal, script::Search::kEscape}) {
      if (const std::optional<int32_t> label = script::LabelOf(line, search)) {
        const std::optional<size_t> found = script::FindLabel(lines, *label, search);
        Check(found && *found < lines.size() && script::LabelOf(lines[*found], search) == label);
      }
    }
  }
  return 0;
}
