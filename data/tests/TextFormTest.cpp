// The narrow data files as the game reads them: lines ended by CR LF, the last
// one too, in plain ASCII, each within the reader's line buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/tests/AuthoredFiles.h"

namespace {

struct NarrowFile {
  const char* name;
  size_t longestLine;  // the reader's line buffer
};

constexpr NarrowFile kNarrowFiles[] = {
    {"Params.txt", 255},
    {"Levels/Buildings.txt", 255},
    {"Intro/StartMenu.txt", 127},
};

TEST(TextFormTest, NarrowFilesHaveCrLfLinesOfAscii) {
  for (const NarrowFile& file : kNarrowFiles) {
    SCOPED_TRACE(file.name);
    const std::string text = SourceFile(file.name);
    ASSERT_TRUE(text.ends_with("\r\n")) << "the last line needs its CR LF too";
    const auto lines = CrLfLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "lone CR or LF in line " << i + 1;
      EXPECT_LE(line.size(), file.longestLine) << "line " << i + 1;
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
          << "line " << i + 1 << " holds a character beyond plain ASCII: " << line;
    }
    EXPECT_EQ(BuiltFile(file.name), text) << "the build hands the file over unchanged";
  }
}

}  // namespace
