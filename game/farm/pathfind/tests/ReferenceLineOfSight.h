#pragma once

// The plain rule for a line of sight, for the tests to hold the smoother to:
// the line is sampled samplesPerCell times per cell of its length, from the
// point further to the left (16.16 fixed point, offsets held to the cell),
// while neither coordinate has passed the other end, and every sample's cell
// must be free (beyond the grid's border everything is blocked).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/PathSmoother.h"

inline bool ReferenceLineOfSight(const ObstacleGrid& grid, int32_t cellSize, int32_t samplesPerCell, SubCellPoint a,
                                 SubCellPoint b) {
  const int64_t one = 65536;
  const int32_t half = (cellSize + 1) / 2;
  const int64_t step = one / cellSize;
  const auto fixed = [&](int32_t cell, int32_t offset) {
    return cell * one + std::clamp(offset, -half, half) * step + one / 2;
  };
  const auto blocked = [&](int64_t x, int64_t y) {
    const int64_t cx = x >> 16, cy = y >> 16;
    if (cx < -1 || cx > ObstacleGrid::kSize || cy < -1 || cy > ObstacleGrid::kSize) return true;
    return grid.IsBlocked(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
  };
  const int64_t n = std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y));
  if (n == 0) return true;
  int64_t px = fixed(a.x, a.offset.x), py = fixed(a.y, a.offset.y);
  int64_t qx = fixed(b.x, b.offset.x), qy = fixed(b.y, b.offset.y);
  if (px > qx) {
    std::swap(px, qx);
    std::swap(py, qy);
  }
  const int64_t dx = (qx - px) / (samplesPerCell * n), dy = (qy - py) / (samplesPerCell * n);
  if (dx == 0 && dy == 0) return !blocked(px, py);
  for (; px <= qx && (dy > 0 ? py <= qy : py >= qy); px += dx, py += dy) {
    if (blocked(px, py)) return false;
  }
  return true;
}
