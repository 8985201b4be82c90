// A bovine's hours and months: digestion into milk, mood, ageing, pregnancy
// and birth, illness and medicine, death, foster mothers, the herd list and
// the information panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/TextTable.h"
#include "game/farm/Building.h"
#include "game/farm/ItemReferences.h"
#include "game/farm/tests/CowFixture.h"
#include "tests/kit/Utf16Bytes.h"

namespace {

// Puts a cow into a chosen state, runs one of its updates (hourly, monthly or per step) and checks
// the numbers that come out. SetUp gives the shared gameParams and calendar round values so that
// the expectations can be worked by hand, and TearDown puts the calendar and the texts back. Cows
// made through Add join the farm's herd, where mother, cowLed and similar fields refer to them by
// index, so the order of adding matters. Cows from Bruna or Cow::Create stay with the test,
// outside the herd. The later tests remove cows and items and check that those indices follow.
class CowLifeTest : public CowTestBase {
 protected:
  void SetUp() override {
    CowTestBase::SetUp();
    // Two units of digested food make one of milk at full mood, and one unit of food takes two of
    // water to digest.
    gameParams.UNITA_CIBO_PER_UNITA_LATTE = 2.0f;
    gameParams.waterPerFood = 2.0f;
    gameParams.MAX_LATTE_MUCCA_CONTIENE = 100.0f;
    gameParams.VAR_UMORE_MUCCHE_GIORNO = 0.01f;
    gameParams.VAR_UMORE_MUCCHE_NOTTE = 0.02f;
    calendar.speed = 1;
  }
  void TearDown() override {
    ResetCalendar();
    TextTable::Reset();
    CowTestBase::TearDown();
  }

