// The activity machine run over many steps on a small farm: stall days and
// nights, machine milking, grazing and wandering, calves, falls, two cows
// after one trough, walks cut short, and the farmers' part.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/Sound.h"
#include "game/farm/tests/CowActivityFixture.h"
#include "platform/Audio.h"
#include "tests/kit/WavBytes.h"

namespace {

using A = Cow::Activity;

// One cow carries its state through three parts of a day, so the blocks depend on their order. The
// clock is not run from part to part but set by hand: 10:00 from the fixture, then 22, then 8.
TEST_F(CowActivityTest, InTheStallACowEatsDrinksSleepsAtNightAndGetsUpByDay) {
  const int32_t fodder = Place(BuildingType::FodderTrough, {26, -9});
  const int32_t drinking = Place(BuildingType::DrinkingTrough, {30, -9});
  const int32_t bed = Place(BuildingType::Bed, {28, -5});
  Cow &cow = AddBruna({28, -7});
  ASSERT_EQ(cow.activity, A::kToTrough) << "a cow that is not thirsty looks for food first";
  ASSERT_EQ(cow.targetItem, fodder);

  // The cow is already in kToTrough when the run starts, so the activity alone would end it at
  // step zero. The stomach condition makes it wait for the return to the trough after a meal.
  const auto day = RunUntil(
      cow, [&] { return cow.activity == A::kToTrough && cow.stomach > 0.0f; }, 2000);
  EXPECT_TRUE(InOrder(day, {A::kToTrough, A::kEating, A::kToDrinkingTrough, A::kDrinking, A::kToTrough}))
      << "it eats until thirsty, drinks, and goes back to eat";
  EXPECT_LT(world.Item(fodder)->food, 10.0f);
  EXPECT_EQ(world.Item(drinking)->inUse, 0) << "a trough is free again once the cow leaves it";

  calendar.hours = 22;
  // The trail begins with the activity the cow had before the clock was moved. InOrder skips
  // entries it is not looking for, so that leading one does no harm.
  const auto night = RunUntil(
      cow, [&] { return cow.activity == A::kLying; }, 200);
  EXPECT_TRUE(InOrder(night, {A::kToBed, A::kLying}));
  EXPECT_EQ(cow.targetItem, bed);
  EXPECT_EQ(world.Item(bed)->inUse, 1);
  EXPECT_EQ(world.Item(fodder)->inUse, 0);
  // A hundred steps of 20 seconds are about 33 minutes. Even after the longest walk to bed allowed
  // above, the clock is well short of morning.
  RunSteps(100);
  EXPECT_EQ(cow.activity, A::kLying) << "it sleeps through the night";
  EXPECT_LT(world.Item(bed)->straw, 4.0f) << "lying flattens the straw";
  EXPECT_EQ(ShownSet(cow), Cow::kSleep);

  calendar.hours = 8;
  // This has to be a copy: the step changes the cell in place, and a reference would compare the
  // new dirt and picture with themselves.
  const MapCell before = world.CellAt(cow.Cell());
  Tick();
  EXPECT_EQ(cow.activity, A::kToTrough) << "by day it gets up and looks for food";
  EXPECT_EQ(world.CellAt(cow.Cell()).dirt, before.dirt + 1.0f) << "getting up soils the stall floor";
  EXPECT_EQ(world.CellAt(cow.Cell()).picture, before.picture + 1);
  EXPECT_EQ(world.Item(bed)->inUse, 0);
}

// The test makes the floor's draw itself, seeds again, and lets the step make the same draw. An
// extra draw earlier in the step would shift the sequence and break the prediction.
TEST_F(CowActivityTest, AtAFullHourAStandingCowSoilsTheStallFloorOneTimeInThree) {
  Cow &cow = AddBruna({28, -7});
  ASSERT_EQ(cow.activity, A::kMooing) << "no trough in the stall";
  MapCell &cell = *world.MutableCell(cow.Cell());
  int32_t soiled = 0;
  for (int32_t seed = 1; seed <= 6; ++seed) {
    // Dirt adds up and moves the picture on, so both go back to clean before each seed; otherwise
    // a soiled floor would carry over into the next expectation.
    cell.picture = TerrainPicture::kCleanFloor;
    cell.dirt = 0.0f;
    // Digestion draws nothing, so the floor's draw is the step's first.
    Seed(seed, 1, 1, 1, 1);
    const bool soils = RandomRange(1, 3) == 2;
    Seed(seed, 1, 1, 1, 1);
    // 59:40 plus one step of 20 seconds is the full hour. Each seed moves the clock on by an hour,
    // from 10:00 to 16:00 over the six, so the cow stays in daytime.
    calendar.minutes = 59;
    calendar.seconds = 40;
    Tick();
    ASSERT_EQ(calendar.minutes, 0u);
    EXPECT_EQ(cell.dirt, soils ? 1.0f : 0.0f) << "seed " << seed;
    EXPECT_EQ(cell.picture, TerrainPicture::kCleanFloor + (soils ? 1 : 0)) << "seed " << seed;
    soiled += soils ? 1 : 0;
  }
  EXPECT_GT(soiled, 0);
  EXPECT_LT(soiled, 6) << "the seeds should show both outcomes";
}

// Two runs from the same seed must agree exactly, floats included. Any state that survives
// ResetFarm and affects the herd would show up as a difference.
TEST_F(CowActivityTest, ASeedReplaysAHerd) {
  const auto run = [this] {
    // ResetFarm also seeds the generator and rebuilds the grass from it, so it must come before
    // anything is placed or any cow draws a number.
    ResetFarm();
    Place(BuildingType::FodderTrough, {26, -9});
    Place(BuildingType::DrinkingTrough, {30, -9});
    Place(BuildingType::Bed, {28, -5});
    // One cow in the stall, two on the open pasture and one on the building ground, so the replay
    // covers the rules of three zones.
    for (const CellPos c : {CellPos{28, -7}, CellPos{55, 0}, CellPos{30, 9}, CellPos{60, 5}}) AddBruna(c);
    // 800 steps of 20 seconds are almost four and a half hours. From 19:00 that runs past 21:00,
    // so both evening and night behaviour are replayed.
    calendar.hours = 19;
    RunSteps(800);
    std::vector<float> state;
    for (const OwnedEntity<Cow> &cow : farm.Cows()) {
      state.insert(state.end(), {cow->x, cow->y, static_cast<float>(cow->activity), cow->stomach, cow->water});
    }
    // The next random number stands for the generator's position: two runs that end with equal
    // cows but used a different number of draws would almost surely differ here.
    state.push_back(static_cast<float>(Random()));
    return state;
  };
  const auto first = run();
  EXPECT_EQ(run(), first);
}

// Saving, loading and saving again must give identical bytes. This covers whatever Save writes,
// without listing fields; a field that Save leaves out would not be noticed here.
TEST_F(CowActivityTest, AHerdThatHasLivedSavesAndReadsBackToTheSameBytes) {
  Place(BuildingType::FodderTrough, {26, -9});
  Place(BuildingType::DrinkingTrough, {30, -9});
  Place(BuildingType::Bed, {28, -5});
  for (const CellPos c : {CellPos{28, -7}, CellPos{55, 0}, CellPos{30, 9}, CellPos{60, 5}}) AddBruna(c);
  // Age 1 and mother index 1. The cows above took indices 0 to 3 in the order of the list, so the
  // mother is the one on {55, 0}, in the next cell.
  AddBruna({56, 0}, 1, 1);  // a calf by its mother
  calendar.hours = 19;
  RunSteps(900);
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    std::vector<uint8_t> saved;
    RecordWriter w(saved);
    cow->Save(w);
    RecordReader r(saved);
    const auto loaded = Cow::Load(r);
    ASSERT_NE(loaded, nullptr);
    std::vector<uint8_t> again;
    RecordWriter w2(again);
    loaded->Save(w2);
    EXPECT_EQ(again, saved) << "cow " << cow->listIndex << " in activity " << cow->activity;
  }
}

