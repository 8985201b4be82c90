/*
 * Turns the bytes of a script into upper-cased lines, then takes single lines apart on request.
 * SplitLines comes first, because the prefix tests in LabelOf are written in capitals. CommandOf
 * and ArgumentOf divide a line at its first equals sign, and the Parse functions read the argument
 * by way of QuotedAtStart and Integer. They keep no state and answer malformed text with nullopt,
 * leaving the reporting to the caller. Views handed back point into the caller's text, which must
 * outlive them.
 */
#include "game/shell/FrontEndScript.h"

#include <charconv>
#include <cmath>

namespace FrontEndScript {

namespace {

// Windows-1252 upper case: ASCII, the accented letters of 0xE0..0xFE but the
// division sign, and the four letters whose capitals sit below 0xA0.
char Upper(char c) {
  // The cast keeps bytes from 0x80 up positive where char is signed; without it the range tests
  // below would miss them.
  const auto u = static_cast<uint8_t>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A name between quotes at the very start of text; after points past the
// closing quote.
std::optional<std::string> QuotedAtStart(std::string_view text, std::string_view& after) {
  // The quote must be the very first character, since blanks before it are not trimmed. An empty
  // name, two quotes together, is still a name and not a failure.
  if (text.empty() || text.front() != '\'') return std::nullopt;
  const size_t close = text.find('\'', 1);
  if (close == std::string_view::npos) return std::nullopt;
  after = text.substr(close + 1);
  return std::string(text.substr(1, close - 1));
}

}  // namespace

std::vector<std::string> SplitLines(std::span<const uint8_t> file) {
  std::vector<std::string> lines;
  std::string line;
  const auto keep = [&] {
    // The cut comes before any parsing, so a label standing beyond the limit is lost with the rest
    // of the line.
    if (!line.empty()) lines.push_back(line.substr(0, kMaxLineLength));
    line.clear();
  };
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\r') {
      keep();
      ++i;  // the line feed after it
    } else {
      line += Upper(static_cast<char>(file[i]));
    }
  }
  // A last line without a CR is still waiting here.
  keep();
  return lines;
}

std::string_view CommandOf(std::string_view line) {
  const size_t equals = line.find('=');
  // Without an equals sign the command is the whole line, which leaves ArgumentOf an empty view.
  return equals == std::string_view::npos ? line : line.substr(0, equals + 1);
}

std::string_view ArgumentOf(std::string_view line) { return line.substr(CommandOf(line).size()); }

std::optional<int32_t> LabelOf(std::string_view line, Search search) {
  const bool escape = search == Search::kEscape;
  const bool target =
      line.starts_with("SCREEN=") || line.starts_with("PLAYFILM=") || line.starts_with(escape ? "LABEL," : "LABEL=");
  const size_t comma = line.rfind(',');
  if (!target || comma == std::string_view::npos) return std::nullopt;
  return Integer(line.substr(comma + 1));
}

std::optional<size_t> FindLabel(const std::vector<std::string>& lines, int32_t label, Search search) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty optional never equals a number, so lines without a label are passed over. With
    // duplicate labels the lowest index wins.
    if (LabelOf(lines[i], search) == label) return i;
  }
  return std::nullopt;
}

std::optional<int32_t> Integer(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but refuses a plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the digits, as in "12A", and values outside 32 bits both fail.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Decimal(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  // The fixed format leaves an exponent unread, so "1E3" fails the end test. Infinity and NaN are
  // still accepted by from_chars, hence the isfinite test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<NamedLabel> ParseNamedLabel(std::string_view argument) {
  std::string_view after;
  std::optional<std::string> name = QuotedAtStart(argument, after);
  if (!name || after.empty() || after.front() != ',') return std::nullopt;
  // The test above guarantees a comma, so rfind cannot fail. Taking the last one agrees with
  // LabelOf: 'MENU',12 gives 12.
  const std::optional<int32_t> label = Integer(after.substr(after.rfind(',') + 1));
  if (!label) return std::nullopt;
  return NamedLabel{std::move(*name), *label};
}

std::optional<std::string> ParseQuoted(std::string_view argument) {
  std::string_view after;
  return QuotedAtStart(argument, after);
}

std::optional<Placed> ParsePlaced(std::string_view argument) {
  const size_t first = argument.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  // Only the first two commas separate fields, so the text may hold its own: 10,20,'A, B' gives
  // 10, 20 and "A, B".
  const size_t second = argument.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> x = Integer(argument.substr(0, first));
  const std::optional<int32_t> y = Integer(argument.substr(first + 1, second - first - 1));
  std::string_view after;
  std::optional<std::string> text = QuotedAtStart(argument.substr(second + 1), after);
  if (!x || !y || !text) return std::nullopt;
  return Placed{*x, *y, std::move(*text), after};
}

std::optional<ButtonLine> ParseButton(std::string_view argument) {
  std::optional<Placed> placed = ParsePlaced(argument);
  if (!placed || placed->rest.empty() || placed->rest.front() != ',') return std::nullopt;
  std::string_view after;
  // For 10,20,'A','B'=7 the rest is ,'B'=7; past its comma the sound is B, and =7 remains for the
  // label.
  std::optional<std::string> sound = QuotedAtStart(placed->rest.substr(1), after);
  if (!sound) return std::nullopt;
  const size_t equals = after.rfind('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> label = Integer(after.substr(equals + 1));
  if (!label) return std::nullopt;
  return ButtonLine{placed->x, placed->y, std::move(placed->text), std::move(*sound), *label};
}

std::optional<LevelsJump> ParseLevelsJump(std::string_view argument) {
  const size_t equals = argument.rfind('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::optional<int32_t> label = Integer(argument.substr(equals + 1));
  if (!label) return std::nullopt;
  LevelsJump jump{{}, *label};
  std::string_view levels = argument.substr(0, equals);
  // The bound includes the size so that an empty list or a trailing "&" yields an empty piece,
  // which Integer refuses. For 1&2=40 the pieces start at 0 and 2, then start becomes 4 and the
  // loop ends.
  for (size_t start = 0; start <= levels.size();) {
    size_t end = levels.find('&', start);
    if (end == std::string_view::npos) end = levels.size();
    const std::optional<int32_t> level = Integer(levels.substr(start, end - start));
    if (!level) return std::nullopt;
    jump.levels.push_back(*level);
    start = end + 1;
  }
  return jump;
}

}  // namespace FrontEndScript
