#include "site/ScoreFile.h"

#include "tests/kit/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace site {
namespace {

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// caller reads them; binary mode keeps line ends as given.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(TakeScoreFile, MissingFileGivesNoCodeAndNoProblem) {
  TempFolder folder;
  ScoreFileRead read = TakeScoreFile(folder.Path());
  EXPECT_EQ(read.code, "");
  EXPECT_EQ(read.problem, "");
}

TEST(TakeScoreFile, ReadsOnlyAWholeCodeAndAlwaysDeletesTheFile) {
  const std::string code = "!\"#$%&'()*+,-./0123 ~}";  // printable, blank included
  ASSERT_EQ(code.size(), kScoreCodeLength);
  struct Case {
    const char* what;
    std::string bytes;
    std::string expectedCode;
    bool problem;
  };
  // The cases with one bad byte replace a character instead of adding one, so the length stays at
  // 22 and only the byte's value can cause the refusal.
  const Case cases[] = {
      {"good", code, code, false},
      {"empty", "", "", false},
      {"short", code.substr(0, 21), "", true},
      {"long", code + "X", "", true},
      {"much longer", std::string(100000, 'A'), "", true},
      {"line end", code + "\r\n", "", true},
      {"zero byte", code.substr(0, 21) + '\0', "", true},
      {"control character", "\x1B" + code.substr(1), "", true},
      {"eight-bit byte", code.substr(0, 21) + '\xE8', "", true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteFile(folder / kScoreFileName, c.bytes);
    ScoreFileRead read = TakeScoreFile(folder.Path());
    EXPECT_EQ(read.code, c.expectedCode) << c.what;
    EXPECT_EQ(!read.problem.empty(), c.problem) << c.what << ": " << read.problem;
    // Deletion is checked for refused files too, so a bad file cannot come up again at the next
    // start.
    EXPECT_FALSE(std::filesystem::exists(folder / kScoreFileName)) << c.what;
  }
}

TEST(TakeScoreFile, LeavesAnythingButAPlainFileAlone) {
  TempFolder folder;
  std::filesystem::create_directory(folder / kScoreFileName);
  ScoreFileRead read = TakeScoreFile(folder.Path());
  EXPECT_EQ(read.code, "");
  EXPECT_NE(read.problem, "");
  EXPECT_TRUE(std::filesystem::is_directory(folder / kScoreFileName));
}

TEST(TakeReplayFile, TakesAReplayOfAnySizeUpToTheLimit) {
  const struct {
    const char* what;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"binary", std::string("NRPL\0\x01\xFF\r\n", 9), true},
      {"at the limit", std::string(kMaxReplayBytes, 'r'), true},
      {"past the limit", std::string(kMaxReplayBytes + 1, 'r'), false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteFile(folder / kReplayFileName, c.bytes);
    ReplayFileRead read = TakeReplayFile(folder.Path());
    EXPECT_EQ(read.bytes == c.bytes, c.taken) << c.what;
    EXPECT_EQ(read.problem.empty(), c.taken) << c.what << ": " << read.problem;
    EXPECT_FALSE(std::filesystem::exists(folder / kReplayFileName)) << c.what;
  }
  TempFolder none;
  EXPECT_EQ(TakeReplayFile(none.Path()).problem, "");
}

}  // namespace
}  // namespace site
