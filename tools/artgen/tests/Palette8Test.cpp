/*
 * Checks the 256-colour palette built from a histogram of picture colours. Each test fills a
 * histogram from small images, builds the palette and then looks at its entries, its nearest match
 * or the indices it maps a picture to. Running through them is one rule: the key index means
 * transparent, so no drawn pixel may end up on it.
 */
#include <gtest/gtest.h>

#include "tools/artgen/Palette8.h"

namespace artgen {
namespace {

// A single row with one pixel per colour, so the position of a colour in the list is also its
// position in the mapped indices.
Image Filled(std::initializer_list<Rgba> colours) {
  Image image(static_cast<int>(colours.size()), 1);
  int x = 0;
  for (const Rgba& c : colours) image.At(x++, 0) = c;
  return image;
}

TEST(Palette8, FixedEntriesHoldTheColoursTheGameGivesThemAMeaning) {
  ColourHistogram histogram;
  // Neither colour is one of the fixed ones, so those must come from the palette itself and not
  // from the pictures counted.
  histogram.Add(Filled({{200, 40, 40, 255}, {40, 200, 40, 255}}));
  const Palette8 palette = Palette8::FromHistogram(histogram);
  const auto& colours = palette.Colours();
  EXPECT_EQ(colours[kKeyIndex], (PaletteEntry{0, 0, 0}));
  EXPECT_EQ(colours[kWhiteIndex], (PaletteEntry{255, 255, 255}));
  EXPECT_EQ(colours[kMarkerRedIndex], (PaletteEntry{255, 0, 0})) << "first selection marker";
  EXPECT_EQ(colours[kMarkerYellowIndex], (PaletteEntry{255, 255, 16})) << "second selection marker";
  for (int i = 1; i < 256; ++i)
    EXPECT_NE(colours[i], (PaletteEntry{0, 0, 0})) << "entry " << i << " would show as the colour key";
}

TEST(Palette8, EveryCountedColourFindsAnEntryCloseToIt) {
  // More distinct colours than entries: the cut has to choose.
  Image many(40, 20);
  // 40 reds by 20 greens at one blue make 800 different colours for at most 256 entries.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x)
      many.At(x, y) = {static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 12), static_cast<uint8_t>(120), 255};
  ColourHistogram histogram;
  histogram.Add(many);
  const Palette8 palette = Palette8::FromHistogram(histogram);
  int worst = 0;
  for (const Rgba& p : many.pixels) {
    const PaletteEntry& e = palette.Colours()[palette.Nearest(p.r, p.g, p.b)];
    // Keeps the largest error of any single channel. The limit of 24 equals four steps of red or
    // two of green in this picture.
    worst = std::max({worst, std::abs(e.r - p.r), std::abs(e.g - p.g), std::abs(e.b - p.b)});
  }
  EXPECT_LE(worst, 24) << "a colour of the set is far from every entry";
}

TEST(Palette8, MapsTransparentToTheKeyAndOpaqueNeverToIt) {
  // The last two pixels differ only in alpha and pin the limit: 127 is transparent, 128 is drawn.
  // Opaque black is the hard case, because the key entry is black too and would be the exact
  // match.
  const Image image = Filled({{0, 0, 0, 0}, {0, 0, 0, 255}, {1, 1, 1, 255}, {90, 60, 30, 127}, {90, 60, 30, 128}});
  ColourHistogram histogram;
  histogram.Add(image);
  const Palette8 palette = Palette8::FromHistogram(histogram);
  // Dithering may choose other entries for drawn pixels, but it must not move any pixel across the
  // line between key and colour.
  for (bool dither : {false, true}) {
    const std::vector<uint8_t> indices = palette.Map(image, dither);
    EXPECT_EQ(indices[0], kKeyIndex);
    EXPECT_NE(indices[1], kKeyIndex) << "drawn black";
    EXPECT_NE(indices[2], kKeyIndex);
    EXPECT_EQ(indices[3], kKeyIndex);
    EXPECT_NE(indices[4], kKeyIndex);
  }
}

TEST(Palette8, SameColoursGiveTheSamePalette) {
  ColourHistogram a, b;
  a.Add(Filled({{10, 20, 30, 255}, {200, 100, 50, 255}}));
  // The same two colours as in a, but in reverse order and from two pictures.
  b.Add(Filled({{200, 100, 50, 255}}));
  b.Add(Filled({{10, 20, 30, 255}}));
  EXPECT_EQ(Palette8::FromHistogram(a).Colours(), Palette8::FromHistogram(b).Colours())
      << "the palette must not depend on the order pictures come in";
}

}  // namespace
}  // namespace artgen
