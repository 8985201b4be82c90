#pragma once

// "Optimized A*": 4-connected A* with unit steps and the Manhattan distance,
// whose tie-breaking makes the same grid always give the same route.

#include <cstdint>
#include <vector>

#include "game/farm/pathfind/OpenList.h"
#include "game/farm/pathfind/PathFinder.h"

class AStarFinder final : public PathFinder {
 public:
  explicit AStarFinder(const ObstacleGrid& grid);

  const char* Name() const override { return "Optimized A*"; }
  bool Search() override;
  bool GetPath(Path& path) const override;

  // Forgets the last search and every node, as after construction.
  void Reset();

 private:
  // One per stored cell, kept between searches; only the flags of the nodes
  // inside the grid's free box are cleared before each search.
  struct Node {
    uint8_t visited;
    uint8_t inOpen;
    int32_t g;  // steps from the start
    int32_t f;  // g + Manhattan distance to the goal
    int32_t parentX;  // stored coordinates, -1 at the start
    int32_t parentY;
  };

  void ClearFlags();
  void Offer(int32_t index, int32_t g, int32_t fromX, int32_t fromY);
  int32_t Heuristic(int32_t x, int32_t y) const;

  std::vector<Node> nodes;
  OpenList open;
};
