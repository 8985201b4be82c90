#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

// A picture being made: straight (not premultiplied) 8-bit red, green, blue
// and alpha per pixel, top row first. Alpha below 128 becomes the game's
// transparent black when written; drawn black is lifted to (1, 1, 1) so that
// it stays visible.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

  Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace artgen
