#include "platform/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/kit/TempFolder.h"

namespace platform {
namespace {

TEST(Process, StartsAProgramInItsFolderWithoutWaiting) {
  TempFolder folder;
  // The program waits for a file we create only after the start returned: a
  // start that waited for the program would never come back.
  ASSERT_TRUE(StartDetached("/bin/sh", {"-c", "while [ ! -e go ]; do sleep 0.02; done; echo started > out.txt"},
                            folder.Path()));
  std::ofstream(folder / "go") << "go";

  std::string text;
  for (int i = 0; i < 500 && text.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream(folder / "out.txt") >> text;
  }
  EXPECT_EQ(text, "started");
}

TEST(Process, AMissingProgramIsReportedAsNotStarted) {
  TempFolder folder;
  EXPECT_FALSE(StartDetached(folder / "NuvoSite.exe", {}, folder.Path()));
  EXPECT_FALSE(StartDetached("/bin/true", {}, folder / "no-such-folder"));
}

}  // namespace
}  // namespace platform
