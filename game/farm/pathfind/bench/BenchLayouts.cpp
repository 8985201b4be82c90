#include "game/farm/pathfind/bench/BenchLayouts.h"

#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kLast = ObstacleGrid::kSize - 1;

void BlockRect(ObstacleGrid& grid, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) grid.Set(x, y, 1);
  }
}

void FreeRect(ObstacleGrid& grid, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) grid.Set(x, y, 0);
  }
}

// The outline of a rectangle, inclusive bounds.
void BlockOutline(ObstacleGrid& grid, int x0, int y0, int x1, int y1) {
  BlockRect(grid, x0, y0, x1, y0);
  BlockRect(grid, x0, y1, x1, y1);
  BlockRect(grid, x0, y0, x0, y1);
  BlockRect(grid, x1, y0, x1, y1);
}

// Corridors on the odd cells, carved by a depth-first walk with a fixed
// seed, so there is exactly one way between any two corridor cells.
Walk BuildMaze(ObstacleGrid& grid) {
  BlockRect(grid, 0, 0, kLast, kLast);
  constexpr int kRooms = (ObstacleGrid::kSize - 2) / 2;  // 49 rooms per side, at 1, 3, ... 97
  std::vector<bool> carved(kRooms * kRooms, false);
  std::vector<std::pair<int, int>> stack{{0, 0}};
  std::mt19937 random(20240601);
  carved[0] = true;
  grid.Set(1, 1, 0);
  while (!stack.empty()) {
    const auto [rx, ry] = stack.back();
    std::pair<int, int> open[4];
    int count = 0;
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int nx = rx + dx;
      const int ny = ry + dy;
      if (nx >= 0 && nx < kRooms && ny >= 0 && ny < kRooms && !carved[ny * kRooms + nx]) open[count++] = {nx, ny};
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const auto [nx, ny] = open[random() % count];
    carved[ny * kRooms + nx] = true;
    grid.Set(rx + nx + 1, ry + ny + 1, 0);  // the wall between the two rooms
    grid.Set(2 * nx + 1, 2 * ny + 1, 0);
    stack.emplace_back(nx, ny);
  }
  return {{1, 1}, {2 * kRooms - 1, 2 * kRooms - 1}};
}

Walk BuildEnclosed(ObstacleGrid& grid) {
  BlockOutline(grid, 48, 48, 52, 52);
  return {{0, 0}, {50, 50}};
}

// A walker deep in the pasture's far corner heads for the far corner of a
// stall: out through the gate on the pasture's far side, round the fence and
// the buildings, in through the stall's door and between its rows of beds.
Walk BuildFarm(ObstacleGrid& grid) {
  BlockRect(grid, 0, 95, kLast, 96);                                   // the road
  BlockOutline(grid, 20, 10, 60, 90);                                  // the pasture's fence ...
  FreeRect(grid, 20, 46, 20, 47);                                      // ... and its gate
  BlockOutline(grid, 70, 50, 95, 80);                                  // the stall's walls ...
  FreeRect(grid, 70, 52, 70, 53);                                      // ... and its door
  for (const int y : {58, 64, 70, 76}) BlockRect(grid, 74, y, 93, y);  // beds and troughs
  BlockRect(grid, 5, 5, 15, 15);                                       // barns, silos and offices
  BlockRect(grid, 5, 30, 15, 40);
  BlockRect(grid, 2, 60, 12, 75);
  BlockRect(grid, 64, 20, 68, 35);
  BlockRect(grid, 75, 15, 90, 30);
  BlockRect(grid, 64, 84, 68, 94);
  return {{58, 88}, {93, 78}};
}

}  // namespace

Walk BuildLayout(Layout layout, ObstacleGrid& grid) {
  grid.Reset();
  switch (layout) {
    case Layout::kMaze: return BuildMaze(grid);
    case Layout::kEnclosed: return BuildEnclosed(grid);
    case Layout::kFarm: return BuildFarm(grid);
    case Layout::kOpenField: break;
  }
  return {{0, 0}, {kLast, kLast}};
}
