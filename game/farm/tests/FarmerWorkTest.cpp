// Farmers at work on a small farm, each task from its order or job to its
// end: food from the hay barn to a trough, straw to a bed, milk by hand to a
// freezer, a stall floor swept into the depot, and cows led into the stall.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/farm/tests/FarmerFixture.h"

namespace {

using A = Cow::Activity;
using F = Farmer;

// The whole feeding chain on numbers: the barn holds 100, he takes 30 and leaves 70; the trough
// goes from 40 to 50, so 20 of his 30 stay with him. Both orders are given by hand, and between
// them the test waits on the farmer's phase.
TEST_F(FarmerTest, FoodFromTheHayBarnFillsATroughAndWhatDoesNotFitStaysInHisArms) {
  calendar.speed = 1;
  Building &barn = PlaceStore(BuildingType::HayBarn, {30, 8}, 2, 2);
  barn.food = 100.0f;
  barn.foodCapacity = 1000.0f;
  barn.goodShare = 40.0f;
  const int32_t trough = Place(BuildingType::FodderTrough, {27, -9}, 40.0f);  // lacks 10
  Farmer &farmer = Hire({28, 4});
  ASSERT_EQ(farmer.foodCapacity, 30.0f);

  ASSERT_TRUE(farmer.GetFood());
  EXPECT_EQ(farmer.targetItem, barn.index);
  StepUntil([&] { return farmer.phase == F::kLoadingFood; }, 2000, "reaching the barn");
  EXPECT_EQ(farmer.sprite.visible, 0) << "inside the barn he is not drawn";
  // Kept before the loading ends, because he turns about at its end and the old direction is
  // needed for comparison.
  const uint8_t facing = farmer.direction;
  // Reaching the loading phase does not yet claim the barn; the first step spent in that phase
  // does. This step is the 1 added to the count below.
  Step();
  EXPECT_EQ(barn.inUse, 1) << "the barn is his while he loads";

  // StepUntil returns the steps it took, so the sum is the full loading time: 30 / 0.4 = 75, with
  // one step of slack for float rounding.
  const int32_t loading = 1 + StepUntil([&] { return farmer.phase != F::kLoadingFood; }, 200, "loading");
  EXPECT_NEAR(loading, 75, 1) << "0.4 a step for a load of 30";
  // Compared exactly on purpose: a running sum of 0.4 need not land on 30, a capped one does.
  EXPECT_EQ(farmer.foodCarried, 30.0f) << "the last load is capped at his capacity";
  EXPECT_NEAR(barn.food, 70.0f, 1e-3f);
  EXPECT_EQ(barn.inUse, 0);
  // Directions fill one byte, so 128 is half a turn and the cast keeps the sum in range: 200 + 128
  // = 328 wraps to 72.
  EXPECT_EQ(farmer.direction, static_cast<uint8_t>(facing + 128)) << "he turns about to leave";
  // The barn's good share of 40 is a percentage of the 70 left: 28 good and 42 economic.
  EXPECT_NEAR(accounts.stockGoodFodder, 28.0f, 1e-3f);
  EXPECT_NEAR(accounts.stockEconomicFodder, 42.0f, 1e-3f);
  EXPECT_EQ(ShownSet(farmer), F::kCarrying);

  ASSERT_TRUE(farmer.DropFood());
  EXPECT_EQ(farmer.targetItem, trough);
  StepUntil([&] { return farmer.phase == F::kIdle; }, 3000, "reaching the trough");
  EXPECT_EQ(world.Item(trough)->food, 50.0f) << "the trough is filled";
  EXPECT_EQ(farmer.foodCarried, 20.0f) << "and he keeps the rest";
  EXPECT_EQ(AsBuilding(world.Item(trough))->goodShare, 40.0f) << "the trough takes the barn's share of good food";
  Step();
  EXPECT_EQ(ShownSet(farmer), F::kCarrying);
}

// Troughs are compared in the order they were placed, so the order of these lines is part of the
// test. A later trough replaces the choice only if it is over 5 % emptier: 39 is not below 38, 20
// is, and 19.5 is not below 19. Picking the plain minimum would choose the last one instead.
TEST_F(FarmerTest, DropFoodPicksTheLastTroughClearlyEmptierThanTheOnesBefore) {
  // 40, then 39 (not 5 % below 40), then 20, then 19.5 (not 5 % below 20).
  Place(BuildingType::FodderTrough, {26, -9}, 40.0f);
  Place(BuildingType::FodderTrough, {27, -9}, 39.0f);
  const int32_t chosen = Place(BuildingType::FodderTrough, {28, -9}, 20.0f);
  Place(BuildingType::FodderTrough, {29, -9}, 19.5f);
  Farmer &farmer = Hire({28, 0});
  // Put straight into his arms, so that no barn is needed.
  farmer.foodCarried = 10.0f;
  ASSERT_TRUE(farmer.DropFood());
  EXPECT_EQ(farmer.targetItem, chosen);

  // A trough holds 50, so each now lacks just 1. The loop needs no check of the type because the
  // items placed here are troughs. A fresh farmer takes the second order since the first is
  // already on his way and could not show that a refusal leaves him idle.
  for (int32_t i = 0; i < world.ItemCount(); ++i) world.Item(i)->food = 49.0f;
  Farmer &other = Hire({28, 1});
  EXPECT_EQ(other.DropFood().refusal, OrderRefusal::kTroughsFull) << "no trough lacks enough to be worth the walk";
  EXPECT_EQ(other.phase, F::kIdle);
}

// Each case builds its own farm, hires one farmer and gives one order. A refusal must name the
// right reason and must not have begun a walk.
TEST_F(FarmerTest, AnOrderWithNothingToDoSaysWhyAndLeavesTheFarmerWhereHeIs) {
  // Blocks the eight cells round c and leaves c itself alone: for (27, -9) that is x 26..28 and y
  // -10..-8 without the middle.
  const auto wallOff = [](CellPos c) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) world.MarkBlocked({c.x + dx, c.y + dy}, 1, 1, true);
      }
    }
  };
  // farmHas runs after the reset and before the hiring; order then runs on the new farmer. Setting
  // up inside the table would not do, as ResetFarm would clear it again.
  const struct {
    const char *what;
    std::function<void()> farmHas;
    std::function<OrderOutcome(Farmer &)> order;
    OrderRefusal why;
  } cases[] = {
      {"food without a hay barn", [] {}, [](Farmer &f) { return f.GetFood(); }, OrderRefusal::kNoHayBarn},
      {"food from an empty barn",
       [] {
         // No food is put in, so the barn exists but has nothing to give, which has to be told
         // apart from having no barn.
         PlaceStore(BuildingType::HayBarn, {30, 8}, 2, 2);
       },
       [](Farmer &f) { return f.GetFood(); }, OrderRefusal::kHayBarnEmpty},
      {"food for an empty trough walled off",
       [&] {
         // At 0 the trough surely wants food, so the refusal can come from the walls and not from
         // a full trough.
         Place(BuildingType::FodderTrough, {27, -9}, 0.0f);
         wallOff({27, -9});
       },
       [](Farmer &f) { return f.DropFood(); }, OrderRefusal::kOutOfReach},
      {"straw without a straw stack", [] {}, [](Farmer &f) { return f.GetStraw(); }, OrderRefusal::kNoStrawStack},
      {"straw for a full bed",
       [] {
         // A bed holds 12, so this one lacks nothing.
         world.Item(Place(BuildingType::Bed, {28, -6}))->straw = 12.0f;
       },
       [](Farmer &f) { return f.DropStraw(); }, OrderRefusal::kBedsFull},
      {"milk into a full freezer",
       [] {
         world.Item(Place(BuildingType::Freezer, {50, 5}))->milk = 150.0f;
       },
       [&](Farmer &f) { return f.DropMilk(farm); }, OrderRefusal::kFreezersFull},
      {"cleaning without a depot", [] {}, [&](Farmer &f) { return f.Clean(farm); }, OrderRefusal::kNoDepot},
      {"cleaning a clean stall",
       [] {
         // With room in the depot, the clean floor is what remains as the reason to refuse.
         PlaceStore(BuildingType::FertilizerDepot, {34, 10}, 1, 1).manureCapacity = 100.0f;
       },
       [&](Farmer &f) { return f.Clean(farm); }, OrderRefusal::kNothingToClean},
      {"cleaning into a full depot",
       [] {
         // No capacity is set here, which counts as full even without manure. The floor is as
         // clean as in the case before, so the depot has to be judged ahead of the dirt for this
         // reason to come out.
         PlaceStore(BuildingType::FertilizerDepot, {34, 10}, 1, 1);
       },
       [&](Farmer &f) { return f.Clean(farm); }, OrderRefusal::kDepotFull},
  };
  for (const auto &c : cases) {
    ResetFarm();
    c.farmHas();
    Farmer &farmer = Hire({28, 0});
    // A farmer at rest has his own position as his target. Comparing the target with the place he
    // was hired at shows that a refused order has not set him a new one.
    const float x = farmer.x, y = farmer.y;
    EXPECT_EQ(c.order(farmer).refusal, c.why) << c.what;
    EXPECT_EQ(farmer.phase, F::kIdle) << c.what;
    EXPECT_EQ(farmer.targetX, x) << c.what;
    EXPECT_EQ(farmer.targetY, y) << c.what;
  }
}

