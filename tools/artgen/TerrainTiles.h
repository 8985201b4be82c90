#pragma once

// The isometric ground tiles of "Levels\Tiles".

#include "tools/artgen/Image.h"

namespace artgen {

constexpr int kTileWidth = 64;
constexpr int kTileHeight = 31;
constexpr int kTilesPerRow = 8;
constexpr int kTileCount = 48;  // six full rows: every number the map writes, 0..45

// Whether pixel (x, y) of a tile lies on its diamond. The diamonds of
// neighbouring cells (half a tile across and 16 rows down) share no pixel
// and leave none uncovered.
bool InTileDiamond(int x, int y);

// The whole sheet: tile p at (64 (p mod 8), 31 (p div 8)), black around the
// diamonds.
Image DrawTileSheet();

}  // namespace artgen

namespace artgen {

// A small farm laid out from the sheet by the map's own rules (fenced
// pasture with its gate, stall and nursery, milking parlour, road, building
// ground), for the contact sheets: seams and edges show at once.
Image DrawTerrainScene(const Image& sheet);

}  // namespace artgen
