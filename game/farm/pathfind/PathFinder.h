#pragma once

// The route planner's interface: set the endpoints, search, read the route.

#include <cstdint>

#include "game/farm/pathfind/ConnectedRegions.h"
#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/Path.h"

class PathFinder {
 public:
  explicit PathFinder(const ObstacleGrid& grid);
  virtual ~PathFinder() = default;

  PathFinder(const PathFinder&) = delete;
  PathFinder& operator=(const PathFinder&) = delete;

  virtual const char* Name() const = 0;

  // Searches from start to goal; the result is also kept in `found`.
  virtual bool Search() = 0;

  // Empties path, then, after a successful search, fills it with the route
  // from start to goal, both included (never fewer than two points).
  virtual bool GetPath(Path& path) const = 0;

  // False at once, leaving the last result alone, when from is off the grid
  // or the goal cell is blocked or off the grid. False at once too, as a
  // failed search, when the goal lies in no region the start can enter;
  // otherwise searches.
  bool SetEndpointsAndSearch(PathPoint from, PathPoint to);

  bool Found() const { return found; }

 protected:
  // Forgets the last search: no route, both endpoints on the first cell.
  void ForgetSearch();

  const ObstacleGrid& grid;
  const int32_t stride;
  PathPoint start;  // stored coordinates: grid coordinates + 1
  PathPoint goal;
  bool found = false;

 private:
  ConnectedRegions regions;
};

// Searches and, on success, replaces path with the route; on failure the
// path is left as it was.
bool FindPath(PathFinder& finder, Path& path, PathPoint from, PathPoint to);
