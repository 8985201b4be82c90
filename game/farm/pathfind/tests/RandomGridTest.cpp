// The finder on random grids: the same routes as the plain search rule, and
// always a shortest route; the smoother on the routes it finds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "game/farm/pathfind/AStarFinder.h"
#include "game/farm/pathfind/PathSmoother.h"
#include "game/farm/pathfind/tests/BreadthFirst.h"
#include "game/farm/pathfind/tests/ReferenceFinder.h"

namespace {

constexpr int kGrids = 1000;

struct Case {
  PathPoint from;
  PathPoint to;
};

int Below(std::mt19937& random, int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }

PathPoint AnyCell(std::mt19937& random) {
  const int x = Below(random, ObstacleGrid::kSize);
  return {x, Below(random, ObstacleGrid::kSize)};
}

// Scattered blocked cells at a density of 0 to 45 % (around the point where
// the free cells stop forming one region), sometimes with long walls that
// force detours; then a random start and goal, either of which may be blocked.
Case MakeRandomGrid(ObstacleGrid& grid, unsigned seed) {
  std::mt19937 random(seed);
  grid.Reset();
  const int density = Below(random, 46);
  for (int y = 0; y < ObstacleGrid::kSize; ++y) {
    for (int x = 0; x < ObstacleGrid::kSize; ++x) {
      if (Below(random, 100) < density) grid.Set(x, y, 1);
    }
  }
  const int walls = Below(random, 2) == 0 ? 0 : Below(random, 12);
  for (int w = 0; w < walls; ++w) {
    const bool across = Below(random, 2) == 0;
    const int line = Below(random, ObstacleGrid::kSize);
    const int gap = Below(random, ObstacleGrid::kSize);
    for (int i = 0; i < ObstacleGrid::kSize; ++i) {
      if (i == gap) continue;
      if (across) {
        grid.Set(i, line, 1);
      } else {
        grid.Set(line, i, 1);
      }
    }
  }
  const PathPoint from = AnyCell(random);
  return {from, AnyCell(random)};
}

// One finder for every grid, as in the game: its node table carries over.
TEST(RandomGrids, FinderMatchesThePlainSearchRule) {
  ObstacleGrid grid;
  AStarFinder finder(grid);
  ReferenceFinder reference(grid);
  int found = 0;
  for (int seed = 1; seed <= kGrids; ++seed) {
    const Case c = MakeRandomGrid(grid, static_cast<unsigned>(seed));
    Path route{{7, 7}};
    Path expected{{7, 7}};
    const bool ok = FindPath(finder, route, c.from, c.to);
    ASSERT_EQ(ok, FindPath(reference, expected, c.from, c.to)) << "seed " << seed;
    ASSERT_EQ(route, expected) << "seed " << seed;
    found += ok;
  }
  // Both outcomes must be well represented for the comparison to mean much.
  EXPECT_GT(found, kGrids / 4);
  EXPECT_LT(found, kGrids * 3 / 4);
}

// As in the game: several searches on one grid, cells blocked and freed
// between them, each goal cleared for its own search only.
TEST(RandomGrids, SearchesBetweenEditsMatchThePlainSearchRule) {
  ObstacleGrid grid;
  AStarFinder finder(grid);
  ReferenceFinder reference(grid);
  int found = 0;
  int missed = 0;
  for (int seed = 3 * kGrids + 1; seed <= 3 * kGrids + kGrids / 4; ++seed) {
    Case c = MakeRandomGrid(grid, static_cast<unsigned>(seed));
    std::mt19937 random(static_cast<unsigned>(seed));
    for (int round = 0; round < 8; ++round) {
      for (int edits = Below(random, 40); edits > 0; --edits) {
        const PathPoint cell = AnyCell(random);
        grid.Set(cell.x, cell.y, static_cast<int8_t>(Below(random, 2)));
      }
      const int8_t mark = grid.Get(c.to.x, c.to.y);
      grid.SetForOneSearch(c.to.x, c.to.y, 0);
      Path route;
      Path expected;
      const bool ok = FindPath(finder, route, c.from, c.to);
      ASSERT_EQ(ok, FindPath(reference, expected, c.from, c.to)) << "seed " << seed << " round " << round;
      ASSERT_EQ(route, expected) << "seed " << seed << " round " << round;
      ASSERT_EQ(ok, BreadthFirstDistance(grid, c.from, c.to) >= 0) << "seed " << seed << " round " << round;
      grid.SetForOneSearch(c.to.x, c.to.y, mark);
      (ok ? found : missed) += 1;
      c = {AnyCell(random), AnyCell(random)};
    }
  }
  EXPECT_GT(found, kGrids / 4);
  EXPECT_GT(missed, kGrids / 4);
}

TEST(RandomGrids, EveryRouteIsShortestAndEveryMissIsUnreachable) {
  ObstacleGrid grid;
  AStarFinder finder(grid);
  for (int seed = kGrids + 1; seed <= 2 * kGrids; ++seed) {
    const Case c = MakeRandomGrid(grid, static_cast<unsigned>(seed));
    Path route;
    const bool ok = FindPath(finder, route, c.from, c.to);
    const int steps = BreadthFirstDistance(grid, c.from, c.to);
    ASSERT_EQ(ok, steps >= 0) << "seed " << seed;
    if (!ok) continue;
    ASSERT_EQ(route.front(), c.from) << "seed " << seed;
    ASSERT_EQ(route.back(), c.to) << "seed " << seed;
    if (steps == 0) {
      ASSERT_EQ(route.size(), 2u) << "seed " << seed;
      continue;
    }
    ASSERT_EQ(static_cast<int>(route.size()), steps + 1) << "seed " << seed;
    for (size_t i = 1; i < route.size(); ++i) {
      const PathPoint a = route[i - 1];
      const PathPoint b = route[i];
      ASSERT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 1) << "seed " << seed << " step " << i;
      ASSERT_FALSE(grid.IsBlocked(b.x, b.y)) << "seed " << seed << " step " << i;
    }
  }
}

