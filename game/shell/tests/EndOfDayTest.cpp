// The money of a night's end of day, rule by rule: the salaries of each kind
// of staff, the prize, the January tax and the two milk fines (one of them a
// night at most), and the best daily gain averaged over the days survived;
// and the seconds where the night begins and where it ends the day.
#include <gtest/gtest.h>

#include <string>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Random.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Farmer.h"
#include "game/farm/OfficeStaff.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/shell/tests/MatchFiles.h"
#include "game/ui/MessagePanel.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/Utf16Bytes.h"

namespace {

using Verdict = Game::NightVerdict;

constexpr std::u16string_view kTexts =
    u"YOU_WON_THE_GAME=Premio!\r\n"
    u"TAX_PAYMENT=Tasse:\r\n"
    u"LOW_MILK_PENALTY=Poco latte:\r\n"
    u"HIGH_MILK_PENALTY=Troppo latte:\r\n"
    u"SCORE=Punti:\r\n";

// Every amount differs from the others, so that one paid for another shows.
void SetMoneyParams() {
  gameParams.STIPENDIO_FATTORE = 150.0f;
  gameParams.INCR_STIPENDIO_FATTORE = 10.0f;
  gameParams.STIPENDIO_DIRIGENTE = 400.0f;
  gameParams.STIPENDIO_VETERINARIO = 70.0f;
  gameParams.PRODUZIONE_LATTE_MINIMA = 30.0f;
  gameParams.PRODUZIONE_LATTE_MASSIMA = 400.0f;
  // Above the largest allowed production: a prize night would also be a
  // night of too much milk.
  gameParams.PRODUZIONE_LATTE_PREMIO = 450.0f;
  gameParams.VALORE_LATTE_PREMIO = 1.2f;
  gameParams.MULTA_POCO_LATTE = 150.5f;
  gameParams.MULTA_TROPPO_LATTE = 250.25f;
  gameParams.TASSA_SEMESTRALE_BRUNE = 11.0f;
  gameParams.TASSA_SEMESTRALE_JERSEY = 13.0f;
  gameParams.TASSA_SEMESTRALE_FRISONE = 17.0f;
  gameParams.EURO_INIZIALI = 100000.0f;
}

class EndOfDayTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    StartDisplay(24);
    WriteMatchFiles(folder);
    TextTable::Parse(Utf16File(kTexts));
    SetMoneyParams();
    Seed(1, 2, 3, 4, 5);  // every farmer hired draws a name of his own
    ASSERT_TRUE(game.StartMatch());
    ASSERT_EQ(game.farmerCount, 1u) << "the player's own farmer";
    messagePanel.Hide();
    // A quiet night between the limits, the prize out of reach.
    game.storedMilk = 200.0f;
    game.effectiveUnitValue = 1.0f;
  }
  void TearDown() override { ResetGameState(); }

  // What the night took from the cash.
  static float NightCost() {
    const float before = game.cash;
    game.EndOfDay();
    return before - game.cash;
  }

  static Farmer& Hire() {
    const WorldPoint at = CellToWorld({30, 5});
    game.AddFarmer(at.x, at.y);
    return *game.farmers[game.farmerCount - 1];
  }

  static void Train(Farmer& farmer, int32_t skills) {
    if (!world.items.trainingCentre) {
      ASSERT_NE(BuyBuilding(BuildingType::TrainingCentre, {40, 15}, game), nullptr);
    }
    for (int32_t s = 0; s < skills; ++s) ASSERT_TRUE(farmer.LearnSkill(s, game)) << "skill " << s;
  }

  WorkingFolder folder;
  ErrorCapture errors;
};

