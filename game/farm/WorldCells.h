#pragma once

// Walks over blocks of map cells for the World's own code, never further than
// the map reaches, so a footprint or rectangle read from a damaged file costs
// no more than the map itself.

#include <algorithm>
#include <cstdint>

#include "game/farm/WorldCoords.h"

// Every cell of the map (and of the path finder's grid) lies in this box:
// x + y runs from -1 to 98 and x - y from -1 to 199.
constexpr int64_t kMapLowestX = -1;
constexpr int64_t kMapHighestX = 149;
constexpr int64_t kMapLowestY = -100;
constexpr int64_t kMapHighestY = 50;

// Calls visit(cell) for the cells x0 <= x <= x1, y0 <= y <= y1 inside the box.
template <class Visit>
void ForCellsIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Visit&& visit) {
  x0 = std::max(x0, kMapLowestX);
  x1 = std::min(x1, kMapHighestX);
  y0 = std::max(y0, kMapLowestY);
  y1 = std::min(y1, kMapHighestY);
  for (int64_t x = x0; x <= x1; ++x) {
    for (int64_t y = y0; y <= y1; ++y) visit(CellPos{static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
}

// The cells (anchor.x + i, anchor.y - j), i < w, j < h: a footprint grows
// toward +x and -y from its anchor.
template <class Visit>
void ForFootprint(CellPos anchor, int32_t w, int32_t h, Visit&& visit) {
  ForCellsIn(anchor.x, int64_t{anchor.y} - h + 1, int64_t{anchor.x} + w - 1, anchor.y, visit);
}
