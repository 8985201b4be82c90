// Straight walks against the map's own cells: half a unit of margin around
// every blocked cell, the one allowed cell, and routes pulled straight.

#include "game/farm/StraightWalk.h"

#include <gtest/gtest.h>

#include "game/farm/tests/WorldFixture.h"

namespace {

class StraightWalk : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.ResetWorld();
  }
  static void Block(CellPos c) { world.MarkBlocked(c, 1, 1, true); }
};

constexpr CellPos kNone{-9, -9};

TEST_F(StraightWalk, ALegIsClearOnlyWellAwayFromEveryBlockedCell) {
  // Cell (31, 0) holds the points with 975.5 <= x < 1007.5 (and |y| < 15.5);
  // (29, 4) and (31, -10) are the corners of a doorway and of a diagonal.
  for (const CellPos c : {CellPos{31, 0}, CellPos{29, 4}, CellPos{31, -10}}) Block(c);
  struct Case {
    const char* name;
    WorldPoint a;
    WorldPoint b;
    CellPos allowed;
    bool clear;
  };
  const Case cases[] = {
      {"open ground", {900, -40}, {960, 40}, kNone, true},
      {"beside the cell, more than half a unit off", {974.9f, -40}, {974.9f, 40}, kNone, true},
      {"beside the cell, less than half a unit off", {975.2f, -40}, {975.2f, 40}, kNone, false},
      {"through the cell", {960, 0}, {1024, 0}, kNone, false},
      {"into the allowed cell", {960, 0}, {992, 0}, {31, 0}, true},
      {"from a doorway past the wall's corner", {896, 128}, {938.9f, 88.8f}, kNone, false},
      {"on the diagonal past a corner", {960, -320}, {1056, -224}, kNone, false},
      {"a point far off the map", {960, 0}, {1.0e9f, 0}, kNone, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StraightWalkIsClear(c.a, c.b, c.allowed), c.clear) << c.name;
    EXPECT_EQ(StraightWalkIsClear(c.b, c.a, c.allowed), c.clear) << c.name << ", walked back";
  }
}

TEST_F(StraightWalk, ARoutePulledStraightKeepsOnlyTheCornersItNeeds) {
  // From the centre of (30, 0) to that of (32, 2), by (31, 0), (32, 0) and
  // (32, 1); grid cells are map cells with y + 50.
  const Path route{{30, 50}, {31, 50}, {32, 50}, {32, 51}, {32, 52}};
  const WorldPoint from = CellToWorld({30, 0});
  const WorldPoint to = CellToWorld({32, 2});
  EXPECT_EQ(PullStraight(route, from, to, {32, 2}), (Path{{30, 50}, {32, 52}})) << "in the open, straight there";
  Block({31, 1});
  EXPECT_EQ(PullStraight(route, from, to, {32, 2}), (Path{{30, 50}, {32, 50}, {32, 52}}))
      << "round the blocked cell by the corner the straight line cannot cut";
  const Path shortRoute{{30, 50}, {31, 50}};
  EXPECT_EQ(PullStraight(shortRoute, from, CellToWorld({31, 0}), kNone), shortRoute);
}

}  // namespace
