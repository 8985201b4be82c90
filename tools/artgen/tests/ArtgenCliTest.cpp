/*
 * Runs the artgen command line in-process and checks its exit status and error text: 2 with the
 * usage for a malformed command line, 1 for an output folder that cannot be used, 0 for help.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tests/kit/TempFolder.h"
#include "tools/artgen/ArtgenCli.h"

namespace artgen {
namespace {

// What goes to the normal output stream is dropped; pass err only when the message matters.
int Artgen(const std::vector<std::string>& args, std::string* err = nullptr) {
  std::ostringstream out, errors;
  const int status = RunArtgen(args, out, errors);
  if (err) *err = errors.str();
  return status;
}

TEST(ArtgenCli, WrongCommandLinesAreRefusedWithTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {},          {"--dither", "out"},          {"out", "--frobnicate"}, {"a", "b"}, {"out", "--threads", "many"},
      {"--sheet"}, {"--sheet", "dir", "--8bit"}, {"out", "--data"},
  };
  for (const auto& args : wrong) {
    std::string err;
    EXPECT_EQ(Artgen(args, &err), 2) << testing::PrintToString(args);
    EXPECT_NE(err.find("usage:"), std::string::npos);
  }
  EXPECT_EQ(Artgen({"--help"}), 0);
}

TEST(ArtgenCli, AnOutputFolderThatHoldsFilesIsLeftAlone) {
  TempFolder folder;
  // The file makes the folder non-empty, and it must still exist after the refusal.
  const auto keep = folder.Write("keep.txt", "mine");
  std::string err;
  EXPECT_EQ(Artgen({folder.Path().string()}, &err), 1);
  EXPECT_NE(err.find("not an empty folder"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(keep));
}

}  // namespace
}  // namespace artgen
