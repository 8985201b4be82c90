// A dead cow stays dead: the farmers fetching, leading, milking or walking
// to milk it let go, nothing gives it an activity again, no order takes it,
// and the herd list lets a dead mother stay dead. The farm notes each death
// and what a refused fetch was refused for.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/farm/tests/FarmerFixture.h"

namespace {

using A = Cow::Activity;
using F = Farmer;

class DeadCowTest : public FarmerTest {
 protected:
  // Whether any farmer still has the cow as one of his four cows.
  bool AnyFarmerHolds(const Cow &cow) const {
    for (const OwnedEntity<Farmer> &f : farm.Farmers()) {
      for (const int32_t held : {f->cowToFetch, f->cowLed, f->cowToMilk, f->cowMilked}) {
        if (held == cow.listIndex) return true;
      }
    }
    return false;
  }
};

TEST_F(DeadCowTest, EveryFarmerLetsGoOfACowThatDiesAndItStaysDeadAfterwards) {
  struct Case {
    const char *what;
    // Gives the farmer his hold on the cow, up to the moment it dies.
    std::function<void(Farmer &, Cow &)> before;
  };
  const Case cases[] = {
      {"fetching it",
       [&](Farmer &f, Cow &cow) {
         ASSERT_TRUE(f.GetCow(farm, cow.listIndex));
         Step();
       }},
      {"leading it",
       [&](Farmer &f, Cow &cow) {
         ASSERT_TRUE(f.GetCow(farm, cow.listIndex));
         StepUntil([&] { return cow.activity == A::kLed; }, 300, "fetching the cow");
       }},
      {"walking to milk it",
       [&](Farmer &f, Cow &) {
         ASSERT_TRUE(f.GetMilk(farm));
         Step();
       }},
      {"milking it",
       [&](Farmer &f, Cow &cow) {
         cow.udder = 30.0f;
         ASSERT_TRUE(f.GetMilk(farm));
         StepUntil([&] { return f.phase == F::kMilkingCow; }, 300, "reaching the cow");
       }},
  };
  // Milking would make any healthy udder ill.
  for (float &chance : gameParams.PROB_MALATTIA_MAMMELLE) chance = 100.0f;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ResetFarm();
    Cow &cow = AddBruna({55, 0});
    cow.udder = 10.0f;
    Farmer &farmer = Hire({50, 0});
    c.before(farmer, cow);
    cow.Die(farm, DeathCause::kUnhappy);
    for (int32_t i = 0; i < 3000; ++i) Step();
    EXPECT_EQ(cow.activity, A::kDead);
    EXPECT_EQ(cow.leader, -1);
    EXPECT_FALSE(AnyFarmerHolds(cow));
    EXPECT_NE(farmer.phase, F::kMilkingCow);
    EXPECT_EQ(cow.disease, Cow::kHealthy) << "a dead udder catches nothing";
    farmer.DropCow(farm);
    Step();
    EXPECT_EQ(cow.activity, A::kDead) << "let go, it lies where it died";
  }
}

TEST_F(DeadCowTest, NothingGivesADeadCowAnActivityAgain) {
  const struct {
    const char *what;
    std::function<void(Cow &, Farmer &)> act;
  } cases[] = {
      {"choosing what to do", [&](Cow &cow, Farmer &) { cow.DecideActivity(farm); }},
      {"mooing", [&](Cow &cow, Farmer &) { cow.Moo(farm); }},
      {"taken along", [&](Cow &cow, Farmer &f) { cow.LedBy(f.listIndex); }},
      // A game saved while a farmer still led a dead cow.
      {"let go in another zone",
       [&](Cow &cow, Farmer &f) {
         f.cowLed = cow.listIndex;
         f.ReleaseLedCow(farm);
       }},
      {"let go after milking",
       [&](Cow &cow, Farmer &f) {
         f.cowMilked = cow.listIndex;
         f.ReleaseMilkedCow(farm);
       }},
  };
  for (const auto &c : cases) {
    ResetFarm();
    Cow &cow = AddBruna({55, 0});
    Farmer &farmer = Hire({28, -7});  // in the stall, away from the pasture
    cow.Die(farm, DeathCause::kIllness);
    c.act(cow, farmer);
    EXPECT_EQ(cow.activity, A::kDead) << c.what;
    EXPECT_EQ(cow.leader, -1) << c.what;
  }
}

