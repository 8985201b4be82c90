// Walking: planned walks arrive, re-plan when the map changes, give up on
// points they can never come near and never end inside a blocked cell.

#include <gtest/gtest.h>

#include <cmath>

#include "game/farm/Creature.h"
#include "game/farm/tests/WorldFixture.h"

namespace {

constexpr float kCell = kWorldUnitsPerCell;

WorldPoint At(CellPos c) { return CellToWorld(c); }

// What a walk did, step by step.
struct WalkLog {
  int32_t steps = 0;
  float longestStep = 0.0f;
  bool enteredBlocked = false;
};

class CreatureWalk : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world.ResetWorld();
  }

  // Steps, clearing the map-changed flag after each step as the game does,
  // until the creature is at its target or maxSteps have passed.
  static WalkLog Walk(Creature& c, int32_t speedFactor, int32_t maxSteps) {
    WalkLog log;
    while (!c.AtTarget() && log.steps < maxSteps) {
      const float x0 = c.x, y0 = c.y;
      const CellPos cell = c.Step(speedFactor);
      world.mapChanged = 0;
      ++log.steps;
      log.longestStep = std::max(log.longestStep, std::hypot(c.x - x0, c.y - y0));
      EXPECT_EQ(cell, WorldToCell(WorldPoint{c.x, c.y})) << "Step must return the cell it ends on";
      if (world.CellAt(cell).blocked) log.enteredBlocked = true;
    }
    return log;
  }

  static void Block(CellPos c) { world.MarkBlocked(c, 1, 1, true); }
  // A wall along x = column from y0 to y1.
  static void WallAcross(int32_t column, int32_t y0, int32_t y1) {
    for (int32_t y = y0; y <= y1; ++y) Block({column, y});
  }
  // The eight cells around c.
  static void BoxIn(CellPos c) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) Block({c.x + dx, c.y + dy});
      }
    }
  }
};

TEST_F(CreatureWalk, AReachablePointIsReachedExactlyWithoutOvershooting) {
  const WorldPoint start = At({30, 0});
  Creature cow(start.x, start.y);
  cow.speed = 0.3f;
  const WorldPoint goal{At({40, 6}).x + 5.0f, At({40, 6}).y - 3.0f};
  cow.MoveTo(goal.x, goal.y);
  EXPECT_FALSE(cow.AtTarget());
  const WalkLog log = Walk(cow, 20, 1000);
  ASSERT_TRUE(cow.AtTarget()) << "no arrival after " << log.steps << " steps";
  EXPECT_EQ(cow.x, goal.x);
  EXPECT_EQ(cow.y, goal.y);
  EXPECT_EQ(cow.Cell(), (CellPos{40, 6}));
  EXPECT_LE(log.longestStep, 6.0f + 1e-3f) << "speed 0.3 at speed factor 20 is 6 world units a step";
  EXPECT_FALSE(log.enteredBlocked);
}

TEST_F(CreatureWalk, AWalkAroundAWallTakesTheGap) {
  WallAcross(35, -10, 10);
  Block({35, 11});
  // The gap is at y = 12.
  WallAcross(35, 13, 30);
  const WorldPoint start = At({30, 0});
  Creature cow(start.x, start.y);
  cow.speed = 0.3f;
  cow.MoveTo(At({40, 0}).x, At({40, 0}).y);
  world.mapChanged = 0;
  const WalkLog log = Walk(cow, 20, 2000);
  ASSERT_TRUE(cow.AtTarget());
  EXPECT_EQ(cow.Cell(), (CellPos{40, 0}));
  EXPECT_FALSE(log.enteredBlocked);
}

TEST_F(CreatureWalk, ALongSlowWalkFarOutArrivesThoughItsSidewaysPartIsTiny) {
  // Half a unit sideways over 1280 units at 0.3 a step: each step's
  // sideways part is smaller than half the float spacing at x = 2592, so it
  // is lost every time unless the step is aimed at the point afresh.
  const WorldPoint goal = At({81, -5});
  Creature cow(goal.x + 0.5f, At({81, -45}).y);
  cow.speed = 0.3f;
  cow.MoveTo(goal.x, goal.y);
  const WalkLog log = Walk(cow, 1, 5000);
  ASSERT_TRUE(cow.AtTarget()) << "still walking after " << log.steps << " steps, at (" << cow.x << ", " << cow.y << ")";
  EXPECT_FALSE(cow.GaveUp());
  EXPECT_EQ(cow.x, goal.x);
  EXPECT_EQ(cow.y, goal.y);
}