// One load of 36 leaves 64 of 100 in the stack. The bed lacks 12 - 4 = 8, so he keeps 36 - 8 = 28.
TEST_F(FarmerTest, StrawFromTheStackReachesABedAndLeavesTheStock) {
  Building &stack = PlaceStore(BuildingType::StrawStack, {33, 8}, 1, 1);
  stack.straw = 100.0f;
  stack.strawCapacity = 400.0f;
  // Set to match the straw in the stack, so that stock and stack start equal and must both stand
  // at 64 after the load.
  accounts.stockStraw = 100.0f;
  const int32_t bed = Place(BuildingType::Bed, {28, -6});  // holds 4 of 12
  Farmer &farmer = Hire({28, 4});

  ASSERT_TRUE(farmer.GetStraw());
  StepUntil([&] { return farmer.phase == F::kLoadingStraw; }, 500, "reaching the stack");
  StepUntil([&] { return farmer.phase != F::kLoadingStraw; }, 500, "loading");
  EXPECT_EQ(farmer.strawCarried, 36.0f);
  EXPECT_NEAR(stack.straw, 64.0f, 1e-3f);
  EXPECT_NEAR(accounts.stockStraw, 64.0f, 1e-3f);

  ASSERT_TRUE(farmer.DropStraw());
  StepUntil([&] { return farmer.phase == F::kIdle; }, 500, "reaching the bed");
  EXPECT_EQ(world.Item(bed)->straw, 12.0f);
  EXPECT_EQ(farmer.strawCarried, 28.0f);
}

