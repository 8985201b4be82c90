#pragma once

// A route on the obstacle grid: cells from start to goal, in grid coordinates.

#include <cstdint>
#include <deque>

struct PathPoint {
  int32_t x = 0;
  int32_t y = 0;

  friend bool operator==(PathPoint, PathPoint) = default;
};

// Owned by the caller; the finder and the smoother only fill it.
using Path = std::deque<PathPoint>;
