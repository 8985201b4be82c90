// The two files that lie next to the game program: the manual "Nuvo.doc", an
// RTF document any word processor opens, and "Campolux.art", the small file
// in the classic compressed format that the game expands at its first start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "data/tests/AuthoredFiles.h"

namespace {

TEST(BesideGameFilesTest, ManualIsWellFormedRtf) {
  const std::string rtf = SourceFile("Nuvo.doc");
  ASSERT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg1252")) << "RTF header naming the Windows-1252 code page";
  EXPECT_NE(rtf.find("{\\fonttbl"), std::string::npos) << "font table";
  EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](unsigned char c) { return c < 0x80; }))
      << "characters beyond ASCII are written as \\'hh escapes";

  // Groups nest; the one the header opens closes at the document's end.
  int depth = 0;
  size_t i = 0;
  for (; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      if (i + 1 < rtf.size() && rtf[i + 1] == '\'') {
        EXPECT_TRUE(i + 3 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) &&
                    std::isxdigit(static_cast<unsigned char>(rtf[i + 3])))
            << "escape at byte " << i;
      }
      ++i;  // an escaped brace or backslash is text
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth == 0) {
      break;
    }
  }
  EXPECT_EQ(depth, 0) << "a group is never closed";
  EXPECT_EQ(rtf.find_first_not_of("\r\n", i + 1), std::string::npos) << "text after the document's end";
}

TEST(BesideGameFilesTest, CompressedArtFileHoldsTheText) {
  const std::string text = SourceFile("Campolux.txt");
  EXPECT_GE(text.size(), 16u) << "shorter inputs come out of mscompress damaged";
  const std::string art = ReadBytes(NUVO_CAMPOLUX_ART);
  ASSERT_GE(art.size(), 14u);
  EXPECT_EQ(art.substr(0, 8), std::string("SZDD\x88\xF0\x27\x33", 8));
  EXPECT_EQ(art[8], 'A') << "the one compression mode the game expands";
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<uint8_t>(art[10 + static_cast<size_t>(i)]);
  EXPECT_EQ(length, text.size());
}

}  // namespace