TEST_F(EndOfDayTest, EachKindOfStaffIsPaidItsOwnSalaryAndNoOfficeMeansNoOfficeSalaries) {
  const struct Case {
    const char* name;
    int32_t hired;    // farmers beside the player's own
    int32_t trained;  // skills the last farmer learned
    int32_t directors;
    int32_t vets;
    float salaries;
  } cases[] = {
      {"the own farmer alone", 0, 0, 0, 0, 150.0f},
      {"three farmers, one with two courses", 2, 2, 0, 0, 3 * 150.0f + 2 * 10.0f},
      {"one with every course", 0, 4, 0, 0, 150.0f + 4 * 10.0f},
      {"one director", 0, 0, 1, 0, 400.0f + 150.0f},
      {"two directors and a veterinarian", 1, 0, 2, 1, 2 * 400.0f + 70.0f + 2 * 150.0f},
  };
  for (const Case& c : cases) {
    SetUp();
    world.Rect(Zone::Offices) = {6, -2, 11, 2};
    for (int32_t i = 0; i < c.hired; ++i) Hire();
    Train(*game.farmers[game.farmerCount - 1], c.trained);
    for (int32_t i = 0; i < c.directors; ++i) ASSERT_NE(AddDirector(game), nullptr) << c.name;
    Farm farm = game.FarmView();
    for (int32_t i = 0; i < c.vets; ++i) ASSERT_TRUE(HireVeterinarian(farm)) << c.name;

    game.Revalue();
    EXPECT_FLOAT_EQ(game.salaries, c.salaries) << c.name << ": the salaries the balances show";
    EXPECT_EQ(game.directorCount, static_cast<uint32_t>(c.directors)) << c.name;
    EXPECT_EQ(game.vetCount, static_cast<uint32_t>(c.vets)) << c.name;
    game.storedMilk = 200.0f;  // counted again from the empty containers
    EXPECT_FLOAT_EQ(NightCost(), c.salaries) << c.name;
    EXPECT_EQ(game.lastNight, Verdict::kNone) << c.name;
    TearDown();
  }
}

TEST_F(EndOfDayTest, ANightBringsThePrizeTheTaxOrOneFineInThatOrder) {
  const float salary = 150.0f;
  const struct Case {
    const char* name;
    float milk;
    float unitValue;
    bool wonBefore;
    uint32_t month;  // before the night
    Verdict verdict;
    float charge;
    std::u16string message;
  } cases[] = {
      {"both prize conditions, in January and with too much milk", 450.0f, 1.2f, false, 12, Verdict::kPrize, 0.0f,
       u"Premio!"},
      {"milk short of the prize", 449.0f, 1.2f, false, 3, Verdict::kHighMilkFine, 250.25f, u"Troppo latte: 250.25"},
      {"milk worth too little for the prize", 450.0f, 1.19f, false, 3, Verdict::kHighMilkFine, 250.25f,
       u"Troppo latte: 250.25"},
      {"the prize already won", 450.0f, 1.2f, true, 3, Verdict::kHighMilkFine, 250.25f, u"Troppo latte: 250.25"},
      {"January with no milk at all", 0.0f, 1.0f, false, 12, Verdict::kTax, 3 * 11.0f, u"Tasse: 33.00"},
      {"too little milk", 29.9f, 1.0f, false, 3, Verdict::kLowMilkFine, 150.5f, u"Poco latte: 150.50"},
      {"just enough milk", 30.0f, 1.0f, false, 3, Verdict::kNone, 0.0f, u""},
      {"as much milk as allowed", 400.0f, 1.0f, false, 3, Verdict::kNone, 0.0f, u""},
      {"too much milk", 400.5f, 1.0f, false, 3, Verdict::kHighMilkFine, 250.25f, u"Troppo latte: 250.25"},
  };
  for (const Case& c : cases) {
    SetUp();
    game.storedMilk = c.milk;
    game.effectiveUnitValue = c.unitValue;
    game.prizeWon = c.wonBefore ? 1 : 0;
    calendar.month = c.month;
    EXPECT_FLOAT_EQ(NightCost(), salary + c.charge) << c.name;
    EXPECT_EQ(game.lastNight, c.verdict) << c.name;
    EXPECT_FLOAT_EQ(game.lastNightCharge, c.charge) << c.name;
    EXPECT_EQ(messagePanel.Visible(), !c.message.empty()) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(messagePanel.Text(), c.message) << c.name;
    }
    EXPECT_EQ(game.prizeWon != 0, c.wonBefore || c.verdict == Verdict::kPrize) << c.name;
    TearDown();
  }
}

TEST_F(EndOfDayTest, ThePrizeIsWonOnceAndTheFinesComeBackTheNightAfter) {
  game.storedMilk = 450.0f;
  game.effectiveUnitValue = 1.2f;
  EXPECT_FLOAT_EQ(NightCost(), 150.0f);
  EXPECT_EQ(game.lastNight, Verdict::kPrize);
  EXPECT_FLOAT_EQ(NightCost(), 150.0f + 250.25f) << "the same milk the next night";
  EXPECT_EQ(game.lastNight, Verdict::kHighMilkFine);
}