// A path planned to the far corner cannot succeed: its neighbours are blocked or are the stack's
// own cells. The stack still has free cells along x 32 and y 9, and the farmer has to find one of
// those instead of giving up.
TEST_F(FarmerTest, AStackWhoseFarCornerIsWalledInIsReachedFromItsOpenSide) {
  // A 2 x 2 stack at (33, 8) covers x 33..34, y 7..8. Its far corner (34, 7)
  // has a wall above it and a fence and a building's wall beyond it, on whose
  // other side the farmer stands: the way round goes by the fence's end.
  Building &stack = PlaceStore(BuildingType::StrawStack, {33, 8}, 2, 2);
  stack.straw = 100.0f;
  stack.strawCapacity = 400.0f;
  accounts.stockStraw = 100.0f;
  // Blocks (33, 6) and (34, 6), the cells right above the stack.
  world.MarkBlocked({33, 6}, 2, 1, true);
  // A barrier two cells thick, x 35..36 and y 3..9, between the farmer at x 37 and the stack.
  for (int32_t y = 3; y <= 9; ++y) world.MarkBlocked({35, y}, 2, 1, true);
  Farmer &farmer = Hire({37, 7});

  ASSERT_TRUE(farmer.GetStraw());
  StepUntil([&] { return farmer.phase == F::kLoadingStraw; }, 800, "reaching the stack from its open side");
  // The phase alone would not show where he stopped; loading has to start from a cell beside the
  // stack.
  EXPECT_TRUE(farmer.NextToItem());
  StepUntil([&] { return farmer.phase != F::kLoadingStraw; }, 500, "loading");
  EXPECT_EQ(farmer.strawCarried, 36.0f);
}

