// The quick answer for goals out of reach, against the search itself.

#include "game/farm/pathfind/ConnectedRegions.h"

#include <gtest/gtest.h>

#include "game/farm/pathfind/AStarFinder.h"

namespace {

// A wall down column 50 splits the grid; (20, 20) is walled in on all sides.
void BuildWalls(ObstacleGrid& grid) {
  for (int32_t y = 0; y < ObstacleGrid::kSize; ++y) grid.Set(50, y, 1);
  for (const auto& [x, y] : {std::pair{19, 20}, {21, 20}, {20, 19}, {20, 21}}) grid.Set(x, y, 1);
}

TEST(ConnectedRegions, AGoalOutOfReachIsToldAtOnceAndEveryOtherAnswerIsTheSearchs) {
  ObstacleGrid grid;
  BuildWalls(grid);
  AStarFinder finder(grid);
  ConnectedRegions regions;
  struct Case {
    PathPoint from, to;
    bool reachable;
  };
  const Case cases[] = {
      {{10, 10}, {40, 80}, true},   // same side
      {{10, 10}, {60, 10}, false},  // across the wall
      {{10, 10}, {50, 10}, true},   // onto the wall itself, searched as if free: it borders the start's side
      {{10, 10}, {20, 20}, false},  // into the walled cell
      {{20, 20}, {30, 30}, false},  // out of it
      {{49, 5}, {51, 5}, false},    // two cells apart, the wall between
      {{49, 5}, {50, 5}, true},     // next to each other
  };
  for (const Case& c : cases) {
    const int8_t mark = grid.Get(c.to.x, c.to.y);
    grid.SetForOneSearch(c.to.x, c.to.y, 0);
    EXPECT_EQ(regions.MayConnect(grid, c.from, c.to), c.reachable)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    EXPECT_EQ(finder.SetEndpointsAndSearch(c.from, c.to), c.reachable);
    grid.SetForOneSearch(c.to.x, c.to.y, mark);
  }

  // A gate in the wall joins the two sides for every later question.
  grid.Set(50, 60, 0);
  EXPECT_TRUE(regions.MayConnect(grid, {10, 10}, {60, 10}));
  EXPECT_TRUE(finder.SetEndpointsAndSearch({10, 10}, {60, 10}));
  grid.Set(50, 60, 1);
  EXPECT_FALSE(regions.MayConnect(grid, {10, 10}, {60, 10})) << "and its closing parts them again";
}

}  // namespace
