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

TEST_F(CreatureWalk, AWalkerBoxedInGivesUpAndNeverLeavesItsCell) {
  const CellPos home{30, 0};
  BoxIn(home);
  // Toward each side and each corner of its box.
  const WorldPoint goals[] = {{At({40, 0})}, {At({30, 10})}, {At({40, 10})}, {At({20, -10})}, {At({22, 3})}};
  for (const WorldPoint& goal : goals) {
    Creature cow(At(home).x, At(home).y);
    cow.speed = 0.3f;
    cow.MoveTo(goal.x, goal.y);
    const WalkLog log = Walk(cow, 20, 200);
    EXPECT_TRUE(cow.AtTarget()) << "toward (" << goal.x << ", " << goal.y << ")";
    EXPECT_EQ(cow.Cell(), home);
    EXPECT_FALSE(log.enteredBlocked);
  }
}

TEST_F(CreatureWalk, AWalkerOffTheGridStaysWhereItIs) {
  // No search can start off the path finder's grid, so no retry finds a
  // walk; the retries stop once the point has come back to the walker.
  Creature stray(At({30, -70}).x, At({30, -70}).y);
  stray.speed = 0.3f;
  stray.MoveTo(At({40, 0}).x, At({40, 0}).y);
  EXPECT_TRUE(stray.AtTarget());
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
  cow.MoveTo(NAN, 0.0f);
  EXPECT_TRUE(cow.AtTarget());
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
  const Case cases[] = {{{39, 6}, true},  {{43, 3}, true},  {{41, 4}, true},  {{38, 5}, false},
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