TEST_F(CowActivityTest, AtNightAStallCowTakesAFreeBedOrLiesWhereItStands) {
  for (const bool bedTaken : {false, true}) {
    SCOPED_TRACE(bedTaken ? "every bed taken" : "a bed free");
    ResetFarm();
    const int32_t bed = Place(BuildingType::Bed, {28, -5});
    // The claim is set by hand and stands for another cow in the bed. It must be there before the
    // step in which the cow looks for a place to sleep.
    world.Item(bed)->inUse = bedTaken ? 1 : 0;
    Cow &cow = AddBruna({28, -8});
    calendar.hours = 21;
    Tick();
    EXPECT_EQ(cow.activity, bedTaken ? A::kLying : A::kToBed);
    EXPECT_EQ(cow.targetItem, bedTaken ? -1 : bed);
    EXPECT_EQ(world.Item(bed)->inUse, bedTaken ? 1 : 0) << "a bed is claimed on arrival, not before";
  }
}

TEST_F(CowActivityTest, InTheNurseryEatingUsesTheSpecialFeedAndAKnownIllnessIsTreated) {
  // Set once for both cases: ResetFarm restores accounts, world and clock, but of the parameters
  // BuildFarm writes only three others.
  gameParams.QUANT_FARMACO_SOMMINISTRATA = 0.01f;
  for (const bool known : {true, false}) {
    SCOPED_TRACE(known ? "disease known" : "disease unknown");
    ResetFarm();
    // ResetFarm replaces the accounts, so the stock is filled after it. It starts at 10, the same
    // as the food Place puts in the trough, which lets the two be compared directly below.
    accounts.stockSpecialFodder = 10.0f;
    const int32_t trough = Place(BuildingType::FeedTrough, {36, -9});
    Building &cupboard = *AsBuilding(world.Item(Place(BuildingType::MedicineCupboard, {40, -5})));
    cupboard.medicine = {5.0f, 5.0f, 5.0f};
    Cow &cow = AddBruna({38, -7});
    cow.activity = A::kLying;  // by day it gets up, leaving the floor clean
    Tick();
    EXPECT_EQ(cow.activity, A::kToTrough);
    EXPECT_EQ(world.CellAt({38, -7}).dirt, 0.0f);

    cow.SetDisease(Cow::kParasites);
    cow.monthsIll = 3;
    cow.diseaseKnown = known ? 1 : 0;
    cow.health = 50.0f;
    RunUntil(
        cow, [&] { return cow.activity == A::kEating; }, 50);
    // Read only once the cow is eating, so that food taken in the step of arrival does not count
    // towards the ten measured steps.
    const float food = world.Item(trough)->food;
    RunSteps(10);
    ASSERT_EQ(cow.activity, A::kEating);
    EXPECT_NEAR(10.0f - accounts.stockSpecialFodder, 10.0f - world.Item(trough)->food, 1e-5f)
        << "the farm's stock of special feed follows the trough";
    // Ten steps of 0.002 food per second at 20 seconds a step make 0.4.
    EXPECT_NEAR(food - world.Item(trough)->food, 10 * 0.002f * 20.0f, 1e-5f);
    // A known illness uses 10 * 0.01 * 20 = 2 units, leaving 3 of the 5 in this slot. An unknown
    // one leaves the cupboard untouched, and the cow's health does not rise.
    EXPECT_NEAR(cupboard.medicine[1], known ? 5.0f - 10 * 0.01f * 20.0f : 5.0f, 1e-5f);
    EXPECT_EQ(cow.health > 50.0f, known);
  }
}