// No order is given here. With the job set, the farmer himself picks the cow, milks it and goes on
// to the freezer.
TEST_F(FarmerTest, AMilkingFarmerMilksACowByHandAndPoursTheMilkIntoAFreezer) {
  Cow &cow = AddBruna({55, 0});
  cow.udder = 10.0f;
  const int32_t freezer = Place(BuildingType::Freezer, {50, 5});
  Farmer &farmer = Hire({58, 2});
  farmer.job = farmer.assignedJob = F::kHandMilking;

  StepUntil([&] { return farmer.phase == F::kMilkingCow; }, 200, "reaching the cow");
  EXPECT_EQ(cow.activity, A::kHandMilked);
  // The cow points back to its farmer by his place in the list, and -1 means nobody. A link left
  // behind after the milking would keep the cow tied to him.
  EXPECT_EQ(cow.leader, farmer.listIndex);
  EXPECT_EQ(ShownSet(farmer), F::kMilking);
  // The value of the milk is taken over from the cow when milking starts, and it is what the
  // accounts use once the milk is poured.
  EXPECT_EQ(farmer.milkCarriedValue, cow.milkValue);

  StepUntil([&] { return farmer.phase != F::kMilkingCow; }, 200, "milking");
  EXPECT_NEAR(farmer.milkCarried, 10.0f, 1e-3f);
  EXPECT_EQ(cow.udder, 0.0f);
  EXPECT_NE(cow.activity, A::kHandMilked) << "the cow chooses what to do next";
  EXPECT_EQ(cow.leader, -1);

  // Waits for milk in the freezer, not for a phase, since a farmer with a job goes from one task
  // to the next on his own.
  StepUntil([&] { return world.Item(freezer)->milk > 0.0f; }, 300, "reaching the freezer");
  EXPECT_NEAR(world.Item(freezer)->milk, 10.0f, 1e-3f);
  EXPECT_EQ(farmer.milkCarried, 0.0f);
  EXPECT_NEAR(accounts.storedMilk, 10.0f, 1e-3f);
  // Amount times value, not the bare value: 10 units of milk count 10 times the cow's milkValue.
  EXPECT_NEAR(accounts.storedMilkEffectiveValue, 10.0f * cow.milkValue, 1e-3f);
}

// The milk moved is the smaller of udder and bucket. An udder of 10 with a bucket of 4 gives 4 and
// leaves 6; an udder of 3 with a bucket of 40 gives 3 and leaves none. Either way both sides of
// the link between farmer and cow must be undone.
TEST_F(FarmerTest, HandMilkingEndsWhenTheUdderIsEmptyOrTheBucketFull) {
  struct Case {
    float udder;
    float bucket;
    float carried;
    float udderLeft;
  };
  for (const Case c : {Case{10.0f, 4.0f, 4.0f, 6.0f}, Case{3.0f, 40.0f, 3.0f, 0.0f}}) {
    ResetFarm();
    Cow &cow = AddBruna({55, 0});
    cow.udder = c.udder;
    Farmer &farmer = Hire({56, 0});
    farmer.milkCapacity = c.bucket;
    ASSERT_TRUE(farmer.GetMilk(farm));
    StepUntil([&] { return farmer.phase == F::kMilkingCow; }, 100, "reaching the cow");
    StepUntil([&] { return farmer.phase == F::kIdle; }, 200, "milking");
    EXPECT_NEAR(farmer.milkCarried, c.carried, 1e-3f) << "udder " << c.udder;
    EXPECT_NEAR(cow.udder, c.udderLeft, 1e-3f) << "udder " << c.udder;
    EXPECT_EQ(farmer.cowMilked, -1);
    EXPECT_NE(cow.activity, A::kHandMilked) << "udder " << c.udder << ": the cow chooses a new activity";
    EXPECT_EQ(cow.leader, -1);
    // The full bucket is shown in both cases, so also for 3 in a bucket of 40: it stands for
    // carrying milk, not for a bucket filled to the brim.
    EXPECT_EQ(ShownSet(farmer), F::kFullBucket);
  }
}