  // The age is in months and the mother is a herd index, with -1 for none. A cow added at 24
  // months or more starts in its first pregnant month, bull or no bull, so tests that need another
  // status set it afterwards.
  Cow *Add(int32_t breed, uint32_t age, bool isMale = false, int32_t mother = -1) {
    Cow *cow = AddCow(farm, breed, age, 0, isMale, mother, 1000.0f, 40.0f);
    EXPECT_NE(cow, nullptr);
    return cow;
  }
  Cow *AddBull() { return Add(0, 30, true); }
  Farmer *AddFarmer() {
    // The new farmer sits at the end of the list, so its index is the grown count less one.
    tables.farmers.Append(accounts.farmerCount, std::make_unique<Farmer>(900.0f, 40.0f));
    return farm.FarmerAt(static_cast<int32_t>(accounts.farmerCount) - 1);
  }
  // The end of a day: every living cow's month, from the last to the first.
  void EndMonth() {
    // The count is read once, before the loop. A calf born during the loop is appended past the
    // starting index and is not updated until the next month, which is why it is still 0 months
    // old after its birth.
    for (int32_t i = static_cast<int32_t>(accounts.cowCount); i-- > 0;) farm.CowAt(i)->MonthlyUpdate(farm);
  }
};

// Status and age are given separately so that a case can make them disagree, as the mother of 20
// months does.
struct MilkCase {
  int32_t status;
  uint32_t age;
  bool isMale;
  float udder;  // after the hour
};

// Milk comes from the food digested an hour earlier, not from this hour's: 4 units / 2 per unit of
// milk, times a mood of 50 out of 100, is 1.0.
TEST_F(CowLifeTest, AnHourDigestsWhatTheWaterAllowsAndOnlyPregnantCowsAndMothersMakeMilk) {
  const MilkCase cases[] = {
      {Cow::kFirstPregnantMonth, 30, false, 1.0f},
      {Cow::kLastPregnantMonth, 30, false, 1.0f},
      {Cow::kMother, 30, false, 1.0f},
      {Cow::kAdultCow, 30, false, 0.0f},
      {Cow::kHeifer, 12, false, 0.0f},
      {Cow::kMother, 20, false, 0.0f},  // too young, whatever its status says
      {Cow::kBull, 30, true, 0.0f},
  };
  for (const MilkCase &c : cases) {
    auto cow = Cow::Create(0, c.isMale ? 0 : 1, c.age, 0, c.isMale, -1, 1000.0f, 40.0f, farm);
    // Create picks a status from the age, so the case's own status has to be written after it.
    cow->status = c.status;
    cow->stomach = 10.0f;
    cow->water = 5.0f;
    cow->digested = 4.0f;  // last hour's food
    cow->mood = 50.0f;
    cow->HourlyDigest(farm);
    EXPECT_FLOAT_EQ(cow->udder, c.udder) << "status " << c.status << ", age " << c.age;
    // The stomach holds 10, but 5 of water / 2 per unit of food digests just 2.5, which leaves 7.5
    // of food and no water.
    EXPECT_FLOAT_EQ(cow->digested, 2.5f) << "the water digests 2.5 of the food";
    EXPECT_FLOAT_EQ(cow->stomach, 7.5f);
    EXPECT_FLOAT_EQ(cow->water, 0.0f);
    EXPECT_TRUE(cow->IsThirsty());
  }
  auto cow = Bruna(30);
  cow->stomach = 0.0f;
  EXPECT_FALSE(cow->IsThirsty()) << "an empty stomach needs no water";
  // One unit of food needs 2 of water, so 2.5 is enough.
  cow->stomach = 1.0f;
  cow->water = 2.5f;
  EXPECT_FALSE(cow->IsThirsty());
}

// The hour adds 2 / 2 = 1 at full mood, which takes the udder from 99 to exactly the limit of 100.
// A lying or led cow keeps its activity at that limit.
TEST_F(CowLifeTest, AFullUdderMakesTheCowMooUnlessItLiesOrIsLed) {
  const std::pair<uint32_t, uint32_t> cases[] = {{Cow::kWandering, Cow::kMooing},
                                                 {Cow::kEating, Cow::kMooing},
                                                 {Cow::kLying, Cow::kLying},
                                                 {Cow::kLed, Cow::kLed}};
  for (const auto &[before, after] : cases) {
    auto cow = Bruna(30);
    cow->activity = before;
    cow->udder = 99.0f;
    cow->digested = 2.0f;
    cow->mood = 100.0f;
    cow->HourlyDigest(farm);
    EXPECT_FLOAT_EQ(cow->udder, 100.0f);
    EXPECT_EQ(cow->activity, after) << "activity " << before;
  }
}

TEST_F(CowLifeTest, APregnancyEndsInABirthAtTheNinthMonthAndTheMotherFeedsForThreeMonths) {
  AddBull();
  // The cow gets index 1 behind the bull, which is the value the calf's mother field must hold
  // later.
  Cow *cow = Add(1, 24);
  ASSERT_EQ(cow->status, Cow::kFirstPregnantMonth);
  // The first month counts as already begun, so eight month ends lead to the ninth month and the
  // next one brings the birth.
  for (int32_t month = 1; month <= 8; ++month) EndMonth();
  EXPECT_EQ(cow->status, Cow::kLastPregnantMonth);
  EXPECT_EQ(accounts.cowCount, 2u);

  // The birth takes the calf's sex from this field. Setting it here fixes a female, whose breed is
  // then predictable.
  cow->calfIsMale = 0;
  EndMonth();
  EXPECT_EQ(cow->status, Cow::kMother);
  ASSERT_EQ(accounts.cowCount, 3u);
  const Cow *calf = farm.CowAt(2);
  EXPECT_EQ(calf->mother, 1);
  EXPECT_EQ(calf->breed, 1) << "a female calf takes its mother's breed";
  EXPECT_EQ(calf->status, Cow::kFemaleCalf);
  EXPECT_EQ(calf->age, 0u);
  EXPECT_FLOAT_EQ(calf->stomach, 1.05f);
  EXPECT_EQ(calf->activity, Cow::kLying) << "a calf rests by its mother";
  EXPECT_EQ(calf->x, cow->x);

  // The calf reaches 2 months here and 3 at the next month end. The loop runs from the last cow to
  // the first, so the calf is weaned before its mother is updated in that same month.
  for (int32_t month = 1; month <= 2; ++month) EndMonth();
  EXPECT_EQ(cow->status, Cow::kMother);
  EXPECT_EQ(calf->mother, 1);
  EndMonth();
  EXPECT_EQ(cow->status, Cow::kAdultCow) << "lactation ends three months after the birth";
  EXPECT_EQ(calf->mother, -1) << "weaned at three months";
  EXPECT_EQ(calf->status, Cow::kHeifer);
  // Lactation ends in one month and conception follows in the next: the mother spends a month end
  // as a plain adult in between.
  EndMonth();
  EXPECT_EQ(cow->status, Cow::kFirstPregnantMonth) << "the bull is still there";
}

// The herd has no bull at all, so breed 0 does not come from a living father. A male calf gets it
// whatever its mother's breed.
TEST_F(CowLifeTest, ABullCalfIsBornOfTheBullsBreed) {
  Cow *cow = Add(1, 24);
  cow->status = Cow::kLastPregnantMonth;
  cow->calfIsMale = 1;
  EndMonth();
  ASSERT_EQ(accounts.cowCount, 2u);
  EXPECT_EQ(farm.CowAt(1)->breed, 0);
  EXPECT_EQ(farm.CowAt(1)->status, Cow::kBullCalf);
}

// The pregnancies are a bare count, so a herd close to its limit can be set up without adding
// dozens of cows.
struct ConceptionCase {
  bool bull;
  int32_t pregnantCount;
  bool conceives;
};

TEST_F(CowLifeTest, ACowConceivesOnlyWithAnAdultBullAndRoomInTheHerd) {
  const ConceptionCase cases[] = {
      {false, 0, false},
      {true, 0, true},
      {true, 57, true},   // 2 animals + 57 expected calves leave room
      {true, 58, false},  // 2 + 58 is not below 60
  };
  for (const ConceptionCase &c : cases) {
    tables.herd.Clear(accounts.cowCount);
    accounts.pregnantCount = c.pregnantCount;
    // Without a bull a second cow takes its place, so the herd holds 2 animals in each case and
    // the sum differs by the pregnancies alone: 2 + 57 = 59 is below 60.
    c.bull ? AddBull() : Add(1, 30);
    Cow *cow = Add(1, 30);
    // At 30 months the added cow is already pregnant. Without this line the cases would pass or
    // fail on that starting status instead of on a conception.
    cow->status = Cow::kAdultCow;
    cow->MonthlyUpdate(farm);
    EXPECT_EQ(cow->status, c.conceives ? Cow::kFirstPregnantMonth : Cow::kAdultCow)
        << "bull " << c.bull << ", pregnancies " << c.pregnantCount;
  }
}

// The calf goes from 2 to 3 months and the heifer from 23 to 24. Updating the two directly leaves
// the mother's own month out of it, so the weaning is the calf's doing.
TEST_F(CowLifeTest, GrowingUpChangesTheStatusAtThreeAndTwentyFourMonths) {
  AddBull();
  Cow *mother = Add(1, 40);
  mother->status = Cow::kMother;
  Cow *calf = Add(0, 2, true, 1);
  Cow *heifer = Add(1, 23);
  const int32_t scaleBefore = calf->sprite.scale;
  calf->MonthlyUpdate(farm);
  EXPECT_EQ(calf->status, Cow::kYoungBull);
  EXPECT_EQ(calf->mother, -1);
  EXPECT_EQ(calf->monthsInStatus, 0);
  EXPECT_EQ(calf->sprite.scale, scaleBefore + 3);
  heifer->MonthlyUpdate(farm);
  // The change to adult comes before the check for conception within one update, and the bull
  // added above makes that check succeed.
  EXPECT_EQ(heifer->status, Cow::kFirstPregnantMonth) << "adult, and conceives in the same month";
  EXPECT_EQ(heifer->sprite.scale, kFullScale);
}

TEST_F(CowLifeTest, OldAgeKillsAndFarmersLetGoOfTheBody) {
  Cow *cow = Add(1, 30);
  // The update raises the age from 30 to 31, and reaching the lifespan is enough to die.
  cow->lifespan = 31;
  cow->udder = 5.0f;
  Farmer *leading = AddFarmer();
  // Index 0 is the cow. One farmer is leading it and the other is on the way to it, and the death
  // treats them differently: the first loses its hold, the second is sent to where the body lies.
  // Both start again from phase 0.
  leading->cowLed = 0;
  leading->phase = 1;
  Farmer *fetching = AddFarmer();
  fetching->cowToFetch = 0;
  fetching->phase = 1;
  cow->MonthlyUpdate(farm);
  EXPECT_TRUE(cow->IsDead());
  EXPECT_EQ(cow->status, Cow::kDeadCow);
  EXPECT_EQ(cow->activity, Cow::kDead);
  EXPECT_EQ(ShownSet(*cow), Cow::kSleep);
  EXPECT_EQ(cow->udder, 0.0f);
  EXPECT_EQ(cow->value, 0.0f);
  EXPECT_EQ(leading->cowLed, -1);
  EXPECT_EQ(leading->phase, 0);
  EXPECT_EQ(fetching->phase, 0);
  EXPECT_EQ(fetching->targetX, cow->x);
  EXPECT_EQ(fetching->targetY, cow->y);

  // A dead cow stays in the herd, so month ends still reach it and its update must leave it as it
  // is.
  const uint32_t age = cow->age;
  cow->MonthlyUpdate(farm);
  EXPECT_EQ(cow->age, age) << "nothing happens to the dead";
}

struct FosterCase {
  uint32_t calfAge;
  int32_t fosterMonths;  // the pregnant cow's months in status
  bool fostered;
};

// The cases mark the edges of a window: the foster's months may run from the calf's age less 3 to
// its age plus 5. For a calf of 2 months 7 is in and 8 is out; for one of 5 months 2 is in and 1
// is out.
TEST_F(CowLifeTest, ACalfThatLosesItsMotherIsFosteredByAPregnantCowNearInMonthsOrDies) {
  const FosterCase cases[] = {
      {1, 0, true}, {2, 7, true}, {2, 8, false}, {5, 2, true}, {5, 1, false},
  };
  for (const FosterCase &c : cases) {
    tables.herd.Clear(accounts.cowCount);
    // The foster is added first, so it is index 0 and the dying mother is index 1, the number
    // given to the calf below.
    Cow *pregnant = Add(1, 30);
    pregnant->monthsInStatus = c.fosterMonths;
    Cow *mother = Add(1, 30);
    mother->status = Cow::kMother;
    Cow *calf = Add(1, c.calfAge, false, 1);
    // Events from building the herd must go before the death, because the checks below count the
    // events and rely on their order.
    events.Clear();
    mother->Die(farm, DeathCause::kOldAge);
    const std::vector<FarmEvent> told = events.Take();
    // Stops the test before told[0] is read from an empty list.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].name, mother->Name());
    EXPECT_EQ(told[0].cause, DeathCause::kOldAge);
    if (c.fostered) {
      EXPECT_EQ(calf->mother, 0) << "calf of " << c.calfAge << ", foster in month " << c.fosterMonths;
      EXPECT_FALSE(calf->IsDead());
      EXPECT_EQ(told.size(), 1u) << "only the mother died";
    } else {
      EXPECT_TRUE(calf->IsDead()) << "calf of " << c.calfAge << ", foster in month " << c.fosterMonths;
      ASSERT_EQ(told.size(), 2u) << "the calf died after its mother";
      EXPECT_EQ(told[1].name, calf->Name());
      EXPECT_EQ(told[1].cause, DeathCause::kNoMilk);
    }
  }
}

// The expected change is for one StepMood at calendar speed 2, and moodRising is the flag left
// behind afterwards.
struct MoodCase {
  uint32_t activity;
  bool onBed;  // a bed with straw
  bool followsMother;
  float change;
  uint8_t moodRising;
};

// At speed 2 the rate of 0.01 gives 0.02 and the rate of 0.02 gives 0.04. Lying earns the higher
// one on straw or beside a mother, and otherwise costs 0.02 like the activities that lower the
// mood.
TEST_F(CowLifeTest, TheActivityRaisesOrLowersTheMood) {
  calendar.speed = 2;
  const int32_t bed = world.AddItem(std::make_unique<WorldItem>(BuildingType::Bed, CellPos{40, 40}));
  world.Item(bed)->straw = 1.0f;
  Farmer *gentle = AddFarmer();
  // An affinity of 2 halves what being led costs: 0.01 x 2 / 2 = 0.01.
  gentle->affinity = 2.0f;
  const MoodCase cases[] = {
      {Cow::kLying, false, false, -0.02f, 0},   {Cow::kLying, true, false, 0.04f, 1},
      {Cow::kLying, false, true, 0.04f, 1},     {Cow::kEating, false, false, 0.02f, 1},
      {Cow::kDrinking, false, false, 0.02f, 1}, {Cow::kMachineMilked, false, false, 0.02f, 1},
      {Cow::kSuckling, false, false, 0.02f, 1}, {Cow::kWandering, false, false, 0.0f, 7},
      {Cow::kLed, false, false, -0.01f, 7},     {Cow::kToTrough, false, false, -0.02f, 0},
      {Cow::kMooing, false, false, -0.02f, 0},  {Cow::kCollapsed, false, false, -0.02f, 0},
  };
  for (const MoodCase &c : cases) {
    auto cow = Bruna(30);
    cow->activity = c.activity;
    cow->targetItem = c.onBed ? bed : -1;
    // The herd is empty here, so index 5 stands for having a mother without there being a cow
    // behind it.
    cow->mother = c.followsMother ? 5 : -1;
    cow->leader = 0;
    cow->mood = 50.0f;
    cow->moodRising = 7;  // left alone by the activities that do not set it
    cow->StepMood(farm);
    EXPECT_NEAR(cow->mood, 50.0f + c.change, 1e-4f) << "activity " << c.activity;
    EXPECT_EQ(cow->moodRising, c.moodRising) << "activity " << c.activity;
  }
  // The same bed is used again without straw, so the straw is the one thing that differs from the
  // case that raised the mood.
  world.Item(bed)->straw = 0.0f;
  auto onBareBed = Bruna(30);
  onBareBed->activity = Cow::kLying;
  onBareBed->targetItem = bed;
  onBareBed->mood = 50.0f;
  onBareBed->StepMood(farm);
  EXPECT_LT(onBareBed->mood, 50.0f) << "a bed without straw is no rest";
}

TEST_F(CowLifeTest, NurseryFoodCheersTwiceAndTheMoodStopsAtAHundred) {
  world.Rect(Zone::Nursery) = ZoneRect{30, 1, 31, 1};
  // The zones are rebuilt after the rectangle changes, before InZone is asked about the new
  // nursery.
  world.RebuildZones();
  auto cow = Bruna(30);
  cow->x = 30 * 32.0f + 5.0f;
  cow->y = 32.0f + 5.0f;
  // The position was written directly, so a step of factor 0 brings the cow's cell up to date
  // without moving it.
  cow->Step(0);
  ASSERT_TRUE(world.InZone(cow->Cell(), Zone::Nursery));
  cow->activity = Cow::kEating;
  cow->mood = 50.0f;
  cow->StepMood(farm);
  // At speed 1 eating is worth 0.01, and the nursery doubles it to 0.02.
  EXPECT_NEAR(cow->mood, 50.02f, 1e-4f);
  // 99.995 + 0.02 would pass 100, so the result has to be exactly the limit.
  cow->mood = 99.995f;
  cow->StepMood(farm);
  EXPECT_EQ(cow->mood, 100.0f);
}

TEST_F(CowLifeTest, ACowDiesWhenItsMoodOrItsHealthRunsOut) {
  auto unhappy = Bruna(30);
  unhappy->activity = Cow::kMooing;
  // One mooing step costs 0.01, more than the 0.005 left.
  unhappy->mood = 0.005f;
  unhappy->StepMood(farm);
  EXPECT_TRUE(unhappy->IsDead());

  auto ill = Bruna(30);
  ill->activity = Cow::kWandering;
  ill->SetDisease(Cow::kParasites);
  // One step of visible illness costs 0.0001, so this health would be used up at once if the
  // hidden illness already counted.
  ill->health = 0.0001f;
  ill->StepMood(farm);
  EXPECT_FALSE(ill->IsDead()) << "the illness is still hidden";
  ill->monthsIll = 3;
  ill->health = 1.0f;
  ill->StepMood(farm);
  EXPECT_FLOAT_EQ(ill->health, 0.9999f);
  ill->health = 0.0001f;
  ill->StepMood(farm);
  EXPECT_TRUE(ill->IsDead());
  EXPECT_EQ(ill->health, 0.0f);
}

class CowPanelTest : public CowLifeTest {
 protected:
  void SetUp() override {
    CowLifeTest::SetUp();
    // The numbers in brackets start at 1 for breeds, so breed 0 reads COWS_RACE(1) and breed 1
    // reads COWS_RACE(2).
    TextTable::Parse(
        Utf16File(u"RACE=Razza:\nAGE=Età:\nMONTH=mese\nMONTHS=mesi\nSTATUS=Stato:\nDISEASE=Malattia:\nUNKNOWN=da "
                  u"diagnosticare\nMILK=Latte:\nHEALTH=Salute:\nMOOD=Umore:\nVALUE=Valore:\nDISEASE_NAME(1)=nessuna\n"
                  u"DISEASE_NAME(3)=parassitosi\nCOWS_RACE(1)=Toro\nCOWS_RACE(2)=Bruna\nCOWS_STATUS(3)=toro adulto\n"
                  u"COWS_STATUS(8)=gravida, 1° mese\n"));
  }
  // Finds a panel line by its height, which is how the tests tell the lines apart. A missing line
  // gives a marker text instead of a failure, so a test can also check that a line is absent.
  static std::u16string LineAt(const std::vector<InfoLine> &lines, int32_t y) {
    for (const InfoLine &line : lines) {
      if (line.y == y) return line.text;
    }
    return u"<none>";
  }
};

// The third month costs 5 health and changes the list picture with or without a vet. The vet
// decides just whether the panel names the illness.
TEST_F(CowPanelTest, AnIllnessShowsInItsThirdMonthAndIsNamedOnceAVetKnowsIt) {
  struct Case {
    uint32_t vets;
    int32_t months;
    const char16_t *line;
    float health;
    const char *listPicture;
  };
  const Case cases[] = {
      {1, 2, u"Malattia: nessuna", 100.0f, "MuccaFelice"},
      {1, 3, u"Malattia: parassitosi", 95.0f, "MuccaArrabbiata"},
      {0, 3, u"Malattia: da diagnosticare", 95.0f, "MuccaArrabbiata"},
  };
  for (const Case &c : cases) {
    accounts.vetCount = c.vets;
    auto cow = Bruna(30);
    cow->SetDisease(Cow::kParasites);
    for (int32_t m = 0; m < c.months; ++m) cow->MonthlyUpdate(farm);
    EXPECT_TRUE(LineAt(cow->InfoLines(), 448) == c.line) << c.vets << " vets, month " << c.months;
    EXPECT_EQ(cow->health, c.health);
    EXPECT_STREQ(cow->HerdListPicture(), c.listPicture);
  }
}

TEST_F(CowPanelTest, ThePanelListsBreedAgeStatusAndValueWithBarsForTheUdderHealthAndMood) {
  auto cow = Bruna(24);
  cow->value = 1234.5f;
  cow->udder = 50.0f;
  const std::vector<InfoLine> lines = cow->InfoLines();
  EXPECT_TRUE(LineAt(lines, 300) == std::u16string(cow->displayName.data()));
  EXPECT_TRUE(LineAt(lines, 400) == u"Razza: Bruna");
  EXPECT_TRUE(LineAt(lines, 416) == u"Età: 24 mesi");
  EXPECT_TRUE(LineAt(lines, 432) == u"Stato: gravida, 1° mese");
  EXPECT_TRUE(LineAt(lines, 464) == u"Latte:");
  EXPECT_TRUE(LineAt(lines, 512) == u"Valore: 1234.50");
  const std::vector<InfoBar> bars = cow->InfoBars();
  ASSERT_EQ(bars.size(), 3u);
  // The last two numbers are the value and its maximum, here an udder half full. The bar starts 3
  // below its label at 464, and the next two follow 16 apart.
  EXPECT_EQ(bars[0], (InfoBar{646, 467, 102, 8, 0x22, 50.0f, 100.0f}));
  EXPECT_EQ(bars[1].y, 483);
  EXPECT_EQ(bars[2].y, 499);

  auto calf = Bruna(1);
  EXPECT_TRUE(LineAt(calf->InfoLines(), 416) == u"Età: 1 mese");
  auto bull = Cow::Create(0, 0, 30, 0, true, -1, 1000.0f, 40.0f, farm);
  EXPECT_TRUE(LineAt(bull->InfoLines(), 464) == u"<none>") << "a bull has no milk";
  EXPECT_TRUE(LineAt(bull->InfoLines(), 432) == u"Stato: toro adulto");
  // Without an udder the bars for health and mood remain.
  EXPECT_EQ(bull->InfoBars().size(), 2u);
}

TEST_F(CowLifeTest, MedicineFromTheFirstCupboardThatHoldsADoseCuresAKnownIllness) {
  // The dose grows with the calendar's speed: 0.5 x 2 = 1 unit for one call.
  gameParams.QUANT_FARMACO_SOMMINISTRATA = 0.5f;
  calendar.speed = 2;
  auto empty = Building::Make(BuildingType::MedicineCupboard, CellPos{10, 10});
  auto stocked = Building::Make(BuildingType::MedicineCupboard, CellPos{12, 10});
  // Medicine is kept by kind, and this illness draws on the middle one. The first cupboard has
  // plenty of the other kinds, which must not count.
  empty->medicine = {5.0f, 0.5f, 5.0f};
  stocked->medicine = {0.0f, 3.0f, 0.0f};
  // The world takes ownership below, so the plain pointers are taken while the cupboards are still
  // held here.
  Building *first = empty.get();
  Building *second = stocked.get();
  ASSERT_GE(world.AddItem(std::move(empty)), 0);
  ASSERT_GE(world.AddItem(std::move(stocked)), 0);

  auto cow = Bruna(30);
  cow->SetDisease(Cow::kParasites);
  // So close to 100 that a single dose fills the health up, which is also what ends the illness.
  cow->health = 99.9995f;
  cow->TakeMedicine();
  EXPECT_FLOAT_EQ(second->medicine[1], 3.0f) << "unknown illnesses get no medicine";
  cow->diseaseKnown = 1;
  cow->TakeMedicine();
  EXPECT_FLOAT_EQ(first->medicine[1], 0.5f) << "half a dose is not enough";
  EXPECT_FLOAT_EQ(second->medicine[1], 2.0f);
  EXPECT_EQ(cow->health, 100.0f);
  EXPECT_EQ(cow->disease, Cow::kHealthy);
  EXPECT_EQ(cow->diseaseKnown, 0) << "the next illness must be found again";
}

// Indices above the removed one drop by one, those below stay, and a reference to the removed cow
// becomes -1. The farmer holds one of each kind.
TEST_F(CowLifeTest, TakingACowOffTheHerdRenumbersEveryReference) {
  const int32_t bed = world.AddItem(std::make_unique<WorldItem>(BuildingType::Bed, CellPos{40, 40}));
  AddBull();                 // 0
  Cow *mother = Add(1, 40);  // 1
  mother->status = Cow::kMother;
  mother->targetItem = bed;
  world.Item(bed)->inUse = 1;
  Cow *calf = Add(1, 1, false, 1);  // 2
  Cow *foster = Add(1, 30);         // 3, pregnant in its first month
  Farmer *farmer = AddFarmer();
  farmer->cowLed = 1;
  farmer->cowToFetch = 2;
  farmer->cowToMilk = 3;
  farmer->cowMilked = 0;

  // The death of the mother hands the calf to the foster at index 3, and closing the gap then
  // makes that index 2. The mother's pointer is not used after this call.
  RemoveCow(farm, 1);
  ASSERT_EQ(accounts.cowCount, 3u);
  EXPECT_EQ(farm.CowAt(1), calf);
  EXPECT_EQ(farm.CowAt(2), foster);
  EXPECT_EQ(calf->listIndex, 1);
  EXPECT_EQ(foster->listIndex, 2);
  EXPECT_EQ(calf->mother, 2) << "fostered, and the foster's index followed";
  EXPECT_EQ(world.Item(bed)->inUse, 0);
  EXPECT_EQ(farmer->cowLed, -1);
  EXPECT_EQ(farmer->cowToFetch, 1);
  EXPECT_EQ(farmer->cowToMilk, 2);
  EXPECT_EQ(farmer->cowMilked, 0);

  // The foster is still pregnant at this point, so it is made a mother to show that losing its
  // last calf ends the lactation.
  foster->status = Cow::kMother;
  RemoveCow(farm, 1);  // the calf
  EXPECT_EQ(foster->status, Cow::kAdultCow) << "no calf left to feed";
  EXPECT_EQ(foster->listIndex, 1);
  RemoveCow(farm, 7);
  EXPECT_EQ(accounts.cowCount, 2u) << "an index past the herd changes nothing";
}

// The item leaves the map first, then FollowItemRemoval is given the same index to mend the
// references: 0 stays, 1 becomes -1, and 2 and 3 move down to 1 and 2.
TEST_F(CowLifeTest, AnItemTakenOffTheMapLeavesNoCreatureHoldingIt) {
  for (int32_t i = 0; i < 4; ++i) world.AddItem(std::make_unique<WorldItem>(BuildingType::Bed, CellPos{40 + i, 40}));
  const int32_t targets[] = {0, 1, 2, 3};
  for (const int32_t target : targets) Add(1, 30)->targetItem = target;
  Farmer *farmer = AddFarmer();
  farmer->targetItem = 1;
  ASSERT_TRUE(world.RemoveItem(1, accounts));
  FollowItemRemoval(farm, 1);
  const int32_t after[] = {0, -1, 1, 2};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(farm.CowAt(i)->targetItem, after[i]) << "cow " << i;
  EXPECT_EQ(farmer->targetItem, -1);
}

}  // namespace
