#include "game/farm/pathfind/AStarFinder.h"

#include <cstdlib>

AStarFinder::AStarFinder(const ObstacleGrid& grid)
    : PathFinder(grid),
      nodes(static_cast<size_t>(grid.Stride()) * grid.Rows()),
      open(static_cast<int32_t>(nodes.size())) {}

void AStarFinder::Reset() {
  ForgetSearch();
  nodes.assign(nodes.size(), Node{});
  open.Clear();
}

bool AStarFinder::Search() {
  ClearFlags();
  const int32_t startIndex = start.y * stride + start.x;
  const int32_t goalIndex = goal.y * stride + goal.x;
  Node& first = nodes[startIndex];
  first.visited = 1;
  first.g = 0;
  first.f = Heuristic(start.x, start.y);
  first.parentX = -1;
  first.parentY = -1;
  first.inOpen = 1;
  open.Clear();
  open.Push(startIndex, first.f);

  const int8_t* cells = grid.Cells();
  while (!open.Empty()) {
    const int32_t index = open.PopBest();
    nodes[index].inOpen = 0;
    if (index == goalIndex) return true;
    const int32_t x = index % stride;
    const int32_t y = index / stride;
    const int32_t g = nodes[index].g + 1;
    // The order of the neighbours decides between routes of equal length.
    for (const int32_t neighbour : {index - 1, index + 1, index - stride, index + stride}) {
      if (cells[neighbour] > 0) continue;
      const Node& node = nodes[neighbour];
      if (node.visited && node.g <= g) continue;
      Offer(neighbour, g, x, y);
    }
  }
  return false;
}

bool AStarFinder::GetPath(Path& path) const {
  path.clear();
  if (!found) return false;
  // Each parent was reached in fewer steps than its child, so the chain
  // always ends at the start.
  int32_t x = goal.x;
  int32_t y = goal.y;
  while (x != -1) {
    path.push_front({x - 1, y - 1});
    const Node& node = nodes[y * stride + x];
    x = node.parentX;
    y = node.parentY;
  }
  if (path.size() < 2) path.push_back({goal.x - 1, goal.y - 1});
  return true;
}

void AStarFinder::ClearFlags() {
  const ObstacleGrid::Box& box = grid.FreeBox();
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      Node& node = nodes[y * stride + x];
      node.visited = 0;
      node.inOpen = 0;
    }
  }
}

void AStarFinder::Offer(int32_t index, int32_t g, int32_t fromX, int32_t fromY) {
  Node& node = nodes[index];
  node.visited = 1;
  node.g = g;
  node.f = g + Heuristic(index % stride, index / stride);
  node.parentX = fromX;
  node.parentY = fromY;
  if (node.inOpen) {
    open.Lower(index, node.f);
  } else {
    node.inOpen = 1;
    open.Push(index, node.f);
  }
}

int32_t AStarFinder::Heuristic(int32_t x, int32_t y) const { return std::abs(x - goal.x) + std::abs(y - goal.y); }
