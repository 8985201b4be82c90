/*
 * Checks the conversions that data files go through on their way into the output tree: line ends,
 * narrow text to Windows-1252, and string tables to UTF-16. The converters work on byte vectors,
 * and an empty optional means the text could not be converted. The last test runs AddDataFiles
 * over a real folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/kit/TempFolder.h"
#include "tools/artgen/DataFiles.h"
#include "tools/artgen/TreeWriter.h"

namespace artgen {
namespace {

// A plain literal ends at its first zero byte, so UTF-16 texts come in as std::string with an
// explicit length.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(DataFiles, LineEndsBecomeCrLf) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"A=1\nB=2\n", "A=1\r\nB=2\r\n"},
      {"A=1\r\nB=2", "A=1\r\nB=2"},
      {"\n\n", "\r\n\r\n"},
      {"A=1\r\n\nB", "A=1\r\n\r\nB"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithCrLf(Bytes(c.in)), Bytes(c.out)) << c.in;
}

TEST(DataFiles, NarrowTextsBecomeWindows1252) {
  EXPECT_EQ(ToWindows1252(Bytes("Citt\xC3\xA0 \xE2\x82\xAC")), Bytes("Citt\xE0 \x80")) << "UTF-8 a-grave and euro";
  EXPECT_EQ(ToWindows1252(Bytes("ASCII only")), Bytes("ASCII only"));
  EXPECT_EQ(ToWindows1252(Bytes("Citt\xE0")), Bytes("Citt\xE0")) << "already Windows-1252 (not UTF-8): kept";
  EXPECT_EQ(ToWindows1252(Bytes("Perch\xC3\xA9?")), Bytes("Perch\xE9?")) << "a question mark of its own is no loss";
  EXPECT_EQ(ToWindows1252(Bytes("neve \xE2\x98\x83")), std::nullopt) << "a snowman has no Windows-1252 form";
}

TEST(DataFiles, StringsBecomeUtf16WithByteOrderMarkAndCrLf) {
  // Twelve bytes: two for the mark, then two each for A, =, a-grave, CR and LF.
  EXPECT_EQ(ToUtf16Strings(Bytes("A=\xC3\xA0\n")), Bytes(std::string("\xFF\xFE"
                                                                     "A\0=\0\xE0\0\r\0\n\0",
                                                                     12)));
  EXPECT_EQ(ToUtf16Strings(Bytes("\xEF\xBB\xBFX")), Bytes(std::string("\xFF\xFEX\0", 4)))
      << "a UTF-8 mark is not doubled";
  // U+1F404 less 0x10000 is 0xF404; its upper ten bits give D83D, its lower ten DC04, each stored
  // low byte first.
  EXPECT_EQ(ToUtf16Strings(Bytes("\xF0\x9F\x90\x84")), Bytes(std::string("\xFF\xFE\x3D\xD8\x04\xDC", 6)))
      << "a character beyond the first plane becomes a surrogate pair";
  const std::vector<uint8_t> ready = Bytes(std::string("\xFF\xFEZ\0\n\0", 6));
  EXPECT_EQ(ToUtf16Strings(ready), ready) << "UTF-16 with its mark is kept as it is";
  // In order: a lone lead byte, a wrong continuation byte, a cut-off sequence, an overlong slash,
  // an encoded surrogate and a five-byte form.
  for (const char* bad : {"\xC3", "\xC3(", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"})
    EXPECT_EQ(ToUtf16Strings(Bytes(bad)), std::nullopt) << "malformed UTF-8 must not pass";
}

TEST(DataFiles, AddsTheFilesFoundAndNamesTheMissingOnes) {
  TempFolder data, out;
  data.Write("Params.txt", "EURO_INIZIALI=1\n");
  data.Write("Intro/StartMenu.txt", "SCREEN='Titolo',1\nEND=1\n");
  TreeWriter tree(out.Path(), ColourSet::kTrueColour);
  // A missing file adds one problem but does not keep the files that are there from being written.
  const std::vector<std::string> problems = AddDataFiles(tree, data.Path());
  EXPECT_EQ(problems.size(), 2u) << "Strings.txt and Levels\\Buildings.txt are missing";
  EXPECT_EQ(ReadWholeFile(out / "Params.txt"), "EURO_INIZIALI=1\r\n");
  EXPECT_EQ(ReadWholeFile(out / "Intro/StartMenu.txt"), "SCREEN='Titolo',1\r\nEND=1\r\n");
}

}  // namespace
}  // namespace artgen
