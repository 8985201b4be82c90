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
  // One per stored cell, kept between searches: a node belongs to the
  // current search only when it carries the search's number, so starting a
  // search forgets every node at once without touching them. The number is
  // small, and when it wraps every node is cleared: rarely enough to cost
  // little, often enough that the ordinary tests go through it.
  struct Node {
    uint8_t search;
    int32_t g;       // steps from the start
    int32_t parent;  // stored index, -1 at the start
  };

  void BeginSearch();
  int32_t Heuristic(int32_t x, int32_t y) const;

  std::vector<Node> nodes;
  uint8_t searchNumber = 0;  // 0 marks nodes no search has reached
  OpenList open;
};