struct MilkingCase {
  const char *name;
  bool silo;
  float stored;  // milk booked into the farm
};

TEST_F(CowActivityTest, TheMachineEmptiesTheUdderIntoASiloOrLosesTheMilkThenTheCowMoos) {
  const MilkingCase cases[] = {{"into a silo", true, 2.0f}, {"no silo: lost", false, 0.0f}};
  for (const MilkingCase &c : cases) {
    SCOPED_TRACE(c.name);
    ResetFarm();
    const int32_t machine = Place(BuildingType::MilkingMachine, {48, -9});
    // The silo stands on the building ground, away from the parlour, and starts empty. Its limit
    // of 100 from BuildFarm is far above the 2 units milked, so no milk is lost for want of room.
    const int32_t silo = c.silo ? Place(BuildingType::MilkSilo, {30, 10}, 0.0f) : -1;
    Cow &cow = AddBruna({48, -5});
    EXPECT_EQ(cow.activity, A::kMooing) << "an empty cow in the parlour waits to be taken back";
    cow.udder = 2.0f;
    // The cow chose to moo while its udder was empty. Filling the udder does not change that
    // choice by itself, so the decision is asked for again.
    cow.DecideActivity(farm);
    ASSERT_EQ(cow.activity, A::kToMilkingMachine);

    const auto trail = RunUntil(
        cow, [&] { return cow.activity == A::kMooing; }, 300);
    EXPECT_TRUE(InOrder(trail, {A::kToMilkingMachine, A::kMachineMilked, A::kMooing}));
    EXPECT_EQ(cow.udder, 0.0f);
    // The farm's account and the silo's own content must both show the 2 units. Without a silo the
    // udder empties all the same and nothing is booked.
    EXPECT_FLOAT_EQ(accounts.storedMilk, c.stored);
    if (c.silo) {
      EXPECT_FLOAT_EQ(world.Item(silo)->milk, 2.0f);
    }
    EXPECT_EQ(world.Item(machine)->inUse, 0) << "the mooing cow has left the machine";
    EXPECT_EQ(ShownSet(cow), Cow::kMoo);
  }
}

