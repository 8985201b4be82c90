#include "game/farm/pathfind/PathSmoother.h"

#include <gtest/gtest.h>

#include <random>

#include "game/farm/pathfind/AStarFinder.h"
#include "game/farm/pathfind/tests/ReferenceLineOfSight.h"

namespace {

class PathSmootherTest : public ::testing::Test {
 protected:
  ObstacleGrid grid;
  AStarFinder finder{grid};
  PathSmoother smoother{grid, 32, 16};

  Path SmoothRoute(PathPoint from, PathPoint to, CellOffset start = {}, CellOffset goal = {}) {
    Path path;
    EXPECT_TRUE(FindPath(finder, path, from, to));
    smoother.Smooth(path, start, goal);
    return path;
  }

  void Block(std::initializer_list<PathPoint> cells) {
    for (const PathPoint cell : cells) grid.Set(cell.x, cell.y, 1);
  }

  // An L of blocked cells: (10..14, 10) and (10, 10..14).
  void BuildWallCorner() {
    for (int i = 10; i <= 14; ++i) Block({{i, 10}, {10, i}});
  }
};

TEST_F(PathSmootherTest, LineOfSight) {
  Block({{4, 5}, {20, 20}, {10, 10}, {11, 11}});
  const struct {
    SubCellPoint a, b;
    bool clear;
  } cases[] = {
      {{2, 2, {}}, {2, 2, {15, -16}}, true},  // one cell
      {{0, 6, {}}, {9, 6, {}}, true},         // along a free row
      {{0, 5, {}}, {9, 5, {}}, false},        // across (4, 5)
      {{9, 5, {}}, {0, 5, {}}, false},        // the same, walked the other way
      {{20, 20, {}}, {25, 20, {}}, false},    // from a blocked cell
      {{25, 20, {}}, {20, 20, {}}, false},    // to a blocked cell
      {{11, 10, {}}, {10, 11, {}}, false},    // between two cells touching at a corner
      {{13, 8, {}}, {8, 13, {}}, false},      // through that corner from further away
      {{0, 4, {}}, {9, 5, {0, -16}}, true},   // passes just above (4, 5)
      {{0, 4, {}}, {9, 5, {0, 15}}, false},   // the same cells, an offset lower: a hit
      {{0, 0, {}}, {99, 99, {}}, false},      // the long diagonal meets (10, 10)
      {{0, 99, {}}, {99, 0, {}}, true},       // the other diagonal is free
  };
  for (const auto& c : cases) {
    EXPECT_EQ(smoother.LineOfSight(c.a, c.b), c.clear)
        << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")";
  }
}

// Random lines over scattered blocks, most of them on the grid, some reaching
// past its border, with offsets anywhere inside the cell and beyond it.
TEST_F(PathSmootherTest, LineOfSightAgreesWithThePlainSampledRule) {
  std::mt19937 random(20261215);
  const auto below = [&](int limit) { return static_cast<int32_t>(random() % static_cast<unsigned>(limit)); };
  for (int i = 0; i < 4000; ++i) grid.Set(below(ObstacleGrid::kSize), below(ObstacleGrid::kSize), 1);
  const auto point = [&] {
    const int32_t span = below(8) == 0 ? ObstacleGrid::kSize + 40 : ObstacleGrid::kSize;
    const int32_t shift = span == ObstacleGrid::kSize ? 0 : 20;
    const int32_t offsetSpan = below(4) == 0 ? 81 : 33;
    return SubCellPoint{below(span) - shift,
                        below(span) - shift,
                        {below(offsetSpan) - offsetSpan / 2, below(offsetSpan) - offsetSpan / 2}};
  };
  for (const int32_t samplesPerCell : {16, 3, 1}) {
    const PathSmoother sampled{grid, 32, samplesPerCell};
    for (int i = 0; i < 100000; ++i) {
      SubCellPoint a = point();
      SubCellPoint b = point();
      // Short lines, where the rounding of the steps matters most, as often as
      // long ones; and lines across the whole grid and past it that climb or
      // fall by less than a sample's step.
      if (i % 2) b = {a.x + below(7) - 3, a.y + below(7) - 3, b.offset};
      if (i % 10 == 0) b = {a.x + 130 + below(10), a.y, {b.offset.x, a.offset.y + below(3) - 1}};
      ASSERT_EQ(sampled.LineOfSight(a, b), ReferenceLineOfSight(grid, 32, samplesPerCell, a, b))
          << samplesPerCell << " samples a cell: (" << a.x << "," << a.y << " +" << a.offset.x << "," << a.offset.y
          << ") to (" << b.x << "," << b.y << " +" << b.offset.x << "," << b.offset.y << ")";
    }
  }
}

TEST_F(PathSmootherTest, AddLineListsTheFreeCellsAlongTheLine) {
  Block({{12, 11}});
  const struct {
    SubCellPoint a, b;
    Path expected;
  } cases[] = {
      {{0, 0, {}}, {3, 2, {}}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}}},
      {{10, 10, {}}, {13, 12, {}}, {{11, 10}, {11, 11}, {12, 12}, {13, 12}}},  // (12, 11) left out
      {{3, 2, {}}, {0, 0, {}}, {{2, 2}, {2, 1}, {1, 1}, {1, 0}, {0, 0}}},
      {{0, 0, {}}, {5, 0, {}}, {{5, 0}}},  // a leg along an axis needs no cells between
      {{4, 4, {}}, {4, 4, {9, 9}}, {}},
      {{4, 4, {}}, {5, 4, {}}, {{5, 4}}},
  };
  for (const auto& c : cases) {
    Path out;
    smoother.AddLine(out, c.a, c.b);
    EXPECT_EQ(out, c.expected) << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ")";
  }
}

