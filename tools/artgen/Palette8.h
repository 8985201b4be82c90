#pragma once

// The one 256-colour palette every picture of the 8-bit set shares, and the
// mapping of true colours onto it. The palette is made from the colours of
// the set itself (median cut over all its pictures, then refined), so the
// farm's greens, earths, hides and woods get the entries they need.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

struct PaletteEntry {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// Indices the game gives a meaning to: 0 is black, the transparent colour;
// the game shows 255 as white whatever the file says, and draws its
// selection markers with 59 (red) and 14 (yellow). 1 is the near-black that
// drawn black maps to.
constexpr int kKeyIndex = 0;
constexpr int kDrawnBlackIndex = 1;
constexpr int kMarkerYellowIndex = 14;
constexpr int kMarkerRedIndex = 59;
constexpr int kWhiteIndex = 255;

// How often each colour occurs in a set of pictures, at 5 bits a channel.
class ColourHistogram {
 public:
  ColourHistogram() : counts_(32 * 32 * 32, 0) {}
  // Counts the opaque pixels (alpha 128 and above).
  void Add(const Image& image);
  void Merge(const ColourHistogram& other);
  const std::vector<uint64_t>& Counts() const { return counts_; }

 private:
  std::vector<uint64_t> counts_;
};

class Palette8 {
 public:
  // The palette for the colours counted; the fixed entries above included.
  static Palette8 FromHistogram(const ColourHistogram& histogram);

  const std::array<PaletteEntry, 256>& Colours() const { return colours_; }
  // The nearest entry to a colour, never the key index 0.
  uint8_t Nearest(uint8_t r, uint8_t g, uint8_t b) const;
  // Opaque pixels map to their nearest entry, the others to index 0. With
  // dither set, a 4 x 4 ordered dither spreads the error of smooth gradients.
  std::vector<uint8_t> Map(const Image& image, bool dither) const;

 private:
  explicit Palette8(const std::array<PaletteEntry, 256>& colours);

  std::array<PaletteEntry, 256> colours_;
  std::vector<uint8_t> nearest_;  // 64 x 64 x 64 cells, 6 bits a channel
};

}  // namespace artgen
