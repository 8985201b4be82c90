#pragma once

// The front-end script "Intro\StartMenu.txt" as text: its lines, each
// command and its arguments, and the lines a jump may land on. Nothing here
// touches the screen, so the parser can be tested and fuzzed on its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace FrontEndScript {

// A line keeps at most this many characters; the rest is cut off.
constexpr size_t kMaxLineLength = 127;

// The file cut at every CR (the character after it skipped), empty lines
// dropped, the rest upper-cased as Windows-1252 text.
std::vector<std::string> SplitLines(std::span<const uint8_t> file);

// The command of a line: its text up to and including the first "="; the
// whole line when it has none.
std::string_view CommandOf(std::string_view line);
// What follows the command.
std::string_view ArgumentOf(std::string_view line);

// The label a line carries: the integer after its last comma, when the line
// begins with one of the prefixes of the search.
enum class Search { kNormal, kEscape };
std::optional<int32_t> LabelOf(std::string_view line, Search search);
// The first line carrying label; nullopt when none does.
std::optional<size_t> FindLabel(const std::vector<std::string>& lines, int32_t label, Search search);

// A whole argument as a number, blanks around it allowed.
std::optional<int32_t> Integer(std::string_view text);
std::optional<double> Decimal(std::string_view text);

// SCREEN='name',label and PLAYFILM='name',label.
struct NamedLabel {
  std::string name;
  int32_t label = 0;
};
std::optional<NamedLabel> ParseNamedLabel(std::string_view argument);
// SOUND='name'.
std::optional<std::string> ParseQuoted(std::string_view argument);

// TEXT=x,y,'text' and ANIM=x,y,'name'; rest is what follows the closing quote.
struct Placed {
  int32_t x = 0, y = 0;
  std::string text;
  std::string_view rest;
};
std::optional<Placed> ParsePlaced(std::string_view argument);

// BUTTON=x,y,'animation','sound'=label.
struct ButtonLine {
  int32_t x = 0, y = 0;
  std::string animation, sound;
  int32_t label = 0;
};
std::optional<ButtonLine> ParseButton(std::string_view argument);

// IFDONE=levels=label: the levels joined by "&".
struct LevelsJump {
  std::vector<int32_t> levels;
  int32_t label = 0;
};
std::optional<LevelsJump> ParseLevelsJump(std::string_view argument);

}  // namespace FrontEndScript
