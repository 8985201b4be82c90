/*
 * Checks a request's endpoints and asks the regions whether the goal can be reached before it runs
 * the subclass's search, and hands out a route only on success.
 */
#include "game/farm/pathfind/PathFinder.h"

PathFinder::PathFinder(const ObstacleGrid& obstacles) : grid(obstacles), stride(obstacles.Stride()) { ForgetSearch(); }

void PathFinder::ForgetSearch() {
  start = {1, 1};
  goal = {1, 1};
  found = false;
}

bool PathFinder::SetEndpointsAndSearch(PathPoint from, PathPoint to) {
  if (!ObstacleGrid::InBounds(from.x, from.y)) return false;
  if (!ObstacleGrid::InBounds(to.x, to.y) || grid.IsBlocked(to.x, to.y)) return false;
  // Stored coordinates count the border, so cell (0, 0) becomes (1, 1).
  start = {from.x + 1, from.y + 1};
  goal = {to.x + 1, to.y + 1};
  if (!regions.MayConnect(grid, from, to)) {
    found = false;
    return false;
  }
  found = Search();
  return found;
}

bool FindPath(PathFinder& finder, Path& path, PathPoint from, PathPoint to) {
  if (!finder.SetEndpointsAndSearch(from, to)) return false;
  finder.GetPath(path);
  return true;
}
