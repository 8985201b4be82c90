// The script as text: how the file is cut into lines, which lines carry
// labels for which search, and which arguments are well formed.

#include "game/shell/FrontEndScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace script = FrontEndScript;

// The cast makes the bytes unsigned, as the parser takes them, and the size goes along, so the
// text needs no terminator.
std::vector<std::string> Split(const std::string& text) {
  return script::SplitLines({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

TEST(FrontEndScriptTest, LinesAreCutAtCarriageReturnsUpperCasedAndEmptyOnesDropped) {
  // Upper-casing goes past ASCII: byte 0xE8 comes back as 0xC8, 0x20 lower.
  EXPECT_EQ(Split("pause=2.5\r\n\r\ntext=1,2,'Caff\xe8'\r\nend=1"),
            (std::vector<std::string>{"PAUSE=2.5", "TEXT=1,2,'CAFF\xc8'", "END=1"}));
  // The character after a CR is skipped whatever it is; a lone LF stays in the line.
  EXPECT_EQ(Split("A=1\rXB=2\nC=3\r"), (std::vector<std::string>{"A=1", "B=2\nC=3"}));
  // 300 characters are more than a line may hold, so the first line is cut at the limit.
  EXPECT_EQ(Split(std::string(300, 'x')).at(0).size(), script::kMaxLineLength);
  EXPECT_TRUE(Split("\r\n\r\n").empty());
}

TEST(FrontEndScriptTest, TheSearchesFindTheFirstLineOfTheirKindsWithTheLabel) {
  // GOTO=3 names label 3 but does not carry it, so the normal search answers index 1 and the
  // escape search, which passes LABEL= lines by, index 2. The X in the last line is no number and
  // must not be read as label 0.
  const std::vector<std::string> lines = {"GOTO=3",    "LABEL=WAIT,3",    "SCREEN='MENU',3",
                                          "LABEL,X,4", "PLAYFILM='F', 5", "SCREEN='A',X"};
  const struct {
    int32_t label;
    script::Search search;
    std::optional<size_t> line;
  } cases[] = {
      {3, script::Search::kNormal, 1}, {3, script::Search::kEscape, 2}, {4, script::Search::kNormal, std::nullopt},
      {4, script::Search::kEscape, 3}, {5, script::Search::kEscape, 4}, {0, script::Search::kNormal, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script::FindLabel(lines, c.label, c.search), c.line) << "label " << c.label;
  }
  // The cut is at the first =, which stays with the command; the later =3 belongs to the argument.
  EXPECT_EQ(script::CommandOf("BUTTON=1,2,'A','B'=3"), "BUTTON=");
  EXPECT_EQ(script::ArgumentOf("BUTTON=1,2,'A','B'=3"), "1,2,'A','B'=3");
  EXPECT_EQ(script::CommandOf("NOTHING"), "NOTHING");
}

TEST(FrontEndScriptTest, ArgumentsAreReadOnlyWhenTheirQuotesCommasAndNumbersAreThere) {
  const std::optional<script::ButtonLine> button = script::ParseButton("280, 180,'NUOVA','PASSA'=10");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->x, 280);
  EXPECT_EQ(button->y, 180);
  EXPECT_EQ(button->animation, "NUOVA");
  EXPECT_EQ(button->sound, "PASSA");
  EXPECT_EQ(button->label, 10);
  EXPECT_EQ(script::ParseButton("1,2,'A',''=3")->sound, "");

  // Each string breaks one thing, such as the comma between the quoted names, a closing quote or a
  // number.
  for (const char* bad : {"1,2,'A''B'=3", "1,2,'A','B'", "1,2,'A','B=3", "1,'A','B'=3", "1,2,A,'B'=3", "1,2,'A','B'=X",
                          "X,2,'A','B'=3"}) {
    EXPECT_FALSE(script::ParseButton(bad)) << bad;
  }
  // A blank may stand before a number, but not before the opening quote of a text.
  for (const char* bad : {"1,2,'TEXT", "1,2,TEXT'", "1;2,'T'", "1,2, 'T'", ",2,'T'"}) {
    EXPECT_FALSE(script::ParsePlaced(bad)) << bad;
  }
  EXPECT_EQ(script::ParsePlaced("-5,7,'CIAO'")->text, "CIAO");
  EXPECT_EQ(script::ParseNamedLabel("'MENU',2")->label, 2);
  for (const char* bad : {"'MENU'2", "MENU',2", "'MENU,2", "'MENU',"}) {
    EXPECT_FALSE(script::ParseNamedLabel(bad)) << bad;
  }
  EXPECT_EQ(script::ParseLevelsJump("1&2& 3=7")->levels, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(script::ParseLevelsJump("1&&2=7"));
  EXPECT_EQ(script::Decimal("2.5"), 2.5);
  // A general number reader would take INF; 99999999999 is past the int32_t limit of 2147483647.
  EXPECT_FALSE(script::Decimal("INF"));
  EXPECT_FALSE(script::Integer("99999999999"));
}

}  // namespace
