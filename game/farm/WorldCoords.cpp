#include "game/farm/WorldCoords.h"

#include <cmath>

namespace {

// Truncates toward zero like a plain conversion, but a position gone wild
// (infinite, not a number, beyond 32 bits) gives a value far off the map
// instead of undefined behaviour.
int32_t Trunc(float v) {
  if (std::isnan(v)) return 0;
  constexpr float kLimit = 1.0e9f;
  if (v >= kLimit) return static_cast<int32_t>(kLimit);
  if (v <= -kLimit) return -static_cast<int32_t>(kLimit);
  return static_cast<int32_t>(v);
}

}  // namespace

CellPos CellOfStorage(int32_t index) {
  const int32_t row = index / kStorageColumns;
  const int32_t column = index % kStorageColumns;
  const int32_t sum = row - 1;  // x + y
  // x - y has the parity of x + y; (2c + 1) / 2 is c as well.
  const int32_t difference = 2 * column + (sum & 1);
  return CellPos{(sum + difference) / 2, (sum - difference) / 2};
}

WorldPoint CellToWorld(CellPos c) {
  return WorldPoint{static_cast<float>(c.x * kWorldUnitsPerCell), static_cast<float>(c.y * kWorldUnitsPerCell)};
}

CellPos WorldToCell(WorldPoint p) {
  const int32_t x = Trunc(p.x + 16.5f) / kWorldUnitsPerCell;
  const int32_t y = (p.y >= 0.0f ? Trunc(p.y + 16.5f) : Trunc(p.y - 16.5f)) / kWorldUnitsPerCell;
  return CellPos{x, y};
}

MapPoint BuildingAnchor(CellPos c) { return MapPoint{32 * (c.x - c.y) + 12, 16 * (c.x + c.y) + 28}; }

MapPoint CreatureAnchor(WorldPoint p) { return MapPoint{Trunc(p.x - p.y) + 44, Trunc(p.x + p.y + 1.0f) / 2 + 28}; }

WorldPoint ScreenToWorld(int32_t screenX, int32_t screenY, int32_t scrollX, int32_t scrollY) {
  const int32_t across = (screenX + scrollX) / 2;
  const int32_t down = screenY + scrollY;
  return WorldPoint{static_cast<float>(across + down - 50), static_cast<float>(down - across - 6)};
}
