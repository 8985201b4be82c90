#pragma once

// Plain breadth-first search on the obstacle grid under the finder's move
// rules (4 neighbours, unit steps, blocked goal refused), for checking
// lengths and for comparison in benchmarks.

#include <vector>

#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/Path.h"

// Steps from from to to, or -1 when to cannot be reached; route, when given,
// receives the cells from start to goal.
inline int BreadthFirstDistance(const ObstacleGrid& grid, PathPoint from, PathPoint to, Path* route = nullptr) {
  if (!ObstacleGrid::InBounds(from.x, from.y) || !ObstacleGrid::InBounds(to.x, to.y) || grid.IsBlocked(to.x, to.y)) {
    return -1;
  }
  constexpr int kSize = ObstacleGrid::kSize;
  std::vector<int> distance(kSize * kSize, -1);
  std::vector<int> parent(kSize * kSize, -1);
  std::vector<int> queue;
  queue.reserve(kSize * kSize);
  const int first = from.y * kSize + from.x;
  const int target = to.y * kSize + to.x;
  distance[first] = 0;
  queue.push_back(first);
  for (size_t head = 0; head < queue.size() && distance[target] < 0; ++head) {
    const int cell = queue[head];
    const int x = cell % kSize;
    const int y = cell / kSize;
    for (const PathPoint q : {PathPoint{x - 1, y}, PathPoint{x + 1, y}, PathPoint{x, y - 1}, PathPoint{x, y + 1}}) {
      if (!ObstacleGrid::InBounds(q.x, q.y) || grid.IsBlocked(q.x, q.y)) continue;
      const int next = q.y * kSize + q.x;
      if (distance[next] >= 0) continue;
      distance[next] = distance[cell] + 1;
      parent[next] = cell;
      queue.push_back(next);
    }
  }
  if (route != nullptr && distance[target] >= 0) {
    route->clear();
    for (int cell = target; cell != -1; cell = parent[cell]) route->push_front({cell % kSize, cell / kSize});
  }
  return distance[target];
}
