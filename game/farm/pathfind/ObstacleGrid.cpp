/*
 * Stores the cells with their border in one array, and tracks two things for searches: a version
 * that tells when known regions are out of date, and a box around the free cells that grows until
 * the next Reset.
 */
#include "game/farm/pathfind/ObstacleGrid.h"

#include <algorithm>

ObstacleGrid::ObstacleGrid() : cells(static_cast<size_t>(kStride) * kStride) { Reset(); }

void ObstacleGrid::Reset() {
  std::fill(cells.begin(), cells.end(), kBorder);
  for (int32_t y = 0; y < kSize; ++y) {
    std::fill_n(cells.begin() + StoredIndex(0, y), kSize, int8_t{0});
  }
  freeBox = {1, 1, kSize + 1, kSize + 1};
  ++version;
}

void ObstacleGrid::Set(int32_t x, int32_t y, int8_t value) {
  if (!InBounds(x, y)) return;
  // Going from 1 to 5 keeps the version, as the cell stays blocked.
  if ((cells[StoredIndex(x, y)] > 0) != (value > 0)) ++version;
  SetForOneSearch(x, y, value);
}

void ObstacleGrid::SetForOneSearch(int32_t x, int32_t y, int8_t value) {
  if (!InBounds(x, y)) return;
  cells[StoredIndex(x, y)] = value;
  if (value <= 0) IncludeInFreeBox(x + 1, y + 1);
}

void ObstacleGrid::IncludeInFreeBox(int32_t storedX, int32_t storedY) {
  freeBox.left = std::min(freeBox.left, storedX);
  freeBox.top = std::min(freeBox.top, storedY);
  freeBox.right = std::max(freeBox.right, storedX + 1);
  freeBox.bottom = std::max(freeBox.bottom, storedY + 1);
}