TEST_F(DeadCowTest, NoOrderTakesADeadCowAndAFetchSaysWhyItIsRefused) {
  Cow &dead = AddBruna({55, 0});
  Cow &led = AddBruna({56, 0});
  Cow &milked = AddBruna({57, 0});
  Cow &fetched = AddBruna({58, 0});
  dead.udder = 30.0f;
  Farmer &farmer = Hire({50, 0});
  Farmer &other = Hire({60, 0});
  dead.Die(farm, DeathCause::kUnhappy);
  dead.udder = 30.0f;  // as a cow dead before its udder was emptied would be
  led.activity = A::kLed;
  milked.activity = A::kHandMilked;
  ASSERT_TRUE(other.GetCow(farm, fetched.listIndex));

  EXPECT_EQ(farmer.GetCow(farm, dead.listIndex).refusal, OrderRefusal::kCowDead);
  EXPECT_EQ(farmer.GetCow(farm, led.listIndex).refusal, OrderRefusal::kCowLed);
  EXPECT_EQ(farmer.GetCow(farm, milked.listIndex).refusal, OrderRefusal::kCowBeingMilked);
  EXPECT_EQ(farmer.GetCow(farm, fetched.listIndex).refusal, OrderRefusal::kCowFetchedByAnother);
  EXPECT_EQ(farmer.GetCow(farm, 9).refusal, OrderRefusal::kNoCowThere);
  EXPECT_EQ(farmer.phase, F::kIdle) << "no refused fetch sends him off";
  EXPECT_FALSE(dead.CanBeMilked());
  EXPECT_EQ(farmer.GetMilk(farm).refusal, OrderRefusal::kNothingToMilk) << "the dead cow's milk is no one's";
  EXPECT_EQ(farmer.cowToMilk, -1);
}

TEST_F(DeadCowTest, TheFarmNotesEachDeathOnceWithItsCauseAndEachBirth) {
  Cow &cow = AddBruna({55, 0});
  events.Clear();
  cow.Die(farm, DeathCause::kIllness);
  cow.Die(farm, DeathCause::kUnhappy);
  std::vector<FarmEvent> told = events.Take();
  ASSERT_EQ(told.size(), 1u) << "a cow dies once";
  EXPECT_EQ(told[0].kind, FarmEvent::Kind::kDeath);
  EXPECT_EQ(told[0].name, cow.Name());
  EXPECT_FALSE(told[0].male);
  EXPECT_EQ(told[0].cause, DeathCause::kIllness);

  // A cow pregnant in her last month calves at the month's end.
  Cow &mother = AddBruna({57, 0});
  mother.status = Cow::kLastPregnantMonth;
  mother.MonthlyUpdate(farm);
  told = events.Take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, FarmEvent::Kind::kBirth);
  EXPECT_EQ(told[0].name, farm.CowAt(static_cast<int32_t>(accounts.cowCount) - 1)->Name());
}

TEST_F(DeadCowTest, TakingADeadCalfOffTheHerdLeavesItsDeadMotherDead) {
  Cow &mother = AddBruna({55, 0});
  mother.status = Cow::kMother;
  Cow &calf = AddBruna({55, 1}, 1, mother.listIndex);
  calf.Die(farm, DeathCause::kNoMilk);
  mother.Die(farm, DeathCause::kOldAge);
  RemoveCow(farm, calf.listIndex);
  EXPECT_TRUE(mother.IsDead());
  EXPECT_EQ(mother.activity, A::kDead);
}

}  // namespace
