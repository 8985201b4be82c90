#pragma once

// Animations on disk for the tests: an offsets file and its frame pictures
// written as loose files below a working folder, on a fresh headless screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/engine/PackFile.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/OffsetsBytes.h"
#include "tests/kit/TempFolder.h"

// The value a 24-bit picture's pixel of this colour has on a 32-bit screen
// of blue, green, red, unused.
inline uint32_t ScreenValue(const Rgb& colour) {
  return uint32_t{colour[2]} | uint32_t{colour[1]} << 8 | uint32_t{colour[0]} << 16;
}

// A width x height picture of one colour (red, green, blue), black (clear)
// in the columns listed.
inline std::vector<uint8_t> SolidBmp(int32_t width, int32_t height, const Rgb& colour,
                                     const std::vector<int32_t>& clearColumns = {}) {
  std::vector<uint8_t> pixels;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const bool clear = std::find(clearColumns.begin(), clearColumns.end(), x) != clearColumns.end();
      const Rgb c = clear ? Rgb{0, 0, 0} : colour;
      pixels.insert(pixels.end(), {c[2], c[1], c[0]});
    }
  }
  return Bmp24(width, height, pixels);
}

// A picture whose column x has the colour (x + 1, 2, 3): shows which source
// column landed where.
inline std::vector<uint8_t> ColumnsBmp(int32_t width, int32_t height) {
  std::vector<uint8_t> pixels;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) pixels.insert(pixels.end(), {3, 2, static_cast<uint8_t>(x + 1)});
  }
  return Bmp24(width, height, pixels);
}

class AnimationTestBase : public ::testing::Test {
 protected:
  static constexpr uint32_t kBackground = 0x404040;

  void SetUp() override {
    SetGamePack(nullptr);
    StartDisplay(24);
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  }
  void TearDown() override { ResetEngineState(); }

  // Writes "Anim/<folder>/<prefix>.ofs" and one picture per frame; folder
  // uses "/" between its parts.
  void WriteAnimation(const std::string& folder, const std::string& prefix, const TestOffsets& offsets,
                      const std::vector<std::vector<uint8_t>>& pictures) const {
    const std::string base = "Anim/" + folder + "/" + prefix;
    files.Write(base + ".ofs", AsString(MakeOffsets(offsets)));
    for (size_t i = 0; i < pictures.size(); ++i) {
      char number[24];
      std::snprintf(number, sizeof number, "%02zu", i + 1);
      files.Write(base + number + ".bmp", AsString(pictures[i]));
    }
  }

  uint32_t At(int32_t x, int32_t y) const { return display.DrawTarget().ValueAt(x, y); }

  const WorkingFolder files;
  ErrorCapture errors;
};
