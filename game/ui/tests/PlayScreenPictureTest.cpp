// The play screen of a fixed scenario, compared with the picture stored
// beside it in both colour modes, so that a change of layout, picture or
// text is seen and accepted on purpose: run the test with
// NUVO_ACCEPT_PICTURES=1 to store what it renders now.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScreens = fs::path(NUVO_UI_TEST_DIR) / "screens";

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

SurfacePtr LoadPng(const fs::path& file) {
  return SurfacePtr(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32_t pixel;
  std::memcpy(&pixel, row + 4 * x, sizeof pixel);
  return pixel;
}

// Pixels whose red, green or blue differ by more than a small step: fonts
// and dithering may shift a shade between machines, a moved or changed
// piece of the screen changes whole areas.
int CountDifferentPixels(cairo_surface_t* a, cairo_surface_t* b) {
  constexpr int kStep = 24;
  int different = 0;
  for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
      const uint32_t p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > kStep) {
          ++different;
          break;
        }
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

  const SurfacePtr rendered = LoadPng(shot);
  ASSERT_EQ(cairo_surface_status(rendered.get()), CAIRO_STATUS_SUCCESS);
  const fs::path stored = kScreens / ("play_screen-" + std::string(set) + ".png");
  if (std::getenv("NUVO_ACCEPT_PICTURES")) {
    ASSERT_EQ(cairo_surface_write_to_png(rendered.get(), stored.c_str()), CAIRO_STATUS_SUCCESS);
    GTEST_SKIP() << "stored " << stored;
  }

  const SurfacePtr expected = LoadPng(stored);
  ASSERT_EQ(cairo_surface_status(expected.get()), CAIRO_STATUS_SUCCESS) << "no stored picture " << stored;
  ASSERT_EQ(cairo_image_surface_get_width(rendered.get()), cairo_image_surface_get_width(expected.get()));
  ASSERT_EQ(cairo_image_surface_get_height(rendered.get()), cairo_image_surface_get_height(expected.get()));
  // A few hundred pixels: less than one word of a text or one small sprite.
  const int allowed = 400;
  const int different = CountDifferentPixels(rendered.get(), expected.get());
  if (different > allowed) {
    const fs::path kept = fs::temp_directory_path() / ("play_screen-" + std::string(set) + "-rendered.png");
    cairo_surface_write_to_png(rendered.get(), kept.c_str());
    FAIL() << different << " pixels differ from " << stored << "; the rendered screen is in " << kept
           << " (NUVO_ACCEPT_PICTURES=1 stores it when the change is meant)";
  }
}

INSTANTIATE_TEST_SUITE_P(BothColourModes, PlayScreenPictureTest, testing::Values("truecolour", "8bit"));

}  // namespace
