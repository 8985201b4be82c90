/*
 * Checks TextTable by parsing UTF-16 file images and reading the texts back by key. Most cases
 * build a small image from a literal; one loads the complete file from tests/data and compares it
 * with a second, independent reading of the same bytes. The table is shared by the whole program,
 * so the fixture empties it around each case, while its capture collects the reports of refused
 * lines.
 */
#include "game/data/TextTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/data/tests/DataFiles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override { TextTable::Reset(); }
  void TearDown() override { TextTable::Reset(); }

  // Utf16File puts one character ahead of the text, which TextTable::Parse skips; without it the
  // first key would lose its first letter.
  static void Parse(std::u16string_view text) { TextTable::Parse(Utf16File(text)); }

  ErrorCapture errors;
};

// Copies the text into a string so that EXPECT_EQ compares characters; two char16_t pointers would
// be compared by address. Get never returns null, so the copy needs no check.
std::u16string Text(std::string_view key) { return TextTable::Get(key); }
std::u16string Text(std::string_view key, int index) { return TextTable::Get(key, index); }

// The lines of the full test file, split the way a reader of the file would.
std::vector<std::u16string> FullFileLines() {
  // Decodes the file without TextTable's help, so a mistake in the parser cannot hide in the
  // expected texts too.
  const std::string bytes = ReadTestFile("Strings.txt");
  std::u16string text;
  // Starts behind the two bytes of the byte-order mark and leaves out an odd last byte.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // Low byte first: E0 00 gives U+00E0. Without the casts to uint8_t, a byte such as E0 could be
    // sign-extended and spoil the high half.
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  std::vector<std::u16string> lines;
  // Only lines ended by CR LF are returned; text after the last one would be missing and upset the
  // line count.
  for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST_F(TextTableTest, FullFileFillsEverySlotWithItsOwnText) {
  const std::string bytes = ReadTestFile("Strings.txt");
  TextTable::Parse({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_THAT(ReportTexts(errors), IsEmpty()) << "every line of the full file names a known key";

  const std::vector<std::u16string> lines = FullFileLines();
  // Texts are read back only after the whole file is parsed, so a line that overwrote another
  // key's slot shows as a wrong text there.
  EXPECT_EQ(lines.size(), TextTable::kSlotCount);
  for (const std::u16string& line : lines) {
    const size_t equals = line.find(u'=');
    // The key keeps its '=', as Get expects it.
    const std::string key(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals) + 1);
    const std::u16string expected = line.substr(equals + 1);
    const size_t bracket = key.find('(');
    if (bracket == std::string::npos) {
      EXPECT_EQ(Text(key), expected) << key;
    } else {
      // For "MONTHNAMES(12)=" stoi reads 12 and stops at the bracket; the lookup then uses
      // "MONTHNAMES(%i)=" with that index.
      const int index = std::stoi(key.substr(bracket + 1));
      EXPECT_EQ(Text(key.substr(0, bracket) + "(%i)=", index), expected) << key;
    }
  }
  EXPECT_EQ(Text("MAIN_TOWN="), u"Citt\u00E0");
  EXPECT_EQ(Text("MONTHNAMES(%i)=", 12), u"Dicembre");
}

TEST_F(TextTableTest, KeysMatchInAnyCaseAndTextsKeepTheirOwn) {
  Parse(
      u"close_window=Chiudi la Finestra\r\n"
      u"Cost=a=b=c\r\n"
      u"score=  Punti:  \r\n"
      u"monthNames(3)=marzo\r\n");
  EXPECT_EQ(Text("CLOSE_WINDOW="), u"Chiudi la Finestra");
  EXPECT_EQ(Text("COST="), u"A=B=c") << "all after the first '=', upper-cased up to the last";
  EXPECT_EQ(Text("SCORE="), u"  Punti:  ") << "blanks stay";
  EXPECT_EQ(Text("MONTHNAMES(%i)=", 3), u"marzo");
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(TextTableTest, AKeyGivenTwiceKeepsTheLaterText) {
  // The second text is the shorter one, so a leftover tail of the first would show.
  Parse(u"SCORE=Punteggio molto lungo\r\nSCORE=Punti\r\n");
  EXPECT_EQ(Text("SCORE="), u"Punti");
}

// An index counts only in its plain decimal form: no leading zero, sign or blank, and within the
// list. The "%i" form belongs to Get and names nothing in a file.
TEST_F(TextTableTest, LinesThatNameNoKeyAreReportedAndStoreNothing) {
  const char16_t* lines[] = {
      u"MONTHNAMES(13)=x", u"MONTHNAMES(01)=x",   u"MONTHNAMES(0)=x", u"MONTHNAMES( 1)=x", u"MONTHNAMES(+1)=x",
      u"MONTHNAMES(1 )=x", u"MONTHNAMES(%i)=x",   u"MONTHNAMES()=x",  u"MONTHNAMES(1=x",   u"MONTHNAMES=x",
      u"DESC_FARMER(6)=x", u"DESC_FARMER(100)=x", u"COST =x",         u" COST=x",          u"COST",
      u"# commento",       u"COST\u00C0=x",
  };
  for (const char16_t* line : lines) {
    errors.reports.clear();
    Parse(std::u16string(line) + u"\r\n");
    EXPECT_EQ(ReportTexts(errors).size(), 1u);
  }
  EXPECT_EQ(Text("COST="), u"");
  // The ends of the list are checked because a misread 0, 01 or 13 would most likely land there.
  for (int index : {1, 12}) EXPECT_EQ(Text("MONTHNAMES(%i)=", index), u"");
  EXPECT_EQ(Text("DESC_FARMER(%i)=", 5), u"");

  errors.reports.clear();
  // The quoted line is upper-cased up to its '=', while the text behind it keeps its case.
  Parse(u"monthnames(01)=gennaio\r\n");
  EXPECT_THAT(ReportTexts(errors), ElementsAre("Error in Strings.txt\nMONTHNAMES(01)=gennaio"));
}

TEST_F(TextTableTest, ReportsQuoteTheLineInWindows1252) {
  Parse(u"citt\u00E0\u20AC\u4E2D\U0001F404=x\r\nCOST=ok\r\n");
  EXPECT_THAT(ReportTexts(errors), ElementsAre("Error in Strings.txt\nCITT\xE0\x80?"
                                               "?=x"));
  EXPECT_EQ(Text("COST="), u"ok") << "parsing goes on after a reported line";
}

TEST_F(TextTableTest, FilesWithoutTextsLeaveEveryTextEmpty) {
  // No bytes, half a mark, the mark alone, and the mark with half a character behind it.
  const std::vector<std::vector<uint8_t>> files = {{}, {0xFF}, {0xFF, 0xFE}, {0xFF, 0xFE, 0x0D}};
  for (const auto& file : files) {
    TextTable::Parse(file);
    EXPECT_EQ(Text("CLOSE_WINDOW="), u"") << file.size() << " bytes";
  }
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(TextTableTest, TheFirstCharacterIsSkippedUnreadAndAZeroEndsTheText) {
  std::vector<uint8_t> file = Utf16File(u"COST=a\r\nSCORE=b\r\n");
  file[0] = 'X';  // whatever the first character is
  file[1] = 0;
  TextTable::Parse(file);
  EXPECT_EQ(Text("COST="), u"a");

  TextTable::Reset();
  // The length is passed because the literal holds a zero: 8 characters before it, the zero, and 9
  // after it make 18.
  Parse(std::u16string(u"COST=a\r\n\0SCORE=b\r\n", 18));
  EXPECT_EQ(Text("COST="), u"a");
  EXPECT_EQ(Text("SCORE="), u"");

  TextTable::Reset();
  file = Utf16File(u"COST=ab");
  // Half a character must not be joined to the text, nor keep the unended last line from being
  // stored.
  file.push_back('c');  // an odd last byte
  TextTable::Parse(file);
  EXPECT_EQ(Text("COST="), u"ab");
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(TextTableTest, LineEndings) {
  const struct {
    const char16_t* text;
    const char* what;
  } cases[] = {
      {u"COST=1\r\nSCORE=2", "a last line without CR LF"},
      {u"COST=1\rSCORE=2\r\n", "a lone CR"},
      {u"COST=1\nSCORE=2\n", "LF alone"},
      {u"COST=1\r\r\n\r\nSCORE=2\r\n", "CR CR LF and an empty line"},
  };
  for (const auto& c : cases) {
    // Without this, the texts of the row before could pass for this one's.
    TextTable::Reset();
    Parse(c.text);
    EXPECT_EQ(Text("COST="), u"1") << c.what;
    EXPECT_EQ(Text("SCORE="), u"2") << c.what;
  }
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

// 127 characters and the ending zero fill a slot of 128. In the third row 126 characters and a
// pair need 128, so the whole pair goes; in the fourth 125 and the pair make exactly 127, and only
// the "e" is lost. The cut is made without a report.
TEST_F(TextTableTest, ALongTextIsCutTo127Characters) {
  const std::u16string pair = u"\U0001F404";
  const struct {
    std::u16string text;
    std::u16string stored;
  } cases[] = {
      {std::u16string(127, u'a'), std::u16string(127, u'a')},
      {std::u16string(200, u'b'), std::u16string(127, u'b')},
      {std::u16string(126, u'c') + pair, std::u16string(126, u'c')},  // never half a pair
      {std::u16string(125, u'd') + pair + u"e", std::u16string(125, u'd') + pair},
  };
  for (const auto& c : cases) {
    Parse(u"COST=" + c.text + u"\r\n");
    EXPECT_EQ(Text("COST="), c.stored) << c.text.size() << " characters";
  }
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(TextTableTest, ALineLongerThanTheLineBufferIsReportedCutAndSkipped) {
  const std::u16string longest = u"SCORE=" + std::u16string(249, u'x');  // 255 characters
  const std::u16string tooLong = u"COST=" + std::u16string(251, u'y');   // 256
  Parse(longest + u"\r\n" + tooLong + u"\r\nMONEY=z\r\n");
  // The line fits the line buffer, so it is taken, but its text is still cut to the slot.
  EXPECT_EQ(Text("SCORE="), std::u16string(127, u'x'));
  EXPECT_EQ(Text("COST="), u"");
  EXPECT_EQ(Text("MONEY="), u"z");
  // The heading takes 21 of the report's 255 characters, which leaves 234 of the line.
  EXPECT_THAT(ReportTexts(errors), ElementsAre(("Error in Strings.txt\nCOST=" + std::string(251, 'y')).substr(0, 255)));
}

TEST_F(TextTableTest, GetNamesTextsByKeyAndIndex) {
  Parse(u"COWS_RACE(1)=Toro\r\nCOWS_RACE(4)=Frisona\r\nDESC_BULL(5)=ultima\r\nCREDITS=fine\r\n");
  EXPECT_EQ(Text("COWS_RACE(%i)=", 1), u"Toro");
  EXPECT_EQ(Text("COWS_RACE(%i)=", 4), u"Frisona");
  EXPECT_EQ(Text("DESC_BULL(%i)=", 5), u"ultima");
  EXPECT_EQ(Text("CREDITS="), u"fine");

  // Wrong uses give an empty text, never another key's.
  EXPECT_EQ(Text("COWS_RACE(%i)=", 0), u"");
  // The list ends at 4; index 5 must not run on into the slot of another key.
  EXPECT_EQ(Text("COWS_RACE(%i)=", 5), u"");
  // A list key without an index, a plain key with one and a key without its '=' all count as
  // unknown.
  EXPECT_EQ(Text("COWS_RACE(%i)="), u"");
  EXPECT_EQ(Text("CREDITS=", 1), u"");
  EXPECT_EQ(Text("CREDITS"), u"");
  EXPECT_EQ(Text("NO_SUCH_KEY="), u"");
}

}  // namespace