TEST_F(CowActivityTest, OnThePastureACowGrazesWandersAndMoosAllNightUntilSeven) {
  GameSound().Create(platform::AudioOutput::OpenHeadless());
  files.Write("wav/Muggito_Bruna.wav", MonoWav(std::vector<int16_t>(100, 1000)));
  Cow &cow = AddBruna({55, 0});
  ASSERT_EQ(cow.activity, A::kEating);
  const float grass = world.CellAt(cow.Cell()).grass;
  Tick();
  // One step of grazing takes 0.004 * 20 = 0.08 grass, and the picture is chosen again from what
  // is left.
  EXPECT_FLOAT_EQ(world.CellAt(cow.Cell()).grass, grass - 0.004f * 20.0f);
  EXPECT_EQ(world.CellAt(cow.Cell()).picture, World::GrassPicture(grass - 0.08f));
  EXPECT_EQ(cow.activity, A::kWandering) << "a new cow has no grazing time left";

  RunUntil(
      cow, [&] { return cow.activity == A::kEating; }, 100);
  EXPECT_GE(cow.grazeTimer, 100) << "after wandering it grazes for a while";

  for (const bool soundEffects : {false, true}) {
    SCOPED_TRACE(soundEffects ? "sound effects on" : "sound effects off");
    farm.soundEffects = soundEffects;
    // Silences a moo that may still be playing, so that IsPlaying below answers for this pass
    // alone.
    GameSound().Output()->Stop(cow.mooSound.Sound()->buffer);
    cow.activity = A::kEating;
    // 20:59:40 plus 20 seconds is 21:00:00, the step at which the grazing cow has to turn to
    // mooing.
    calendar.hours = 20;
    calendar.minutes = 59;
    calendar.seconds = 40;
    Tick();
    ASSERT_EQ(calendar.hours, 21u);
    EXPECT_EQ(cow.activity, A::kMooing);
    EXPECT_EQ(GameSound().Output()->IsPlaying(cow.mooSound.Sound()->buffer), soundEffects);
  }
  // From 21:00:00 the seconds only take the values 0, 20 and 40, so this exact time is met. It
  // comes after 1799 steps, within the limit of 2000, and the next step makes it 7:00.
  const auto lastNightStep = [] { return calendar.hours == 6 && calendar.minutes == 59 && calendar.seconds == 40; };
  const auto night = RunUntil(cow, lastNightStep, 2000);
  EXPECT_EQ(night, std::vector<uint32_t>{A::kMooing}) << "nothing but mooing until 7:00";
  Tick();
  EXPECT_NE(cow.activity, A::kMooing) << "at 7:00 it goes back to the grass";
}

