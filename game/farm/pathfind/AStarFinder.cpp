#include "game/farm/pathfind/AStarFinder.h"

#include <cstdlib>

namespace {

// A constant, so that finding a cell's coordinates from its index costs no
// division at run time.
constexpr int32_t kStride = ObstacleGrid::kStride;

}  // namespace

AStarFinder::AStarFinder(const ObstacleGrid& grid)
    : PathFinder(grid),
      nodes(static_cast<size_t>(grid.Stride()) * grid.Rows()),
      open(static_cast<int32_t>(nodes.size())) {}

void AStarFinder::Reset() {
  ForgetSearch();
  nodes.assign(nodes.size(), Node{});
  searchNumber = 0;
  open.Clear();
}

bool AStarFinder::Search() {
  BeginSearch();
  const int32_t startIndex = start.y * kStride + start.x;
  const int32_t goalIndex = goal.y * kStride + goal.x;
  Offer(startIndex, 0, Heuristic(start.x, start.y), -1);

  const int8_t* cells = grid.Cells();
  while (!open.Empty()) {
    const int32_t index = open.PopBest();
    Node& node = nodes[index];
    node.inOpen = 0;
    if (index == goalIndex) return true;
    const int32_t x = index % kStride;
    const int32_t y = index / kStride;
    const int32_t g = node.g + 1;
    // A step changes the distance to the goal by one, either way.
    const int32_t f = g + Heuristic(x, y);
    const struct {
      int32_t index;
      bool nearer;
    } neighbours[] = {
        // The order of the neighbours decides between routes of equal length.
        {index - 1, x > goal.x},
        {index + 1, x < goal.x},
        {index - kStride, y > goal.y},
        {index + kStride, y < goal.y},
    };
    for (const auto& neighbour : neighbours) {
      if (cells[neighbour.index] > 0) continue;
      const Node& next = nodes[neighbour.index];
      if (Visited(next) && next.g <= g) continue;
      Offer(neighbour.index, g, neighbour.nearer ? f - 1 : f + 1, index);
    }
  }
  return false;
}

bool AStarFinder::GetPath(Path& path) const {
  if (!found) {
    path.clear();
    return false;
  }
  // The Manhattan distance never drops by more than a step does, so a node's
  // g is final once it is taken from the open list: every parent stays one
  // step nearer the start than its child, and the route has g + 1 cells.
  // Resizing rather than clearing keeps the path's storage when its length
  // stays.
  const int32_t goalIndex = goal.y * kStride + goal.x;
  path.resize(static_cast<size_t>(nodes[goalIndex].g) + 1);
  auto out = path.end();
  for (int32_t index = goalIndex; index != -1; index = nodes[index].parent) {
    *--out = {index % kStride - 1, index / kStride - 1};
  }
  if (path.size() < 2) path.push_back(path.back());
  return true;
}

void AStarFinder::BeginSearch() {
  // When the numbers run out, every node is marked unreached once and the
  // count starts again.
  if (++searchNumber == 0) {
    for (Node& node : nodes) node.search = 0;
    searchNumber = 1;
  }
  open.Clear();
}

void AStarFinder::Offer(int32_t index, int32_t g, int32_t f, int32_t parent) {
  Node& node = nodes[index];
  const bool listed = Visited(node) && node.inOpen;
  node.search = searchNumber;
  node.g = g;
  node.parent = parent;
  node.inOpen = 1;
  if (listed) {
    open.Lower(index, f);
  } else {
    open.Push(index, f);
  }
}

int32_t AStarFinder::Heuristic(int32_t x, int32_t y) const { return std::abs(x - goal.x) + std::abs(y - goal.y); }
