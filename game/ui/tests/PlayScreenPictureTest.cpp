// The play screen of a fixed scenario, compared with the picture stored
// beside it in both colour modes, so that a change of layout, picture or
// text is seen and accepted on purpose: run the test with
// NUVO_ACCEPT_PICTURES=1 to store what it renders now.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit/PngPicture.h"
#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScreens = fs::path(NUVO_UI_TEST_DIR) / "screens";

// Pixels whose red, green or blue differ by more than a small step: fonts
// and dithering may shift a shade between machines, a moved or changed
// piece of the screen changes whole areas.
int CountDifferentPixels(const PngPicture& a, const PngPicture& b) {
  constexpr int kStep = 24;
  int different = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff)) > kStep) {
        ++different;
        break;
      }
    }
  }
  return different;
}

std::string ReadScenario(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlayScreenPictureTest : public testing::TestWithParam<const char*> {};

TEST_P(PlayScreenPictureTest, MatchesTheStoredPicture) {
  const char* set = GetParam();
  const TempFolder folder;
  const fs::path shot = folder / "shot.png";
  const Played played = Play(ReadScenario(kScreens / "play_screen.scn") + "screenshot " + shot.string() + "\n", set);
  ASSERT_EQ(played.status, 0) << played.err;

  const auto rendered = ReadPng(shot);
  ASSERT_TRUE(rendered) << "no screenshot " << shot;
  const fs::path stored = kScreens / ("play_screen-" + std::string(set) + ".png");
  if (std::getenv("NUVO_ACCEPT_PICTURES")) {
    ASSERT_TRUE(WritePng(stored, *rendered));
    GTEST_SKIP() << "stored " << stored;
  }

  const auto expected = ReadPng(stored);
  ASSERT_TRUE(expected) << "no stored picture " << stored;
  ASSERT_EQ(rendered->width, expected->width);
  ASSERT_EQ(rendered->height, expected->height);
  // A few hundred pixels: less than one word of a text or one small sprite.
  const int allowed = 400;
  const int different = CountDifferentPixels(*rendered, *expected);
  if (different > allowed) {
    const fs::path kept = fs::temp_directory_path() / ("play_screen-" + std::string(set) + "-rendered.png");
    WritePng(kept, *rendered);
    FAIL() << different << " pixels differ from " << stored << "; the rendered screen is in " << kept
           << " (NUVO_ACCEPT_PICTURES=1 stores it when the change is meant)";
  }
}

INSTANTIATE_TEST_SUITE_P(BothColourModes, PlayScreenPictureTest, testing::Values("truecolour", "8bit"));

}  // namespace