TEST_F(CreatureWalk, AWallBuiltAcrossTheWalkMakesItPlanAgain) {
  const WorldPoint start = At({30, 0});
  Creature cow(start.x, start.y);
  cow.speed = 0.3f;
  const WorldPoint goal = At({40, 0});
  cow.MoveTo(goal.x, goal.y);
  Walk(cow, 20, 5);
  ASSERT_FALSE(cow.AtTarget());
  // Straight across the walk, with a gap far to one side.
  WallAcross(35, -20, 8);
  ASSERT_TRUE(world.mapChanged);
  const WalkLog log = Walk(cow, 20, 2000);
  ASSERT_TRUE(cow.AtTarget()) << "the walk did not find its way round the new wall";
  EXPECT_EQ(cow.x, goal.x);
  EXPECT_EQ(cow.y, goal.y);
  EXPECT_FALSE(log.enteredBlocked) << "the walk went on through the new wall";
  EXPECT_GT(cow.y, -1.0f);
}

TEST_F(CreatureWalk, ABlockedTargetIsApproachedUpToTheLastFreePoint) {
  // A drinking trough's blocked cell.
  Block({40, 0});
  const WorldPoint start = At({30, 0});
  Creature cow(start.x, start.y);
  cow.speed = 0.3f;
  cow.MoveTo(At({40, 0}).x, At({40, 0}).y);
  const WalkLog log = Walk(cow, 20, 1000);
  ASSERT_TRUE(cow.AtTarget());
  EXPECT_EQ(cow.Cell(), (CellPos{39, 0})) << "the walk ends in front of the trough";
  EXPECT_FALSE(log.enteredBlocked);
}

TEST_F(CreatureWalk, AFastWalkerNeverEndsInsideABlockedTarget) {
  // 40 world units a step: from 20 units before the trough's centre the next
  // step would pass right through its cell, and the target lies within
  // reach.
  Block({40, 0});
  const float centre = At({40, 0}).x;
  Creature vehicle(centre - 20.0f - 10 * 40.0f, 0.0f);
  vehicle.speed = 2.0f;
  vehicle.MoveTo(centre, 0.0f);
  const WalkLog log = Walk(vehicle, 20, 100);
  ASSERT_TRUE(vehicle.AtTarget());
  EXPECT_FALSE(log.enteredBlocked) << "ended at x " << vehicle.x;
  EXPECT_EQ(vehicle.Cell(), (CellPos{39, 0}));
}

TEST_F(CreatureWalk, AWalkerDoesNotStepIntoACellBlockedUnderIt) {
  // A wall put right in front of the walker while the map-changed flag is
  // already cleared: the next step would end inside it.
  const WorldPoint start = At({30, 0});
  Creature cow(start.x, start.y);
  cow.speed = 1.0f;
  cow.MoveTo(At({40, 0}).x, 0.0f);
  Walk(cow, 20, 2);
  ASSERT_EQ(cow.Cell(), (CellPos{31, 0}));
  world.MarkBlocked({32, 0}, 1, 1, true);
  world.mapChanged = 0;
  const WalkLog log = Walk(cow, 20, 100);
  EXPECT_TRUE(cow.AtTarget());
  EXPECT_FALSE(log.enteredBlocked);
}

TEST_F(CreatureWalk, AWalkerInADoorwayFindsTheWayRoundTheWallCorner) {
  // The parlour's door: a wall along y = 4 with cell (28, 4) left free. The
  // straight line to the point clips the corner of wall cell (29, 4); its
  // owner plans the walk again before every step, as a farmer following a
  // cow does.
  for (int32_t x = 25; x <= 32; ++x) {
    if (x != 28) Block({x, 4});
  }
  const WorldPoint door = At({28, 4});
  Creature farmer(door.x, door.y);
  farmer.speed = 1.2f;
  const WorldPoint goal{938.9f, 88.8f};
  int32_t steps = 0;
  bool enteredBlocked = false;
  for (; steps < 100 && !(farmer.AtTarget() && steps > 0); ++steps) {
    farmer.MoveTo(goal.x, goal.y);
    world.mapChanged = 0;
    if (world.CellAt(farmer.Step(20)).blocked) enteredBlocked = true;
  }
  EXPECT_FALSE(farmer.GaveUp());
  EXPECT_EQ(farmer.x, goal.x) << "no arrival after " << steps << " steps";
  EXPECT_EQ(farmer.y, goal.y);
  EXPECT_FALSE(enteredBlocked);
}

