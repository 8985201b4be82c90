// A reader for the one flat JSON object the replayer prints, strict about
// everything it does not need to pass over.
#include "scoresite/ReplayReport.h"

#include <charconv>
#include <limits>
#include <map>
#include <variant>

namespace {

using Value = std::variant<std::monostate, std::string, int64_t>;  // monostate: true, false or null

// A cursor over text_: the private methods take what they recognise at at_ and move past it. A
// failed call may leave at_ partway through a token, so a Reader serves for a single Object()
// call.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Gives the whole object or nothing. A repeated key makes emplace report false and refuses the
  // text, so {"a":1,"a":2} yields nullopt. After a comma another key is required, which rules out
  // a trailing comma.
  std::optional<std::map<std::string, Value>> Object() {
    std::map<std::string, Value> members;
    if (!Take('{')) return std::nullopt;
    if (!Take('}')) {
      do {
        auto key = String();
        if (!key || !Take(':')) return std::nullopt;
        auto value = Member();
        if (!value || !members.emplace(std::move(*key), std::move(*value)).second) return std::nullopt;
      } while (Take(','));
      if (!Take('}')) return std::nullopt;
    }
    SkipBlanks();
    // Only blanks may follow the closing brace.
    if (at_ != text_.size()) return std::nullopt;
    return members;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
  }

  bool Take(char c) {
    SkipBlanks();
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Skips no blanks itself; Member has done so. It does not check where the word ends: "trueish"
  // is taken as true, and Object then fails at the "i".
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // Escapes other than \" and \\ are refused: the replayer prints none.
  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string text;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return text;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c == '\\') {
        if (at_ == text_.size() || (text_[at_] != '"' && text_[at_] != '\\')) return std::nullopt;
        text += text_[at_++];
      } else {
        text += c;
      }
    }
    return std::nullopt;
  }

  std::optional<Value> Member() {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == '"') {
      auto text = String();
      if (!text) return std::nullopt;
      return Value(std::move(*text));
    }
    if (TakeWord("true") || TakeWord("false") || TakeWord("null")) return Value();
    int64_t number = 0;
    const char* begin = text_.data() + at_;
    // Overflow of int64_t comes back as an error. For 12.5 this reads 12 and stops at the point,
    // where Object finds neither comma nor brace and refuses the line.
    const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), number);
    if (error != std::errc() || end == begin) return std::nullopt;
    at_ += static_cast<size_t>(end - begin);
    return Value(number);
  }

  std::string_view text_;
  size_t at_ = 0;
};

std::string_view LastLine(std::string_view output) {
  // Just one line end goes: output ending in two leaves an empty last line, which Object refuses.
  if (!output.empty() && output.back() == '\n') output.remove_suffix(1);
  const size_t lineEnd = output.rfind('\n');
  return lineEnd == std::string_view::npos ? output : output.substr(lineEnd + 1);
}

template <typename Number>
std::optional<Number> NumberIn(const std::map<std::string, Value>& members, const char* key) {
  const auto found = members.find(key);
  if (found == members.end()) return std::nullopt;
  const auto* number = std::get_if<int64_t>(&found->second);
  // Compared as int64_t before narrowing, so a volumeSerial of -1 is refused rather than becoming
  // 4294967295.
  if (number == nullptr || *number < std::numeric_limits<Number>::min() ||
      *number > std::numeric_limits<Number>::max()) {
    return std::nullopt;
  }
  return static_cast<Number>(*number);
}

}  // namespace

std::optional<ReplayReport> ReadReplayReport(std::string_view output) {
  const auto members = Reader(LastLine(output)).Object();
  if (!members) return std::nullopt;
  const auto replay = members->find("replay");
  const auto serial = NumberIn<uint32_t>(*members, "volumeSerial");
  const auto score = NumberIn<int32_t>(*members, "scaledScore");
  if (replay == members->end() || !std::holds_alternative<std::string>(replay->second) || !serial || !score) {
    return std::nullopt;
  }
  return ReplayReport{std::get<std::string>(replay->second), *serial, *score};
}