// One spot under two names (the far edge of a cell is the near edge of the
// next), offsets past the cell's edge and points off the grid: each walk
// must end, and read nothing outside the grid.
TEST_F(PathSmootherTest, DegeneratePointsEndTheWalk) {
  EXPECT_TRUE(smoother.LineOfSight({0, 0, {16, 16}}, {1, 1, {-16, -16}}));
  EXPECT_TRUE(smoother.LineOfSight({1, 1, {-16, -16}}, {0, 0, {16, 16}}));
  EXPECT_TRUE(smoother.LineOfSight({0, 0, {1000, -1000}}, {5, 0, {}}));
  EXPECT_FALSE(smoother.LineOfSight({-5, 3, {}}, {4, 3, {}}));
  EXPECT_FALSE(smoother.LineOfSight({4, 3, {}}, {2000000000, 3, {}}));
  EXPECT_FALSE(smoother.LineOfSight({-2000000000, 3, {}}, {2000000000, 3, {}}));

  Path out;
  smoother.AddLine(out, {1, 1, {-16, -16}}, {0, 0, {16, 16}});
  EXPECT_EQ(out, (Path{{0, 0}}));
  out.clear();
  smoother.AddLine(out, {2000000000, 3, {}}, {-2000000000, 3, {}});
  EXPECT_EQ(out, (Path{{-2000000000, 3}}));
}

TEST_F(PathSmootherTest, ShortAndStraightRoutesKeepOnlyTheirEnds) {
  EXPECT_EQ(SmoothRoute({5, 5}, {5, 5}, {3, -7}, {-2, 9}), (Path{{5, 5}, {5, 5}}));
  EXPECT_EQ(SmoothRoute({5, 5}, {6, 5}, {15, 15}, {-16, -16}), (Path{{5, 5}, {6, 5}}));
  for (int x = 5; x <= 20; ++x) Block({{x, 9}, {x, 11}});
  EXPECT_EQ(SmoothRoute({5, 10}, {20, 10}), (Path{{5, 10}, {20, 10}}));
  EXPECT_EQ(SmoothRoute({5, 10}, {20, 10}, {-16, 15}, {15, -16}), (Path{{5, 10}, {20, 10}}));
}

TEST_F(PathSmootherTest, RouteThroughAWallGapTurnsOnBothSidesOfTheGap) {
  for (int y = 0; y < ObstacleGrid::kSize; ++y) {
    if (y != 20) Block({{10, y}});
  }
  EXPECT_EQ(SmoothRoute({5, 5}, {15, 40}), (Path{{5, 5}, {9, 20}, {11, 20}, {15, 40}}));
}

TEST_F(PathSmootherTest, RouteRoundAWallCornerBendsWhereTheOffsetsNeedIt) {
  BuildWallCorner();
  EXPECT_EQ(SmoothRoute({12, 12}, {5, 8}), (Path{{12, 12}, {11, 15}, {9, 15}, {5, 8}}));
  const struct {
    CellOffset start, goal;
    Path expected;
  } cases[] = {
      {{-16, -16}, {-16, -16}, {{12, 12}, {11, 14}, {10, 15}, {8, 16}}},
      {{-16, -16}, {15, 15}, {{12, 12}, {11, 14}, {8, 16}}},
      {{-16, 15}, {-16, -16}, {{12, 12}, {11, 15}, {8, 16}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SmoothRoute({12, 12}, {8, 16}, c.start, c.goal), c.expected)
        << "start offset " << c.start.x << "," << c.start.y << ", goal offset " << c.goal.x << "," << c.goal.y;
  }
}

TEST_F(PathSmootherTest, DiagonalSqueezeIsWalkedAround) {
  Block({{10, 10}, {11, 11}});
  EXPECT_EQ(SmoothRoute({11, 10}, {10, 11}), (Path{{11, 10}, {12, 11}, {11, 12}, {10, 11}}));
  EXPECT_EQ(SmoothRoute({13, 8}, {8, 13}), (Path{{13, 8}, {12, 12}, {8, 13}}));
}

TEST_F(PathSmootherTest, SimplifyLeavesShortPathsAlone) {
  Path path{{1, 1}, {40, 40}};
  smoother.Simplify(path, {}, {});
  EXPECT_EQ(path, (Path{{1, 1}, {40, 40}}));
}

}  // namespace