TEST_F(CreatureWalk, AWalkPastABlockedCornerOnTheDiagonalArrives) {
  // The smoother sees this diagonal pass through the very corner of
  // (31, -10); where the map has its cells (half a unit off), it clips it.
  Block({31, -10});
  const WorldPoint start = At({30, -10});
  Creature cow(start.x, start.y);
  cow.speed = 0.3f;
  const WorldPoint goal = At({33, -7});
  cow.MoveTo(goal.x, goal.y);
  const WalkLog log = Walk(cow, 19, 5000);
  ASSERT_TRUE(cow.AtTarget()) << "still walking after " << log.steps << " steps";
  EXPECT_FALSE(cow.GaveUp());
  EXPECT_EQ(cow.x, goal.x);
  EXPECT_EQ(cow.y, goal.y);
  EXPECT_FALSE(log.enteredBlocked);
}

TEST_F(CreatureWalk, AWalkerBoxedInGivesUpOrStaysInItsCell) {
  const CellPos home{30, 0};
  BoxIn(home);
  // Toward each side and each corner of its box. The point asked for comes
  // back one cell at a time; where its last place before the walker lies in
  // the walker's own cell, the walk ends there; where it lies in a blocked
  // corner cell of the box, no walk is found at all and the walk gives up.
  struct Case {
    CellPos goal;
    bool givesUp;
  };
  const Case cases[] = {{{40, 0}, false},   {{30, 10}, false}, {{40, 10}, false},
                        {{20, -10}, false}, {{22, 3}, false},  {{32, 2}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "toward (" << c.goal.x << ", " << c.goal.y << ")");
    Creature cow(At(home).x, At(home).y);
    cow.speed = 0.3f;
    cow.MoveTo(At(c.goal).x, At(c.goal).y);
    EXPECT_EQ(cow.GaveUp(), c.givesUp);
    const WalkLog log = Walk(cow, 20, 200);
    EXPECT_TRUE(cow.AtTarget());
    EXPECT_EQ(cow.GaveUp(), c.givesUp);
    EXPECT_EQ(cow.Cell(), home);
    EXPECT_FALSE(log.enteredBlocked);
    cow.MoveTo(At(home).x + 3.0f, At(home).y);
    EXPECT_FALSE(cow.GaveUp()) << "a new walk starts afresh";
  }
}

TEST_F(CreatureWalk, AWalkerOffTheGridStaysWhereItIs) {
  // No search can start off the path finder's grid, so no retry finds a
  // walk; the retries stop once the point has come back to the walker.
  Creature stray(At({30, -70}).x, At({30, -70}).y);
  stray.speed = 0.3f;
  stray.MoveTo(At({40, 0}).x, At({40, 0}).y);
  EXPECT_TRUE(stray.AtTarget());
  EXPECT_TRUE(stray.GaveUp());
  EXPECT_EQ(stray.targetX, stray.x);
  EXPECT_EQ(stray.targetY, stray.y);
  const float x0 = stray.x, y0 = stray.y;
  stray.Step(20);
  EXPECT_EQ(stray.x, x0);
  EXPECT_EQ(stray.y, y0);
}

TEST_F(CreatureWalk, APointFarOffTheMapEndsTheRetriesAsWell) {
  Creature cow(At({30, 0}).x, At({30, 0}).y);
  cow.MoveTo(1.0e30f, -1.0e30f);
  EXPECT_TRUE(cow.AtTarget());
  EXPECT_TRUE(cow.GaveUp());
  cow.MoveTo(NAN, 0.0f);
  EXPECT_TRUE(cow.AtTarget());
  EXPECT_TRUE(cow.GaveUp());
}

TEST_F(CreatureWalk, NextToItemMeansTouchingTheFootprint) {
  auto item = std::make_unique<WorldItem>(BuildingType::HayBarn, CellPos{40, 5});
  item->footprintWidth = 3;  // cells x 40 .. 42, y 4 .. 5
  item->footprintHeight = 2;
  const int32_t index = world.AddItem(std::move(item));
  ASSERT_GE(index, 0);
  struct Case {
    CellPos cell;
    bool next;
  };
  const Case cases[] = {{{39, 6}, true},  {{43, 3}, true},  {{41, 4}, true}, {{38, 5}, false},
                        {{44, 5}, false}, {{41, 7}, false}, {{41, 2}, false}};
  for (const Case& c : cases) {
    Creature cow(At(c.cell).x, At(c.cell).y);
    cow.targetItem = index;
    EXPECT_EQ(cow.NextToItem(), c.next) << "cell (" << c.cell.x << ", " << c.cell.y << ")";
  }
  Creature none(At({41, 6}).x, At({41, 6}).y);
  EXPECT_FALSE(none.NextToItem()) << "no target item";
}

}  // namespace
