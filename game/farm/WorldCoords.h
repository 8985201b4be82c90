#pragma once

// The farm's coordinate systems and the conversions between them: map cells
// along the two isometric axes, their staggered storage (one storage row per
// half-tile screen row), world units of things that move (32 per cell), map
// pixels where pictures are anchored, and the path finder's grid.

#include <cstdint>

#include "game/farm/pathfind/Path.h"

struct CellPos {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(CellPos, CellPos) = default;
};

struct WorldPoint {
  float x = 0.0f;
  float y = 0.0f;
};

// A point of the whole map drawn in one piece, in pixels.
struct MapPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(MapPoint, MapPoint) = default;
};

constexpr int32_t kWorldUnitsPerCell = 32;
constexpr int32_t kStorageRows = 100;
constexpr int32_t kStorageColumns = 100;
constexpr int32_t kCellCount = kStorageRows * kStorageColumns;

// The storage row of a cell: cells with the same x + y share a screen row.
constexpr int64_t StorageRow(CellPos c) { return int64_t{c.x} + c.y + 1; }
// The storage column, (x - y) / 2 truncated toward zero. Truncation makes
// x - y = -1 share column 0 with x - y = 1; those cells lie on the map's left
// border, which nothing walks on or builds over.
constexpr int64_t StorageColumn(CellPos c) { return (int64_t{c.x} - c.y) / 2; }

// Whether the cell has a place in the storage grid.
constexpr bool IsOnMap(CellPos c) {
  const int64_t row = StorageRow(c);
  const int64_t column = StorageColumn(c);
  return row >= 0 && row < kStorageRows && column >= 0 && column < kStorageColumns;
}

// row * 100 + column, or -1 for a cell off the map.
constexpr int32_t StorageIndex(CellPos c) {
  return IsOnMap(c) ? static_cast<int32_t>(StorageRow(c) * kStorageColumns + StorageColumn(c)) : -1;
}

// The cell stored at a storage index (0 .. 9999); of the two cells sharing
// column 0 it gives the one with x - y = 1.
CellPos CellOfStorage(int32_t index);

// The cell's origin in world units.
WorldPoint CellToWorld(CellPos c);
// The cell a world point lies on, rounding to the nearest cell; along y the
// rounding is symmetric around zero.
CellPos WorldToCell(WorldPoint p);

// Where the picture of a building standing on the cell is anchored.
MapPoint BuildingAnchor(CellPos c);
// Where the picture of a creature at the world point is anchored.
MapPoint CreatureAnchor(WorldPoint p);
// The world point under a screen point of the play area, with the map
// view's scroll position; the inverse of CreatureAnchor.
WorldPoint ScreenToWorld(int32_t screenX, int32_t screenY, int32_t scrollX, int32_t scrollY);

// The path finder's grid cell for a map cell: the map's y runs from -50.
constexpr PathPoint ToPathGrid(CellPos c) { return PathPoint{c.x, c.y + 50}; }
// The map cell of a path finder's grid cell.
constexpr CellPos FromPathGrid(PathPoint p) { return CellPos{p.x, p.y - 50}; }
