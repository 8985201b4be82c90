#pragma once

// The regions of an obstacle grid that free cells form with their four
// neighbours, kept to tell at once that a goal cannot be reached, so that
// such a search costs next to nothing instead of exploring all it can.

#include <cstdint>
#include <vector>

#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/Path.h"

class ConnectedRegions {
 public:
  // False only when no route can lead from `from` to `to` on the grid as it
  // is, its goal free: then a search would find none. The regions are found
  // again after the grid's blocked cells have changed; cells set only for
  // one search may leave them joined wider than they are, which makes the
  // answer true more often, never wrongly false.
  bool MayConnect(const ObstacleGrid& grid, PathPoint from, PathPoint to);

 private:
  void Label(const ObstacleGrid& grid);
  // Whether the region of some free cell of the start's (the start itself
  // and its four neighbours) is that of a free neighbour of the goal.
  bool ShareRegion(int32_t start, int32_t goal) const;

  std::vector<int32_t> labels;  // by stored index; 0 for blocked cells
  std::vector<int32_t> queue;
  int32_t stride = 0;
  uint64_t labelledVersion = 0;
  bool labelled = false;
};
