#include "game/farm/pathfind/AStarFinder.h"

#include <cstdlib>

namespace {

// A constant, so that finding a cell's coordinates from its index costs no
// division at run time.
constexpr int32_t kStride = ObstacleGrid::kStride;

}  // namespace

AStarFinder::AStarFinder(const ObstacleGrid& obstacles)
    : PathFinder(obstacles),
      nodes(static_cast<size_t>(obstacles.Stride()) * obstacles.Rows()),
      // A route never enters a cell twice, so g stays below the number of
      // cells, and the distance to the goal below a row plus a column.
      open(static_cast<int32_t>(nodes.size()), static_cast<int32_t>(nodes.size()) + grid.Stride() + grid.Rows()) {}

void AStarFinder::Reset() {
  ForgetSearch();
  nodes.assign(nodes.size(), Node{});
  searchNumber = 0;
  open.Clear();
}

bool AStarFinder::Search() {
  BeginSearch();
  // Kept in locals: the compiler cannot tell that the writes to the node
  // table leave the members alone, and would read them again at every step.
  Node* const table = nodes.data();
  const uint8_t number = searchNumber;
  const int8_t* const cells = grid.Cells();
  const PathPoint target = goal;
  const int32_t goalIndex = target.y * kStride + target.x;

  const int32_t startIndex = start.y * kStride + start.x;
  table[startIndex] = {number, 0, -1};
  open.Push(startIndex, Heuristic(start.x, start.y));
  while (!open.Empty()) {
    // Plain names rather than a structured binding: the step lambda below
    // captures them, which not every compiler of the fuzz build allows.
    const OpenList::Taken best = open.PopBest();
    const int32_t index = best.node;
    const int32_t f = best.f;
    if (index == goalIndex) return true;
    const int32_t x = index % kStride;
    const int32_t y = index / kStride;
    const int32_t g = table[index].g + 1;
    // A step takes the distance to the goal one nearer, keeping f, or one
    // further, adding two.
    const auto tryStep = [&](int32_t next, bool nearer) {
      if (cells[next] > 0) return;
      Node& node = table[next];
      const bool reached = node.search == number;
      if (reached && node.g <= g) return;
      node = {number, g, index};
      // A node reached before is still listed: one taken from the list has
      // its final g, which no later step can better (see GetPath).
      if (reached) {
        open.Lower(next, nearer ? f : f + 2);
      } else {
        open.Push(next, nearer ? f : f + 2);
      }
    };
    // The order of the neighbours decides between routes of equal length.
    tryStep(index - 1, x > target.x);
    tryStep(index + 1, x < target.x);
    tryStep(index - kStride, y > target.y);
    tryStep(index + kStride, y < target.y);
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

int32_t AStarFinder::Heuristic(int32_t x, int32_t y) const { return std::abs(x - goal.x) + std::abs(y - goal.y); }