TEST_F(CowActivityTest, GrazingEndsTheLastGrassAndLeavesGroundWithoutGrassAsItIs) {
  // A full bite is 0.08 at this speed. With 0.05 left the cow gets just 0.05, and the cell drops
  // to zero grass and picture 0. Ground marked kNone gives nothing and must keep both its mark and
  // its picture.
  struct Case {
    float grass;
    float stomachGain;
    float grassAfter;
    int32_t pictureAfter;
  };
  const Case cases[] = {
      {0.05f, 0.05f, 0.0f, 0},                     // less than a bite: eaten up
      {MapCell::kNone, 0.0f, MapCell::kNone, 15},  // a road cell stays a road
  };
  for (const Case &c : cases) {
    // The herd is emptied but the farm stays, so both cases use the same cell. Its grass and
    // picture are therefore written anew each time.
    tables.herd.Clear(accounts.cowCount);
    Cow &cow = AddBruna({55, 0});
    MapCell *cell = world.MutableCell(cow.Cell());
    cell->grass = c.grass;
    cell->picture = 15;
    // Grazing time is left over on purpose: the change to wandering must come from the missing
    // grass, not from the timer running out.
    cow.grazeTimer = 100;
    const float stomach = cow.stomach;
    Tick();
    EXPECT_FLOAT_EQ(cow.stomach - stomach, c.stomachGain) << "grass " << c.grass;
    EXPECT_EQ(cell->grass, c.grassAfter) << "grass " << c.grass;
    EXPECT_EQ(cell->picture, c.pictureAfter) << "grass " << c.grass;
    EXPECT_EQ(cow.activity, A::kWandering) << "grazing is over";
  }
}

TEST_F(CowActivityTest, AMooRestsOnItsLastFrameUntilItsTimerBringsTheNextOne) {
  // Playing the moo and waiting out the longest pause take some 520 steps, under three hours, so
  // from 23:00 the whole test stays within the night.
  calendar.hours = 23;
  Cow &cow = AddBruna({55, 0});
  Tick();
  ASSERT_EQ(cow.activity, A::kMooing);
  const Animation &moo = *cow.sprite.animation;
  ASSERT_EQ(moo.currentFrame, 0) << "a moo starts from its first frame";
  const int32_t timer = cow.mooTimer;
  EXPECT_GE(timer, 180);
  EXPECT_LE(timer, 420);
  RunUntil(
      cow, [&] { return moo.currentFrame == moo.frameCount - 1; }, 100);
  EXPECT_EQ(cow.mooTimer, timer) << "the timer waits while the moo plays";
  // The pause counts steps, not clock seconds: although each step is 20 seconds long, timer - 1
  // steps leave exactly 1.
  RunSteps(timer - 1);
  EXPECT_EQ(cow.mooTimer, 1);
  EXPECT_EQ(moo.currentFrame, moo.frameCount - 1) << "the picture rests on its last frame";
  Tick();
  EXPECT_GE(cow.mooTimer, 180) << "the next moo draws a new pause";
  EXPECT_EQ(cow.activity, A::kMooing);
}

// The calf's decision is tested on both sides of its limit, 0.5 and 1.0 units in the udder, and
// then the suckling itself. At most 551 steps, about three hours from 23:00, keep the mother in
// her night mooing.
TEST_F(CowActivityTest, ACalfMoosWhileItsMotherHasTooLittleMilkThenSucklesUntilFull) {
  calendar.hours = 23;  // the mother moos where she stands
  Cow &mother = AddBruna({50, 5});
  mother.status = Cow::kMother;
  Cow &calf = AddBruna({47, 5}, 2, mother.listIndex);
  ASSERT_EQ(calf.activity, A::kLying) << "a calf rests by its mother";
  calf.stomach = 1.0f;
  mother.udder = 0.5f;
  RunSteps(50);
  EXPECT_EQ(calf.activity, A::kMooing) << "half a unit of milk is not worth the walk";
  EXPECT_EQ(mother.udder, 0.5f);

  mother.udder = 1.0f;
  Tick();
  EXPECT_EQ(calf.activity, A::kToMother) << "one unit is";
  // Raised again so that the calf's full stomach ends the suckling. One unit of milk is worth
  // about the three units of food the calf still needs, so the udder could run dry first.
  mother.udder = 2.0f;
  const auto trail = RunUntil(
      calf, [&] { return calf.activity == A::kLying; }, 500);
  EXPECT_TRUE(InOrder(trail, {A::kToMother, A::kSuckling, A::kLying}));
  EXPECT_GE(calf.stomach, 4.0f) << "it stops once full, with milk left";
  EXPECT_GT(mother.udder, 0.5f);
  // The calf goes from about 1 to 4 or slightly more, a little over three units of food. That
  // costs a little over one of milk, so the udder ends just below 2 - 1 = 1.
  EXPECT_LT(mother.udder, 1.0f) << "three units of the calf's food cost the mother one of milk";
}