// Two runs per level pin down which entry of the table is read. With only his own chance at 100,
// reading another entry would leave the cow healthy; with only his own at 0, it would make the cow
// ill.
TEST_F(FarmerTest, HandMilkingRisksTheUdderDiseaseOfTheFarmersMilkingLevel) {
  for (int32_t level = 0; level <= 3; ++level) {
    for (const bool sure : {true, false}) {
      ResetFarm();
      // Only the chance of his level is sure, or only that one is nil.
      for (float &chance : gameParams.PROB_MALATTIA_MAMMELLE) chance = sure ? 0.0f : 100.0f;
      // Has to come after the loop, which overwrites the whole table. The chances are percentages,
      // so 100 and 0 take the luck out of the result.
      gameParams.PROB_MALATTIA_MAMMELLE[static_cast<size_t>(level)] = sure ? 100.0f : 0.0f;
      Cow &cow = AddBruna({55, 0});
      cow.udder = 3.0f;
      Farmer &farmer = Hire({56, 0});
      // The value of the skill bar, 0 to 3 here, serves directly as the index into the chances.
      farmer.skillBars[F::kMilkingSkill].value = level;
      ASSERT_TRUE(farmer.GetMilk(farm));
      StepUntil([&] { return farmer.phase == F::kMilkingCow; }, 100, "reaching the cow");
      StepUntil([&] { return farmer.phase == F::kIdle; }, 200, "milking");
      EXPECT_EQ(cow.disease, sure ? Cow::kUdderDisease : Cow::kHealthy) << "level " << level;
    }
  }
}

// The depot is capped at 10, and what ends the work is going over it, not reaching it: 9.5 + 0.5 =
// 10 lets him go on, while 9.75 + 0.5 = 10.25 is cut to 10 and stops him.
TEST_F(FarmerTest, SweepingStopsWhenTheDepotWouldOverflowAndNotWhenItIsJustFilled) {
  const struct Case {
    const char *name;
    float manure;  // in the depot of 10 before the sweep of 0.5
    float manureAfter;
    bool sweeping;  // after the step
  } cases[] = {
      {"room for the sweep", 9.0f, 9.5f, true},
      {"the sweep fills it exactly", 9.5f, 10.0f, true},
      {"the sweep overflows it", 9.75f, 10.0f, false},
  };
  for (const Case &c : cases) {
    ResetFarm();
    Building &depot = PlaceStore(BuildingType::FertilizerDepot, {34, 10}, 1, 1);
    depot.manureCapacity = 10.0f;
    depot.manure = c.manure;
    Farmer &farmer = Hire({28, -7});
    // The cell under his feet, since that is the one he sweeps.
    MapCell &cell = *world.MutableCell(farmer.Cell());
    cell.dirt = 2.0f;
    // Dividing by the speed factor cancels it out of the step, so that one step sweeps 0.5 at
    // whatever speed the calendar runs.
    farmer.cleaningSpeed = 0.5f / calendar.SpeedFactor();
    // Setting the phase by hand skips order and walk, so the single step that follows is exactly
    // one sweep.
    farmer.phase = F::kCleaning;
    Step();
    EXPECT_FLOAT_EQ(depot.manure, c.manureAfter) << c.name;
    EXPECT_FLOAT_EQ(cell.dirt, 1.5f) << c.name << ": the last sweep still cleans";
    // The picture moves in whole steps while dirt is a fraction: 1.5 still shows as 2. It was not
    // set beforehand, so the sweep itself must bring it up to date.
    EXPECT_EQ(cell.picture, TerrainPicture::kCleanFloor + 2) << c.name;
    EXPECT_EQ(farmer.phase == F::kCleaning, c.sweeping) << c.name;
  }
}

// Both farmers start from the same cell, so nothing but the first one's claim can send the second
// elsewhere. The orders must be given in this sequence, as the claim is the first farmer's target
// cell.
TEST_F(FarmerTest, AStallFloorIsSweptIntoTheDepotAndTwoFarmersTakeDifferentCells) {
  Building &depot = PlaceStore(BuildingType::FertilizerDepot, {34, 10}, 1, 1);
  depot.manureCapacity = 100.0f;
  for (const CellPos c : {CellPos{28, -7}, CellPos{29, -7}}) {
    MapCell &cell = *world.MutableCell(c);
    cell.dirt = 2.0f;
    cell.picture = TerrainPicture::kCleanFloor + 2;
  }
  Farmer &first = Hire({28, 0});
  Farmer &second = Hire({28, 0});
  ASSERT_TRUE(first.Clean(farm));
  ASSERT_TRUE(second.Clean(farm));
  EXPECT_NE((CellPos{first.targetCellX, first.targetCellY}), (CellPos{second.targetCellX, second.targetCellY}))
      << "a cell another farmer heads for is skipped";

  StepUntil([&] { return first.phase == F::kCleaning; }, 200, "reaching the dirt");
  Step();
  EXPECT_EQ(ShownSet(first), F::kBroom);
  StepUntil([&] { return first.phase == F::kIdle && second.phase == F::kIdle; }, 200, "sweeping");
  for (const CellPos c : {CellPos{28, -7}, CellPos{29, -7}}) {
    EXPECT_EQ(world.CellAt(c).dirt, 0.0f);
    EXPECT_EQ(world.CellAt(c).picture, TerrainPicture::kCleanFloor);
  }
  // Two cells with 2 dirt each give 4. The depot is credited with a whole sweep even when less
  // dirt is left on the cell, hence a range and not an exact sum.
  EXPECT_GE(depot.manure, 4.0f);
  EXPECT_LE(depot.manure, 4.0f + 2.0f * first.cleaningSpeed * 20.0f) << "at most one sweep too many per cell";

  // Both cells are clean by now, so new dirt is needed to give him something to sweep.
  world.MutableCell({28, -7})->dirt = 1.0f;
  depot.manure = depot.manureCapacity;
  EXPECT_EQ(first.Clean(farm).refusal, OrderRefusal::kDepotFull) << "a full depot takes no more";
}

