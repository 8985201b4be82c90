#include <gtest/gtest.h>

#include <vector>

#include "tools/artgen/TerrainTiles.h"

namespace artgen {
namespace {

// The map puts the tile of storage row r, column c at (64 c + 32, 16 (r - 1))
// for even r and (64 c, 16 (r - 1)) for odd r. Laid out that way the tile
// diamonds must cover the ground once: no pixel twice (a seam of doubled
// colour) and none left out (a hole showing the black key).
TEST(TerrainTiles, DiamondsOfNeighbouringCellsCoverTheGroundExactlyOnce) {
  constexpr int kW = 64 * 6, kH = 16 * 12;
  std::vector<int> covered(kW * kH, 0);
  for (int r = -2; r < 16; ++r)
    for (int c = -2; c < 8; ++c) {
      const int left = 64 * c + (r % 2 == 0 ? 32 : 0), top = 16 * (r - 1);
      for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x) {
          const int sx = left + x, sy = top + y;
          if (InTileDiamond(x, y) && sx >= 0 && sx < kW && sy >= 0 && sy < kH) ++covered[sy * kW + sx];
        }
    }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(covered[y * kW + x], 1) << "at (" << x << ", " << y << ")";
}

TEST(TerrainTiles, SheetHasEveryTileNumberOnItsDiamondAndKeyColourAround) {
  const Image sheet = DrawTileSheet();
  ASSERT_EQ(sheet.width, kTileWidth * kTilesPerRow);
  ASSERT_EQ(sheet.height, kTileHeight * (kTileCount / kTilesPerRow));
  ASSERT_GE(kTileCount, 46) << "the map writes tile numbers up to 45";
  for (int tile = 0; tile < kTileCount; ++tile) {
    const int left = kTileWidth * (tile % kTilesPerRow), top = kTileHeight * (tile / kTilesPerRow);
    for (int y = 0; y < kTileHeight; ++y)
      for (int x = 0; x < kTileWidth; ++x) {
        const Rgba& p = sheet.At(left + x, top + y);
        if (InTileDiamond(x, y)) ASSERT_GE(p.a, 128) << "tile " << tile << " has a hole at " << x << ", " << y;
        else ASSERT_LT(p.a, 128) << "tile " << tile << " spills out of its diamond at " << x << ", " << y;
      }
  }
}

}  // namespace
}  // namespace artgen