TEST_F(CowActivityTest, ASickCowFallsLaterGetsUpAndTheFarmerLeadingItLetsGo) {
  // At one second a step, even 20000 steps are about five and a half hours, ending near 2:30.
  // Morning cannot be what makes the cow get up.
  calendar.speed = 1;
  calendar.hours = 21;
  Cow &cow = AddBruna({28, -7});  // no beds: at night it lies where it stands
  Farmer &farmer = AddFarmer({28, -8});
  // Tick updates cows and no farmers, so when cowLed and phase are cleared below, it is the
  // falling cow that has done it.
  farmer.cowLed = cow.listIndex;
  farmer.phase = 3;
  cow.disease = Cow::kParasites;
  cow.monthsIll = 3;
  cow.health = 50.0f;

  // Empties the list first, so that exactly one event, the fall, is expected afterwards.
  events.Clear();
  RunUntil(
      cow, [&] { return cow.activity == A::kCollapsed; }, 20000);
  const std::vector<FarmEvent> told = events.Take();
  ASSERT_EQ(told.size(), 1u) << "the fall is noted for the player";
  EXPECT_EQ(told[0].kind, FarmEvent::Kind::kCollapse);
  EXPECT_EQ(told[0].name, cow.Name());
  EXPECT_EQ(farmer.cowLed, -1);
  EXPECT_EQ(farmer.phase, 0);
  EXPECT_EQ(cow.moodRising, 0);
  EXPECT_EQ(ShownSet(cow), Cow::kSleep);
  const int32_t lyingSteps = cow.collapseTimer;
  EXPECT_GE(lyingSteps, 240);
  EXPECT_LE(lyingSteps, 480);
  RunSteps(lyingSteps - 1);
  EXPECT_EQ(cow.activity, A::kCollapsed);
  Tick();
  EXPECT_NE(cow.activity, A::kCollapsed) << "it gets up when the timer runs out";
}

TEST_F(CowActivityTest, OfTwoCowsWalkingToOneTroughTheSecondSearchesAgain) {
  for (const bool secondTrough : {true, false}) {
    SCOPED_TRACE(secondTrough ? "another trough" : "the only trough");
    ResetFarm();
    const int32_t near = Place(BuildingType::FodderTrough, {26, -9});
    const int32_t far = secondTrough ? Place(BuildingType::FodderTrough, {31, -4}) : -1;
    Cow &first = AddBruna({26, -7});
    Cow &second = AddBruna({29, -9});
    ASSERT_EQ(first.targetItem, near);
    ASSERT_EQ(second.targetItem, near) << "both choose the nearest free trough";

    RunUntil(
        first, [&] { return first.activity == A::kEating; }, 50);
    // Cows are updated from the last to the first. In the step in which the first cow claims the
    // trough, the second has already had its turn, so it needs one more step to find the trough
    // taken.
    Tick();
    EXPECT_EQ(first.activity, A::kEating);
    EXPECT_EQ(world.Item(near)->inUse, 1) << "the first cow keeps the trough it claimed";
    EXPECT_EQ(second.activity, secondTrough ? A::kToTrough : A::kMooing);
    // With a single trough far is -1, which is also the target of a cow that has none, so one
    // check serves both cases.
    EXPECT_EQ(second.targetItem, far);
  }
  // A cow taken away on its way leaves another cow's claim alone.
  ResetFarm();
  const int32_t trough = Place(BuildingType::FodderTrough, {26, -9});
  Cow &walking = AddBruna({30, -5});
  ASSERT_EQ(walking.activity, A::kToTrough);
  // The claim is another cow's, as this one is still walking and a trough is claimed on arrival.
  // Being led away must not clear a claim the cow does not hold.
  world.Item(trough)->inUse = 1;
  walking.LedBy(0);
  EXPECT_EQ(world.Item(trough)->inUse, 1);
}