// The farmer is given a job and no order. He has to find the cow outside, lead it and let go
// inside the stall, after which the cow decides for itself.
TEST_F(FarmerTest, AStablingFarmerLeadsACowFromThePastureIntoTheStallAndLetsItGoThere) {
  // Gives the cow something to head for once it is let go; the end of the wait below depends on
  // it.
  const int32_t trough = Place(BuildingType::FodderTrough, {26, -9});
  Cow &cow = AddBruna({45, 5});
  Farmer &farmer = Hire({30, 3});
  farmer.job = farmer.assignedJob = F::kStabling;

  StepUntil([&] { return cow.activity == A::kLed; }, 300, "fetching the cow");
  EXPECT_EQ(farmer.cowLed, cow.listIndex);
  EXPECT_EQ(cow.leader, farmer.listIndex);
  std::vector<uint32_t> trail = {cow.activity};
  StepUntil(
      [&] {
        if (cow.activity != trail.back()) trail.push_back(cow.activity);
        return cow.activity == A::kToTrough || cow.activity == A::kEating;
      },
      1000, "leading it to the stall");
  // Checked at the moment the cow has its own aim again, so it shows where the farmer released it.
  EXPECT_EQ(world.ZoneAt(cow.Cell()), Zone::Stall);
  EXPECT_EQ(cow.targetItem, trough) << "let go in the stall, it looks for a trough";
  EXPECT_EQ(cow.leader, -1);
  EXPECT_EQ(farmer.cowLed, -1);
  EXPECT_TRUE(errors.reports.empty());
}

// The job has two trips, in with a full udder and out with an empty one, and between them the cow
// stands at the machine without a leader.
TEST_F(FarmerTest, TheParlourServiceBringsAFullCowToTheMachineAndTakesItBackEmpty) {
  Place(BuildingType::MilkingMachine, {48, -7});
  Cow &cow = AddBruna({55, 0});
  cow.udder = 5.0f;
  Farmer &farmer = Hire({50, 2});
  farmer.job = farmer.assignedJob = F::kParlourService;

  StepUntil([&] { return cow.activity == A::kMachineMilked; }, 1000, "the cow at the machine");
  EXPECT_EQ(farmer.cowLed, -1) << "he let it go in the parlour";
  // The activity alone would not tell the two trips apart; the empty udder marks the second.
  StepUntil([&] { return cow.activity == A::kLed && cow.udder <= 0.0f; }, 1000, "fetching the empty cow");
  StepUntil([&] { return cow.activity != A::kLed; }, 1000, "leading it out");
  // Once released, the cow still walks the last bit to the spot where it was put down, so its zone
  // is looked at after that walk.
  StepUntil([&] { return cow.activity != A::kToPutDownPlace; }, 200, "walking to where he let it go");
  EXPECT_EQ(world.ZoneAt(cow.Cell()), Zone::Property) << "back on the pasture";
  EXPECT_EQ(cow.leader, -1);
  EXPECT_TRUE(errors.reports.empty());
}

// Having a cow as cowToFetch reserves it. The second order must fail before it changes anything,
// his walking target included.
TEST_F(FarmerTest, AFarmerAskedToFetchACowAnotherFarmerFetchesDoesNothing) {
  Cow &cow = AddBruna({55, 0});
  Farmer &first = Hire({50, 0});
  Farmer &second = Hire({60, 0});
  ASSERT_TRUE(first.GetCow(farm, cow.listIndex));
  EXPECT_EQ(first.cowToFetch, cow.listIndex);
  const float targetX = second.targetX;
  EXPECT_FALSE(second.GetCow(farm, cow.listIndex));
  EXPECT_EQ(second.cowToFetch, -1);
  EXPECT_EQ(second.phase, F::kIdle);
  EXPECT_EQ(second.targetX, targetX);
}

