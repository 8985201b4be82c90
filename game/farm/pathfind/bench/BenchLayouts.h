#pragma once

// The 100 x 100 grids the path-finding benchmarks search, each with the
// walk asked on it.

#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/Path.h"

enum class Layout {
  kOpenField,  // nothing in the way, corner to corner
  kMaze,       // a perfect maze of one-cell corridors, corner to corner
  kEnclosed,   // a walled-in goal: every reachable cell is searched in vain
  kFarm,       // out of a fenced pasture by its gate, into a stall by its door
};

struct Walk {
  PathPoint from;
  PathPoint to;
};

// Clears grid, builds the layout on it and returns the walk to time.
Walk BuildLayout(Layout layout, ObstacleGrid& grid);