TEST_F(CowActivityTest, ACowWhoseTroughIsWalledOffEndsItsWalkAndDoesSomethingElse) {
  for (const bool otherTrough : {false, true}) {
    SCOPED_TRACE(otherTrough ? "another trough reachable" : "no other trough");
    ResetFarm();
    const int32_t walled = Place(BuildingType::FodderTrough, {26, -9});
    Cow &cow = AddBruna({30, -5});
    ASSERT_EQ(cow.targetItem, walled);
    // Placed only after the cow has chosen: {31, -4} is right beside the cow and would otherwise
    // have been its first choice, leaving the walled trough out of the test.
    const int32_t other = otherTrough ? Place(BuildingType::FodderTrough, {31, -4}) : -1;
    WallRound({26, -9});
    // The flag lasts for one step: Tick clears it once every cow has been updated.
    world.mapChanged = 1;
    RunUntil(
        cow, [&] { return cow.activity != A::kToTrough || cow.targetItem != walled; }, 100);
    EXPECT_EQ(cow.activity, otherTrough ? A::kToTrough : A::kMooing);
    EXPECT_EQ(cow.targetItem, other);
    EXPECT_EQ(world.Item(walled)->inUse, 0) << "it never claimed the trough it could not reach";
  }
}

TEST_F(CowActivityTest, ACowWalledInBesideItsTroughGivesUpTheWalkAndChoosesAgain) {
  // A long trough whose far end touches the cow's cell, its anchor two
  // cells off on the diagonal.
  auto item = std::make_unique<Building>(BuildingType::FodderTrough, CellPos{26, -5});
  item->food = 10.0f;
  // Place would mark the footprint at its default size. Here the size has to be set before
  // MarkFootprint, or the cells marked would not match the item.
  item->footprintWidth = 3;  // cells x 26 .. 28, y -6 .. -5
  item->footprintHeight = 2;
  item->MarkFootprint(true);
  const int32_t trough = world.AddItem(std::move(item));
  Cow &cow = AddBruna({28, -7});
  ASSERT_EQ(cow.activity, A::kToTrough);
  ASSERT_EQ(cow.targetItem, trough);
  // Being beside an item goes by its footprint, not its anchor: the cow's {28, -7} borders on {28,
  // -6}. This matters below, because a cow that has given up must not start eating merely because
  // it stands there.
  ASSERT_TRUE(cow.NextToItem()) << "it stands beside the trough's far end";
  // Walled in where it stands: the walk, planned again, finds no way at all.
  WallRound({28, -7});
  Tick();
  EXPECT_EQ(cow.activity, A::kMooing) << "no trough it can reach";
  EXPECT_EQ(world.Item(trough)->inUse, 0) << "it does not eat at the trough it gave up on";
}

struct WanderCase {
  const char *name;
  CellPos cell;            // the cow's; it walks toward +x
  void (*ahead)(CellPos);  // what the next cell is made into
  bool turns;
};

void Block(CellPos c) { world.MarkBlocked(c, 1, 1, true); }
void Bare(CellPos c) { world.MutableCell(c)->grass = MapCell::kNone; }
void Nothing(CellPos) {}

TEST_F(CowActivityTest, AWanderingCowTurnsByEightStepsWhereItMayNotGo) {
  // The fence case starts in the pasture's last column, x = 70, so the next cell is outside. The
  // last case has no grass either, as BuildFarm paints none there, yet the cow goes on: missing
  // grass turns it on the pasture but not on building ground.
  const WanderCase cases[] = {
      {"pasture, blocked", {55, 0}, Block, true},          {"pasture, no grass", {55, 0}, Bare, true},
      {"pasture, past the fence", {70, 0}, Nothing, true}, {"pasture, open grass", {55, 0}, Nothing, false},
      {"building ground, blocked", {30, 9}, Block, true},  {"building ground, bare ground", {30, 9}, Nothing, false},
  };
  // Direction 112 sets the wandering velocity along +x.
  constexpr uint8_t kTowardPlusX = 112;
  for (const WanderCase &c : cases) {
    SCOPED_TRACE(c.name);
    ResetFarm();
    const CellPos next{c.cell.x + 1, c.cell.y};
    c.ahead(next);
    Cow &cow = AddBruna(c.cell);
    cow.activity = A::kWandering;
    // Long enough that the wandering does not end by itself during the three steps.
    cow.timer = 1000;
    cow.SetDirection(kTowardPlusX);
    // SetDirection is followed by this call so that the cow's velocity matches the new heading;
    // the activity was set by hand, without the cow choosing a way.
    cow.HeadingVelocity();
    RunSteps(3);  // 18 units: past the cell's edge at 16
    EXPECT_EQ(cow.Cell() == next, !c.turns);
    // At 6 units a step the edge at 16 is first crossed in the third step, from 12 to 18. There is
    // time for a single turn, from 112 to 120.
    EXPECT_EQ(cow.direction, c.turns ? kTowardPlusX + 8 : kTowardPlusX);
    EXPECT_EQ(ShownSet(cow), Cow::kWalk);
  }
}

