#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The line handling that Params.txt and Strings.txt share, for their narrow
// and their UTF-16 characters alike.

// Splits a data file's text into its lines. A line ends at CR LF, at a lone CR
// or LF, or at the end of the text (a last line may lack its ending); the text
// itself ends at its first zero character. Empty lines are skipped. A line
// longer than the 255-character line buffer is cut to those 255 characters
// and flagged, so the loader reports it rather than acting on part of it.
template <class Char>
class LineReader {
 public:
  static constexpr size_t kMaxLine = 255;

  struct Line {
    std::basic_string_view<Char> text;  // at most kMaxLine characters
    bool tooLong;
  };

  explicit LineReader(std::basic_string_view<Char> text) : rest_(text.substr(0, text.find(Char{}))) {}

  // The next non-empty line; false once the text is used up.
  bool Next(Line& line) {
    while (!rest_.empty()) {
      const size_t end = std::min(rest_.find_first_of(kEnds, 0, 2), rest_.size());
      const std::basic_string_view<Char> text = rest_.substr(0, end);
      SkipPast(end);
      if (!text.empty()) {
        line = {text.substr(0, kMaxLine), text.size() > kMaxLine};
        return true;
      }
    }
    return false;
  }

 private:
  static constexpr Char kEnds[] = {Char('\r'), Char('\n')};

  // Drops the line that ends at end together with its ending.
  void SkipPast(size_t end) {
    if (end < rest_.size()) {
      const bool carriageReturn = rest_[end] == Char('\r');
      ++end;
      if (carriageReturn && end < rest_.size() && rest_[end] == Char('\n')) ++end;
    }
    rest_.remove_prefix(end);
  }

  std::basic_string_view<Char> rest_;
};

// Upper-cases the letters a to z of a data line and leaves every other
// character, accented ones included, as it is: keys are plain ASCII.
template <class Char>
void UpperCaseAscii(Char* text, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (text[i] >= Char('a') && text[i] <= Char('z')) text[i] = Char(text[i] - 'a' + 'A');
  }
}