// Smoothing keeps the ends and only free cells of the route's area, and every
// leg longer than a step between neighbouring cells is a clear line of sight.
TEST(RandomGrids, SmoothedRoutesKeepTheirEndsAndSeeAlongTheirLegs) {
  ObstacleGrid grid;
  AStarFinder finder(grid);
  const PathSmoother smoother(grid, 32, 16);
  int smoothed = 0;
  for (int seed = 2 * kGrids + 1; seed <= 3 * kGrids; ++seed) {
    const Case c = MakeRandomGrid(grid, static_cast<unsigned>(seed));
    Path route;
    if (!FindPath(finder, route, c.from, c.to)) continue;
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto anyOffset = [&] { return CellOffset{Below(random, 32) - 16, Below(random, 32) - 16}; };
    const CellOffset start = anyOffset();
    const CellOffset goal = anyOffset();
    const size_t cells = route.size();
    smoother.Smooth(route, start, goal);
    ++smoothed;
    ASSERT_EQ(route.front(), c.from) << "seed " << seed;
    ASSERT_EQ(route.back(), c.to) << "seed " << seed;
    ASSERT_LE(route.size(), cells) << "seed " << seed;
    for (size_t i = 1; i < route.size(); ++i) {
      const SubCellPoint a{route[i - 1].x, route[i - 1].y, i == 1 ? start : CellOffset{}};
      const SubCellPoint b{route[i].x, route[i].y, i + 1 == route.size() ? goal : CellOffset{}};
      ASSERT_FALSE(grid.IsBlocked(b.x, b.y)) << "seed " << seed << " point " << i;
      if (std::abs(a.x - b.x) > 1 || std::abs(a.y - b.y) > 1) {
        ASSERT_TRUE(smoother.LineOfSight(a, b)) << "seed " << seed << " leg " << i;
      }
    }
  }
  EXPECT_GT(smoothed, kGrids / 4);
}

}  // namespace
