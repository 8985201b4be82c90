/*
 * Checks the grid of blocked and free cells that the searches read: a new or reset grid is free
 * inside a ring of border cells, and writes that miss the grid change nothing. Each test builds
 * its own grid, so no state passes between tests. Reads go by grid coordinates, except one that
 * looks into the raw array through StoredIndex.
 */
#include "game/farm/pathfind/ObstacleGrid.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ObstacleGrid, StartsFreeInsideABlockedBorder) {
  const ObstacleGrid grid;
  // Running from -1 to kSize inclusive takes in the four corners of the ring as well.
  for (int i = -1; i <= ObstacleGrid::kSize; ++i) {
    EXPECT_EQ(grid.Get(i, -1), ObstacleGrid::kBorder);
    EXPECT_EQ(grid.Get(i, ObstacleGrid::kSize), ObstacleGrid::kBorder);
    EXPECT_EQ(grid.Get(-1, i), ObstacleGrid::kBorder);
    EXPECT_EQ(grid.Get(ObstacleGrid::kSize, i), ObstacleGrid::kBorder);
  }
  EXPECT_EQ(grid.Get(0, 0), 0);
  EXPECT_EQ(grid.Get(99, 99), 0);
  // The box is in stored coordinates, one higher than grid coordinates because of the border: cell
  // 0 is stored at 1 and cell 99 at 100, so 101 is the exclusive end.
  const ObstacleGrid::Box box = grid.FreeBox();
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.top, 1);
  EXPECT_EQ(box.right, 101);
  EXPECT_EQ(box.bottom, 101);
}

TEST(ObstacleGrid, KeepsValuesAndTellsBlockedFromFree) {
  ObstacleGrid grid;
  grid.Set(3, 4, 1);
  // Only values above zero block, so -5 is kept but counts as free.
  grid.Set(4, 3, -5);
  grid.Set(99, 0, 127);
  EXPECT_EQ(grid.Get(3, 4), 1);
  EXPECT_EQ(grid.Get(4, 3), -5);
  EXPECT_TRUE(grid.IsBlocked(3, 4));
  EXPECT_FALSE(grid.IsBlocked(4, 3));
  EXPECT_TRUE(grid.IsBlocked(99, 0));
  EXPECT_EQ(grid.Cells()[ObstacleGrid::StoredIndex(3, 4)], 1);
}

// The World writes footprints that may reach past the grid; the border must
// stay blocked or a search would walk off the node table.
TEST(ObstacleGrid, IgnoresWritesOffTheGridAndReadsFarOutAsBorder) {
  ObstacleGrid grid;
  for (const auto& [x, y] : {std::pair{-1, 5}, {100, 5}, {5, -1}, {5, 100}, {-40, 3}, {3, 1000}}) {
    grid.Set(x, y, 0);
    EXPECT_EQ(grid.Get(x, y), ObstacleGrid::kBorder) << x << "," << y;
  }
  EXPECT_EQ(grid.Get(-2, 0), ObstacleGrid::kBorder);
  EXPECT_EQ(grid.Get(0, 102), ObstacleGrid::kBorder);
}

TEST(ObstacleGrid, ResetFreesEveryCell) {
  ObstacleGrid grid;
  grid.Set(10, 10, 1);
  grid.Set(0, 99, 1);
  grid.Reset();
  EXPECT_EQ(grid.Get(10, 10), 0);
  EXPECT_EQ(grid.Get(0, 99), 0);
  EXPECT_EQ(grid.Get(-1, 99), ObstacleGrid::kBorder);
}

}  // namespace