TEST_F(CowActivityTest, DrinkingEndsWhenItsTimeIsUpInEveryZone) {
  const std::pair<CellPos, uint32_t> cases[] = {
      {{55, 0}, A::kWandering},  // pasture
      {{30, 9}, A::kWandering},  // building ground, as on the pasture
      {{28, -7}, A::kMooing},    // stall: chooses again, finds no trough
  };
  for (const auto &[cell, after] : cases) {
    SCOPED_TRACE("cell " + std::to_string(cell.x) + ", " + std::to_string(cell.y));
    ResetFarm();
    Cow &cow = AddBruna(cell);
    cow.activity = A::kDrinking;
    // This timer runs in clock seconds: 30 leaves 10 after the first step, and the second step
    // uses it up.
    cow.drinkTimer = 30;
    const float water = cow.water;
    Tick();
    EXPECT_EQ(cow.activity, A::kDrinking);
    Tick();
    EXPECT_EQ(cow.activity, after);
    // Both steps count in full, though only 10 seconds were left for the second: 2 * 0.06 * 20 =
    // 2.4 units of water.
    EXPECT_FLOAT_EQ(cow.water, water + 2.0f * 0.06f * 20.0f);
  }
}

TEST_F(CowActivityTest, ALedCowFollowsItsFarmerAndALeaderAnomalyIsReportedOnce) {
  Cow &cow = AddBruna({55, 0});
  Farmer &farmer = AddFarmer({58, 0});
  cow.LedBy(0);
  // The link has two sides, the cow's leader and the farmer's cowLed, and both must agree for the
  // cow to follow without a report.
  farmer.cowLed = cow.listIndex;
  const float startX = cow.x;
  Tick();
  EXPECT_EQ(cow.activity, A::kLed);
  EXPECT_GT(cow.x, startX) << "a farmer three cells off is followed";
  EXPECT_EQ(cow.speed, 0.8f);
  RunSteps(30);
  const float dx = farmer.x - cow.x;
  // The limit is the square of 32, the width of a cell, so no root is needed.
  EXPECT_LE(dx * dx + (farmer.y - cow.y) * (farmer.y - cow.y), 1024.0f) << "it stops within a cell of him";
  EXPECT_TRUE(errors.reports.empty());

  // Breaks the link on the farmer's side only. Three steps must still give one report, since the
  // cow drops its leader when it notices and has nothing left to complain about.
  farmer.cowLed = -1;
  RunSteps(3);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, 2000);
  EXPECT_EQ(errors.reports[0].text, "Anomalia: Mucca segue fattore che non l'accompagna");
  EXPECT_NE(cow.activity, A::kLed) << "the cow chooses again";
  EXPECT_EQ(cow.leader, -1);
}

// No farmer exists here; the test plays his part by emptying the udder and by sending the cow to a
// place. What is checked is how the cow ends each activity by itself.
TEST_F(CowActivityTest, HandMilkingAndAPutDownWalkEndAsTheFarmerLeavesThem) {
  Cow &cow = AddBruna({55, 0});
  cow.activity = A::kHandMilked;
  cow.udder = 1.0f;
  RunSteps(5);
  EXPECT_EQ(cow.activity, A::kHandMilked) << "it stands while there is milk";
  EXPECT_EQ(ShownSet(cow), Cow::kWalk);
  EXPECT_EQ(cow.sprite.animation->currentFrame, 0) << "standing still on the first frame";
  cow.udder = 0.0f;
  Tick();
  EXPECT_EQ(cow.activity, A::kEating);

  const WorldPoint place = At({60, 0});
  cow.MoveTo(place.x, place.y);
  cow.activity = A::kToPutDownPlace;
  RunUntil(
      cow, [&] { return cow.activity != A::kToPutDownPlace; }, 100);
  // The run stops at any change of activity, so the cell shows that the walk ended by arriving and
  // was not given up on the way.
  EXPECT_EQ(cow.Cell(), (CellPos{60, 0}));
  EXPECT_EQ(cow.activity, A::kEating) << "put down on the pasture, it grazes";
}

}  // namespace