TEST_F(EndOfDayTest, TheJanuaryTaxIsPaidByBreedForTheAdultCowsAloneAndShowsZeroWithoutThem) {
  // The first herd: a bull, who pays nothing, and three adult Brune.
  const WorldPoint at = CellToWorld({30, 5});
  game.AddCow(2, 30, 0, false, -1, at.x, at.y);  // a Jersey
  game.AddCow(3, 40, 0, false, -1, at.x, at.y);  // a Frisona
  game.AddCow(3, 6, 0, false, -1, at.x, at.y);   // a calf: too young to pay
  calendar.month = 12;
  EXPECT_FLOAT_EQ(NightCost(), 150.0f + 3 * 11.0f + 13.0f + 17.0f);
  EXPECT_EQ(messagePanel.Text(), u"Tasse: 63.00");
  EXPECT_EQ(calendar.month, 1u);

  SetUp();
  while (game.cowCount > 0) game.RemoveCow(0);
  calendar.month = 12;
  EXPECT_FLOAT_EQ(NightCost(), 150.0f);
  EXPECT_EQ(game.lastNight, Verdict::kTax);
  EXPECT_EQ(messagePanel.Text(), u"Tasse: 0.00");
}

TEST_F(EndOfDayTest, TheBestDailyGainIsTheRoundedWorthGainedSplitOverTheDaysSurvived) {
  game.farmers[0]->salary = 0.0f;
  game.startWorth = 1000.0f;
  game.goodsValue = 500.0f;  // the value of the goods stays as last counted
  const struct Day {
    float cash;  // at the end of the day, with nothing to pay
    int32_t best;
  } days[] = {
      {530.6f, 31},   // a gain of 30.6, rounded to 31, over one day
      {560.4f, 31},   // 60.4 rounds to 60: 30 a day
      {600.5f, 33},   // 100.5 rounds to 101: 33 a day, towards zero
      {400.0f, 33},   // a loss: the best stays
      {670.49f, 34},  // 170.49 rounds to 170: 34 a day
  };
  int32_t survived = 0;
  for (const Day& day : days) {
    game.cash = day.cash;
    game.EndOfDay();
    EXPECT_EQ(game.daysPlayed, ++survived);
    EXPECT_EQ(game.bestDailyGain, day.best) << "day " << survived;
  }
  EXPECT_TRUE(game.totalText.ends_with(u"Punti: 1700")) << "fifty times the best gain";
}

TEST_F(EndOfDayTest, TenPointFourGainedOnTheThirdDayScoresOneHundredAndFifty) {
  game.farmers[0]->salary = 0.0f;
  game.startWorth = 0.0f;
  game.goodsValue = 0.0f;
  game.cash = 10.4f;
  game.daysPlayed = 2;
  game.EndOfDay();
  EXPECT_EQ(game.bestDailyGain, 3);
  EXPECT_TRUE(game.totalText.ends_with(u"Punti: 150"));
}


// With no cow awake the new day is offered from the first second of the
// night; the step that reaches 06:59:00 closes the day, and 07:00:00 is day.
TEST_F(EndOfDayTest, TheNightRunsFromTwentyOneToTheEndOfTheDayAtSixFiftyNine) {
  struct Clock {
    uint32_t hours, minutes, seconds;
  };
  const struct Case {
    Clock before, after;
    bool offered;
    bool dayEnded;
  } cases[] = {
      {{20, 59, 58}, {20, 59, 59}, false, false}, {{20, 59, 59}, {21, 0, 0}, true, false},
      {{6, 58, 58}, {6, 58, 59}, true, false},    {{6, 58, 59}, {6, 59, 59}, false, true},
      {{6, 59, 59}, {7, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    while (game.cowCount > 0) game.RemoveCow(0);
    calendar.speed = 1;
    calendar.hours = c.before.hours;
    calendar.minutes = c.before.minutes;
    calendar.seconds = c.before.seconds;
    game.newDayOffered = false;
    const uint32_t month = calendar.month;
    game.Tick();
    const std::string at =
        std::to_string(c.after.hours) + ":" + std::to_string(c.after.minutes) + ":" + std::to_string(c.after.seconds);
    EXPECT_EQ(calendar.hours, c.after.hours) << at;
    EXPECT_EQ(calendar.minutes, c.after.minutes) << at;
    EXPECT_EQ(calendar.seconds, c.after.seconds) << at;
    EXPECT_EQ(game.newDayOffered, c.offered) << at;
    EXPECT_EQ(calendar.month, c.dayEnded ? month % 12 + 1 : month) << at;
    TearDown();
  }
}

}  // namespace
