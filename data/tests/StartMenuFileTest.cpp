// The front-end script "Intro\StartMenu.txt": every command one the
// interpreter knows, every name one the asset generator makes, every jump
// reaching its label, Esc working on each screen of buttons, and the load
// screen's ten slots where the game draws its saved-game icons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tests/AuthoredFiles.h"
#include "tools/artgen/FrontEndNames.h"

namespace {

namespace names = artgen::frontend;

// Every command of the interpreter but PLAYFILM=: no film is made, and that
// line would report its missing file.
constexpr std::string_view kCommands[] = {
    "SCREEN=",          "PAUSE=",       "END=",        "TEXT=",        "ANIM=",
    "BUTTON=",          "SOUND=",       "SOUNDRESET=", "GOTO=",        "IFUSINGJOY=",
    "IFJOYNOTPRESENT=", "RESETLEVELS=", "IFDONE=",     "SAVE=",        "LOAD=",
    "LOADSCREEN=",      "SAVESCREEN=",  "RECORD=",     "USEKEYBOARD=", "USEJOYSTICK=",
    "LABEL=",           "LOADGAME=",    "ESC=",
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// The quoted names of a line, in order.
std::vector<std::string> Quoted(std::string_view line) {
  std::vector<std::string> names;
  for (size_t open = line.find('\''); open != std::string_view::npos; open = line.find('\'', open)) {
    const size_t close = line.find('\'', open + 1);
    if (close == std::string_view::npos) break;
    names.push_back(Upper(line.substr(open + 1, close - open - 1)));
    open = close + 1;
  }
  return names;
}

int NumberAfterLast(std::string_view line, char mark) {
  return std::stoi(std::string(line.substr(line.rfind(mark) + 1)));
}

template <class Table>
bool Names(const Table& table, const std::string& name) {
  return std::any_of(std::begin(table), std::end(table), [&](const auto& entry) {
    if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, const char*>) return Upper(entry) == name;
    else return Upper(entry.name) == name;
  });
}

struct Button {
  int x, y;
  std::string picture;
  int label;
};

// One screen: from its SCREEN= line to the next.
struct Screen {
  std::string line;
  bool loadScreen = false;
  std::vector<Button> buttons;
  std::optional<int> escape;  // the label of its ESC= line
};

class StartMenuFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& line : CrLfLines(SourceFile("Intro/StartMenu.txt"))) lines.push_back(Upper(line));
    for (const std::string& line : lines) {
      if (line.starts_with("SCREEN=")) screens.push_back({line, false, {}, std::nullopt});
      if (screens.empty()) continue;
      if (line.starts_with("LOADSCREEN=")) screens.back().loadScreen = true;
      if (line.starts_with("ESC=")) screens.back().escape = NumberAfterLast(line, '=');
      if (line.starts_with("BUTTON=")) {
        const std::vector<std::string> quoted = Quoted(line);
        const int x = std::stoi(line.substr(7)), y = std::stoi(line.substr(line.find(',') + 1));
        screens.back().buttons.push_back({x, y, quoted.empty() ? "" : quoted[0], NumberAfterLast(line, '=')});
      }
    }
  }

  // The first line a jump to label lands on: the game's search, or Esc's,
  // which takes only screen lines.
  std::optional<std::string> Target(int label, bool escape) {
    for (const std::string& line : lines) {
      const bool target =
          line.starts_with("SCREEN=") || line.starts_with("PLAYFILM=") || (!escape && line.starts_with("LABEL="));
      if (target && NumberAfterLast(line, ',') == label) return line;
    }
    return std::nullopt;
  }

  // Whether the script, run on from line without the player's say, comes to
  // an END=: jumps are followed, a conditional one not taken, and a line
  // seen again is a wait for the player.
  bool EndsBy(const std::string& line) {
    std::vector<bool> seen(lines.size());
    size_t at = static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    while (at < lines.size() && !seen[at]) {
      seen[at] = true;
      if (lines[at].starts_with("END=")) return true;
      if (lines[at].starts_with("GOTO=")) {
        const std::optional<std::string> target = Target(NumberAfterLast(lines[at], '='), false);
        if (!target) return false;
        at = static_cast<size_t>(std::find(lines.begin(), lines.end(), *target) - lines.begin());
      } else {
        ++at;
      }
    }
    return false;
  }

  std::vector<std::string> lines;
  std::vector<Screen> screens;
};

TEST_F(StartMenuFileTest, CommandsAndNamesAreKnown) {
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const std::string command = line.substr(0, line.find('=') + 1);
    EXPECT_NE(std::find(std::begin(kCommands), std::end(kCommands), command), std::end(kCommands))
        << "the interpreter skips this line without a word";
    const std::vector<std::string> quoted = Quoted(line);
    if (command == "SCREEN=") {
      EXPECT_TRUE(Names(names::kScreens, quoted.at(0)));
    } else if (command == "ANIM=") {
      EXPECT_TRUE(Names(names::kAnimations, quoted.at(0)));
    } else if (command == "SOUND=") {
      EXPECT_TRUE(Names(names::kSounds, quoted.at(0)));
    } else if (command == "BUTTON=") {
      ASSERT_EQ(quoted.size(), 2u);
      EXPECT_TRUE(Names(names::kButtons, quoted[0]));
      EXPECT_TRUE(quoted[1].empty() || Names(names::kButtonSounds, quoted[1]));
    }
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with("GOTO=") || lines.back().starts_with("END="))
      << "the script never runs off its end";
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("END="); }), lines.end());
}

TEST_F(StartMenuFileTest, JumpsReachTheirLabelsAndEscWorks) {
  for (const std::string& line : lines) {
    for (const char* jump : {"GOTO=", "IFUSINGJOY=", "IFJOYNOTPRESENT=", "LOADGAME=", "BUTTON="}) {
      if (!line.starts_with(jump)) continue;
      EXPECT_TRUE(Target(NumberAfterLast(line, '='), false)) << "no line carries the label of " << line;
    }
  }
  // Esc on a screen of buttons goes where its ESC= line says, else takes its
  // first button, searching screen lines only; it never starts a match.
  for (const Screen& screen : screens) {
    if (screen.buttons.empty()) continue;
    SCOPED_TRACE(screen.line);
    const std::optional<std::string> target =
        screen.escape ? Target(*screen.escape, false) : Target(screen.buttons.front().label, true);
    ASSERT_TRUE(target) << "Esc finds nothing";
    EXPECT_FALSE(EndsBy(*target)) << "Esc leads to " << *target << " and on to the match";
  }
}

TEST_F(StartMenuFileTest, LoadScreenSlotsSitOnTheSavedGameIcons) {
  const auto load = std::find_if(screens.begin(), screens.end(), [](const Screen& s) { return s.loadScreen; });
  ASSERT_NE(load, screens.end()) << "no load screen";
  ASSERT_EQ(load->buttons.size(), 12u)
      << "a first button, the ten slots the game enables by their files, then the quick save's";
  EXPECT_NE(load->buttons[0].picture, "SLOT");
  EXPECT_EQ(load->buttons[11].picture, "RAPIDA");
  for (int slot = 0; slot < 10; ++slot) {
    const Button& button = load->buttons[static_cast<size_t>(slot) + 1];
    EXPECT_EQ(button.picture, "SLOT");
    EXPECT_EQ(button.x, 800 * (345 + 221 * (slot / 5)) / 1024) << "slot " << slot + 1;
    EXPECT_EQ(button.y, 600 * (184 + 96 * (slot % 5)) / 768) << "slot " << slot + 1;
  }
}

}  // namespace
