#include "platform/MessageBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// What a program without a screen to show a box on writes for one report;
// returning at all shows that no box is waiting for an OK.
std::string ReportedOnStandardError() {
  testing::internal::CaptureStderr();
  ShowMessageBox("ERRORE GENERICO", "Error in Params.txt\nPREZZO_DELLA_LUNA=12");
  return testing::internal::GetCapturedStderr();
}

constexpr const char* kLine = "ERRORE GENERICO: Error in Params.txt\nPREZZO_DELLA_LUNA=12\n";

TEST(MessageBox, WithoutVideoTheReportGoesToStandardErrorOnly) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(ReportedOnStandardError(), kLine);
}

TEST(MessageBox, OnTheDummyVideoDriverTheReportGoesToStandardErrorOnly) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(ReportedOnStandardError(), kLine);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace platform