// Covers both ways a walk can fail, each for leading and for milking. In all four he has to drop
// his claim on the cow, or no other farmer could take it.
TEST_F(FarmerTest, AFarmerWhoCannotGetToHisCowGivesUpAndIsFreeAgain) {
  struct Case {
    const char *name;
    bool toMilk;
    // Walled in where he stands, his walk, planned again, finds no way at
    // all; with the cow walled in, it ends as near the cow as he can get.
    bool farmerWalledIn;
  };
  const Case cases[] = {{"he is walled in on his way to lead it", false, true},
                        {"he is walled in on his way to milk it", true, true},
                        {"the cow he would lead is walled in", false, false},
                        {"the cow he would milk is walled in", true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ResetFarm();
    // Two cells off on the diagonal, lying still.
    Cow &cow = AddBruna({57, 2});
    cow.udder = 5.0f;
    Farmer &farmer = Hire({55, 0});
    ASSERT_TRUE(c.toMilk ? farmer.GetMilk(farm) : farmer.GetCow(farm, cow.listIndex));
    // A lying cow stays where it is, so the walls close round the right cell. It also serves as a
    // check at the end: had he got to the cow, it would no longer be lying.
    cow.activity = A::kLying;
    // Built after the order was accepted, so that the walk fails and not the order.
    WallRound(c.farmerWalledIn ? CellPos{55, 0} : CellPos{57, 2});
    // Waits for any phase but walking, so that starting to milk or lead after all would end the
    // wait too and fail the next line.
    StepUntil([&] { return farmer.phase != F::kWalking; }, 50, "back to his idle phase");
    EXPECT_EQ(farmer.phase, F::kIdle);
    EXPECT_EQ(farmer.cowToFetch, -1) << "the cow is free for others";
    EXPECT_EQ(farmer.cowToMilk, -1);
    EXPECT_EQ(cow.activity, A::kLying);
  }
}

// One step from idle is enough for the choice, so each case looks at what he has set out to do and
// not at the work done. A job with nothing to do turns into a stroll, in zones that depend on the
// job.
TEST_F(FarmerTest, AnIdleFarmerTakesUpTheWorkOfHisJob) {
  struct Case {
    const char *what;
    int32_t job;
    std::function<void()> setUp;
    std::function<void(const Farmer &)> check;
  };
  const auto strollsIn = [](std::vector<Zone> zones) {
    // The zones are copied into the returned check because it runs long after strollsIn has
    // returned; a reference would dangle. The two makers below copy their argument for the same
    // reason.
    return [zones](const Farmer &f) {
      EXPECT_EQ(f.phase, Farmer::kStrolling);
      // The zone of his target cell counts, as after one step he is still near the place he was
      // hired at.
      const Zone z = world.ZoneAt({f.targetCellX, f.targetCellY});
      EXPECT_NE(std::find(zones.begin(), zones.end(), z), zones.end()) << "zone " << static_cast<int>(z);
    };
  };
  const auto fetches = [](int32_t cow) {
    return [cow](const Farmer &f) {
      EXPECT_EQ(f.phase, Farmer::kWalking);
      EXPECT_EQ(f.cowToFetch, cow);
    };
  };
  const auto headsFor = [](BuildingType type) {
    return [type](const Farmer &f) {
      EXPECT_EQ(f.phase, Farmer::kWalking);
      // Guards the next line, which reads through the pointer. A failure here leaves just this
      // check, and the loop goes on with the next case.
      ASSERT_NE(world.Item(f.targetItem), nullptr);
      EXPECT_EQ(world.Item(f.targetItem)->type, type);
    };
  };
  const auto dirtyStall = [] { world.MutableCell({28, -7})->dirt = 2.0f; };
  // The capacity is needed: a depot without one counts as full, and cleaning would be refused.
  const auto depot = [this] { PlaceStore(BuildingType::FertilizerDepot, {34, 10}, 1, 1).manureCapacity = 100.0f; };
  // Holds some food, since an empty barn would be refused and he would not set out for it.
  const auto barn = [this] {
    Building &b = PlaceStore(BuildingType::HayBarn, {30, 8}, 1, 1);
    b.food = 50.0f;
    b.foodCapacity = 1000.0f;
  };
  const Case cases[] = {
      {"free", F::kFree, [] {},
       strollsIn({Zone::Property, Zone::Stall, Zone::Nursery, Zone::Parlour, Zone::BuildingGround})},
      {"milking", F::kHandMilking,
       [this] {
         // First cow on a fresh farm, so its list index is 0, which is what the check compares
         // with.
         AddBruna({55, 0}).udder = 5.0f;
       },
       [](const Farmer &f) { EXPECT_EQ(f.cowToMilk, 0); }},
      {"milking, no cow", F::kHandMilking, [] {}, strollsIn({Zone::Property, Zone::Stall})},
      {"parlour service", F::kParlourService,
       [this] {
         AddBruna({55, 0}).udder = 5.0f;
       },
       fetches(0)},
      {"cleaning", F::kCleaningJob, [&] { depot(), dirtyStall(); },
       [](const Farmer &f) {
         EXPECT_EQ((CellPos{f.targetCellX, f.targetCellY}), (CellPos{28, -7}));
       }},
      {"cleaning, clean floors", F::kCleaningJob, depot, strollsIn({Zone::Stall, Zone::Nursery})},
      {"feeding", F::kFeeding, barn, headsFor(BuildingType::HayBarn)},
      {"feeding, no barn", F::kFeeding, [] {}, strollsIn({Zone::Property})},
      {"bedding", F::kBedding,
       [this] {
         // No straw is put into the stack by this case; he is expected to head for it all the
         // same.
         PlaceStore(BuildingType::StrawStack, {33, 8}, 1, 1);
       },
       headsFor(BuildingType::StrawStack)},
      {"stabling", F::kStabling,
       [this] {
         AddBruna({55, 0});
       },
       fetches(0)},
      {"pasturing", F::kPasturing,
       [this] {
         // Standing in the stall, on the cell the cleaning cases use, so there is a cow to bring
         // out.
         AddBruna({28, -7});
       },
       fetches(0)},
      {"pasturing, all out", F::kPasturing,
       [this] {
         // The same spot as in the stabling case, but outside is where pasturing wants the cow, so
         // nothing is left to fetch.
         AddBruna({55, 0});
       },
       strollsIn({Zone::Stall, Zone::Nursery})},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Comes first in each round, so that the buildings, dirt and cows of one case do not give work
    // to the next farmer.
    ResetFarm();
    c.setUp();
    Farmer &farmer = Hire({40, 2});
    farmer.job = farmer.assignedJob = c.job;
    Step();
    c.check(farmer);
  }
}

// The same call has two meanings, decided by whether a cow is drawn at the screen point: milk that
// cow, or walk to the world point.
TEST_F(FarmerTest, SentToAPointTheFarmerMilksTheCowShownThereOrWalksWithTheCowHeLeads) {
  Cow &shown = AddBruna({55, 0});
  Cow &led = AddBruna({60, 0});
  Farmer &farmer = Hire({60, 1});
  // Both halves of the link are set by hand: the cow gets 0, the list index of the one farmer
  // hired, and he gets the cow's index.
  led.LedBy(0);
  farmer.cowLed = led.listIndex;
  Step();

  const WorldPoint empty = At({45, 10});
  // A screen point far outside the picture, so that no cow can be hit and the world point decides.
  farmer.MoveToPoint(farm, -1000, -1000, empty);
  EXPECT_EQ(farmer.phase, F::kWalking);
  EXPECT_EQ(farmer.targetX, empty.x);
  EXPECT_EQ(farmer.cowLed, led.listIndex) << "the cow he leads comes along";

  const Rect r = shown.sprite.screenRect;
  // The middle of the cow's rectangle is sure to hit it. He cannot milk while leading, so the
  // other cow must be released, on its side of the link as well as on his.
  farmer.MoveToPoint(farm, (r.left + r.right) / 2, (r.top + r.bottom) / 2, At({55, 0}));
  EXPECT_EQ(farmer.cowToMilk, shown.listIndex);
  EXPECT_EQ(farmer.cowLed, -1) << "he lets go of the cow he led to milk another";
  EXPECT_NE(led.activity, A::kLed);
  EXPECT_EQ(led.leader, -1);
}

}  // namespace
