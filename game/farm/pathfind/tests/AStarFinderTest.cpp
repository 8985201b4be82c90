#include "game/farm/pathfind/AStarFinder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/farm/pathfind/PathFind.h"

namespace {

class AStarFinderTest : public ::testing::Test {
 protected:
  ObstacleGrid grid;
  AStarFinder finder{grid};
  Path path;

  void BlockColumn(int x, int gapY) {
    for (int y = 0; y < ObstacleGrid::kSize; ++y) {
      if (y != gapY) grid.Set(x, y, 1);
    }
  }
};

TEST_F(AStarFinderTest, EqualRoutesAreDecidedByInsertionOrderAndNeighbourOrder) {
  // Every monotone staircase is as short; the newest-first tie rule with the
  // neighbour order x-1, x+1, y-1, y+1 goes down y before along x.
  const Path expected{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}};
  ASSERT_TRUE(FindPath(finder, path, {1, 1}, {3, 3}));
  EXPECT_EQ(path, expected);
  ASSERT_TRUE(FindPath(finder, path, {1, 1}, {3, 3}));
  EXPECT_EQ(path, expected) << "a second search on the same grid took another route";
}

TEST_F(AStarFinderTest, ShortRoutesHaveBothEnds) {
  const struct {
    PathPoint from, to;
    Path expected;
  } cases[] = {
      {{5, 5}, {5, 5}, {{5, 5}, {5, 5}}},
      {{5, 5}, {6, 5}, {{5, 5}, {6, 5}}},
      {{0, 0}, {0, 1}, {{0, 0}, {0, 1}}},
      {{99, 99}, {98, 99}, {{99, 99}, {98, 99}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(FindPath(finder, path, c.from, c.to));
    EXPECT_EQ(path, c.expected) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST_F(AStarFinderTest, RefusedEndpointsLeaveTheLastResultAlone) {
  grid.Set(20, 20, 1);
  ASSERT_TRUE(FindPath(finder, path, {1, 1}, {3, 3}));
  const Path last = path;
  const struct {
    PathPoint from, to;
  } refused[] = {
      {{-1, 0}, {3, 3}}, {{0, 100}, {3, 3}}, {{1, 1}, {20, 20}}, {{1, 1}, {100, 0}}, {{1, 1}, {3, -1}},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(FindPath(finder, path, c.from, c.to))
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(path, last);
    EXPECT_TRUE(finder.Found());
  }
  Path again;
  ASSERT_TRUE(finder.GetPath(again));
  EXPECT_EQ(again, last);
}

TEST_F(AStarFinderTest, EnclosedGoalFailsAndForgetsTheRoute) {
  ASSERT_TRUE(FindPath(finder, path, {1, 1}, {3, 3}));
  for (const PathPoint wall : {PathPoint{49, 50}, {51, 50}, {50, 49}, {50, 51}}) grid.Set(wall.x, wall.y, 1);
  const Path last = path;
  EXPECT_FALSE(FindPath(finder, path, {0, 0}, {50, 50}));
  EXPECT_EQ(path, last);
  EXPECT_FALSE(finder.Found());
  EXPECT_FALSE(finder.GetPath(path));
  EXPECT_TRUE(path.empty());
}

TEST_F(AStarFinderTest, RouteGoesThroughTheOnlyGap) {
  BlockColumn(10, 73);
  ASSERT_TRUE(FindPath(finder, path, {2, 5}, {18, 5}));
  EXPECT_NE(std::find(path.begin(), path.end(), PathPoint{10, 73}), path.end());
  EXPECT_EQ(path.size(), 1u + 16 + 2 * 68);
}

// A walker may stand on a cell that has just been built over; it must still
// be able to walk off it.
TEST_F(AStarFinderTest, BlockedStartStillFindsItsWayOut) {
  grid.Set(4, 4, 1);
  ASSERT_TRUE(FindPath(finder, path, {4, 4}, {4, 6}));
  EXPECT_EQ(path, (Path{{4, 4}, {4, 5}, {4, 6}}));
}

// The finder keeps its nodes from search to search and must tell which ones
// the current search has reached however many searches came between, even
// past the wrap of a small count of them.
TEST_F(AStarFinderTest, RoutesStayTheSameHoweverManySearchesCameBetween) {
  const PathPoint from{10, 10};
  const PathPoint to{60, 40};
  Path first;
  ASSERT_TRUE(FindPath(finder, first, from, to));
  for (int between = 0; between < 300; ++between) {
    for (int i = 0; i < between; ++i) ASSERT_TRUE(FindPath(finder, path, {0, 0}, {1, 0}));
    ASSERT_TRUE(FindPath(finder, path, from, to)) << between << " searches between";
    ASSERT_EQ(path, first) << between << " searches between";
  }
}

TEST(PathFind, GlobalsShareOneGridAndResetToAFreshState) {
  ResetPathFind();
  EXPECT_STREQ(pathFinder.Name(), "Optimized A*");
  EXPECT_EQ(pathSmoother.CellSize(), 32);
  EXPECT_EQ(pathSmoother.SamplesPerCell(), 16);
  pathGrid.Set(1, 0, 1);
  pathGrid.Set(0, 1, 1);
  Path path;
  EXPECT_FALSE(FindPath(pathFinder, path, {0, 0}, {5, 5})) << "the finder does not search the global grid";
  ResetPathFind();
  EXPECT_EQ(pathGrid.Get(1, 0), 0);
  EXPECT_FALSE(pathFinder.Found());
  EXPECT_TRUE(FindPath(pathFinder, path, {0, 0}, {5, 5}));
  ResetPathFind();
}

}  // namespace
