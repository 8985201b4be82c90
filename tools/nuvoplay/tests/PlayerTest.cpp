// Whole matches played headless on the generated asset sets, as the game
// plays them: start-up, the match start, the tick and the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/tests/PlayKit.h"

namespace fs = std::filesystem;

namespace {

// googletest builds a new fixture for each test, so the folder is there before the body runs and
// the relative screenshot names are resolved while it exists.
class PlayerTest : public testing::Test {
 protected:
  WorkingFolder folder;  // screenshots land here
};

// The summary needs one step first, which is why the clock shows one second past seven. Money and
// price are compared as numbers, since the summary and Params.txt may write the same value with
// different digits.
TEST_F(PlayerTest, AMatchStartsAtSevenOfMarchWithTheStartingMoneyAndPrice) {
  const Played played = Play("ticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 1u) << played.out;
  const Summary& s = played.summaries[0];
  EXPECT_EQ(s.at("date"), "2003-03-01 07:00:01");
  EXPECT_EQ(s.at("speed"), "1");
  EXPECT_EQ(std::stof(s.at("cash")), std::stof(ParamsValue("EURO_INIZIALI")));
  EXPECT_EQ(std::stof(s.at("milkPrice")), std::stof(ParamsValue("VALORE_LATTE_INIZIALE")));
  EXPECT_EQ(s.at("paused"), "false");
  EXPECT_EQ(s.at("mode"), "truecolour");
  EXPECT_EQ(s.at("flowers"), "20");
  EXPECT_NE(s.at("drawList"), "0") << "the farm's buildings are drawn";
}

// The three summaries are one match seen at its first step, at 13:00 and at 22:00. The udders must
// be empty in the first for the milk in the second to come from the grazing between them.
TEST_F(PlayerTest, TheFirstHerdGrazesByDayMilksFromWhatItAteAndMoosAtNight) {
  const Played played = Play(
      "ticks 1\nsummary\n"
      "speed 20\nuntil 2003-03 13:00\nsummary\n"
      "until 2003-03 22:00\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  EXPECT_EQ(played.summaries[0].at("herd"), "4") << "a bull and three cows";
  for (const int activity : NumberList(played, 0, "activities")) {
    EXPECT_TRUE(activity == 1 || activity == 3) << "grazing or wandering on the pasture, not " << activity;
  }
  EXPECT_EQ(std::stof(played.summaries[0].at("udders")), 0.0f);
  EXPECT_GT(std::stof(played.summaries[1].at("udders")), 0.0f) << "the pregnant cows' grass became milk";
  // The parentheses matter: this is a list of four elevens, one for each animal, while braces
  // would make it the two numbers 4 and 11.
  EXPECT_EQ(NumberList(played, 2, "activities"), std::vector<int>(4, 11)) << "the pasture at night: every cow moos";
}

// The pointer moves and a step runs before each click, so that the preview is worked out for the
// new spot and its summary can be taken. Summaries 0 and 1 are the cow on the pasture, 2 and 3 the
// one in the parlour, and 4 the bull given up.
TEST_F(PlayerTest, ABoughtCowIsPaidOnlyWhereItMayBeDropped) {
  // The view centred on the pasture: the milking parlour lies at the top.
  const Played played = Play(
      "move 300 280\nticks 1\nview 36 8\n"
      "place 18\nmove 350 300\nticks 1\nsummary\nclick 350 300\nticks 1\nsummary\n"
      "place 16\nmove 250 40\nticks 1\nsummary\nclick 250 40\nticks 1\nsummary\n"
      "place 19\nmove 350 300\nticks 1\nrightpress 350 300\nticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 5u);
  // Taken while the cow is still a preview. Both later cash checks expect this sum less one price,
  // so the refused second cow must have cost nothing.
  const float cash = std::stof(played.summaries[0].at("cash"));
  const float frisona = std::stof(ParamsValue("COSTO_FRISONA"));
  EXPECT_EQ(played.summaries[0].at("ghostShown"), "true") << "the pasture takes a cow";
  EXPECT_EQ(played.summaries[1].at("herd"), "5");
  EXPECT_FLOAT_EQ(std::stof(played.summaries[1].at("cash")), cash - frisona);
  EXPECT_EQ(played.summaries[1].at("placing"), "0");

  EXPECT_EQ(played.summaries[2].at("ghostShown"), "false") << "no cow in the milking parlour";
  EXPECT_EQ(played.summaries[2].at("placing"), "16");
  EXPECT_EQ(played.summaries[3].at("herd"), "5");
  EXPECT_FLOAT_EQ(std::stof(played.summaries[3].at("cash")), cash - frisona) << "nothing paid";
  EXPECT_EQ(played.summaries[3].at("placing"), "0") << "the preview is gone all the same";

  EXPECT_EQ(played.summaries[4].at("placing"), "0") << "a right click gives the bull up";
  EXPECT_EQ(played.summaries[4].at("herd"), "5");
}

// The times lie close around the stay: a minute before eight, ten past, a minute before half past,
// and a quarter of an hour after that.
TEST_F(PlayerTest, TheMilkVehicleComesAtEightWaitsUntilHalfPastAndDrivesOff) {
  const Played played = Play(
      "ticks 1\nspeed 20\nuntil 2003-03 07:59\nsummary\nuntil 2003-03 08:10\nsummary\n"
      "until 2003-03 08:29\nsummary\nuntil 2003-03 08:45\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 4u);
  const char* states[] = {"6", "0", "0", "6"};  // away, parked, parked, away
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(played.summaries[i].at("vehicleState"), states[i]) << i;
  EXPECT_EQ(played.summaries[1].at("vehicleKind"), "0") << "no milk waits: the three-wheeler comes";
}

// The view on the stall's corner and the pasture beside it: the stall's inside
// lies at (200, 420), a drinking trough at (318, 247).
constexpr const char* kStallView = "move 300 280\nticks 1\nview 30 8\n";

// The order names cow 1, so the checks read entry 1 of the lists. The summaries follow the three
// orders: fetch, walk with her, let go. The steps between them give the farmer time to arrive, so
// a slower walk would need larger counts.
TEST_F(PlayerTest, TheFirstFarmerLeadsACowIntoTheStallAndLetsItGoThere) {
  const Played played = Play(std::string(kStallView) +
                             "order 0 getcow 1\nspeed 5\nticks 400\nsummary\n"
                             "order 0 move 200 420\nticks 600\nsummary\n"
                             "order 0 dropcow\nticks 5\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  EXPECT_EQ(played.summaries[0].at("farmers"), "1");
  EXPECT_EQ(NumberList(played, 0, "activities").at(1), 8) << "led by the farmer";
  EXPECT_EQ(NumberList(played, 1, "cowZones").at(1), 2) << "it followed him into the stall";
  const int after = NumberList(played, 2, "activities").at(1);
  // Either activity is accepted, because both may follow once the cow is let go.
  EXPECT_TRUE(after == 1 || after == 4) << "let go in the stall it heads for a trough, not " << after;
}

// The refused click ends the placing too, which is why the second attempt has to begin with its
// own "place 20". The farmer count stays at 1 after the trough and becomes 2 on the free ground.
TEST_F(PlayerTest, AHiredFarmerJoinsOnlyWhereHeCanWalk) {
  const Played played = Play(std::string(kStallView) +
                             "place 20\nmove 318 247\nticks 1\nsummary\nclick 318 247\nticks 1\nsummary\n"
                             "place 20\nmove 400 330\nticks 1\nsummary\nclick 400 330\nticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 4u);
  EXPECT_EQ(played.summaries[0].at("ghostShown"), "false") << "no farmer on a trough";
  EXPECT_EQ(played.summaries[1].at("farmers"), "1");
  EXPECT_EQ(played.summaries[1].at("placing"), "0");
  EXPECT_EQ(played.summaries[2].at("ghostShown"), "true");
  EXPECT_EQ(played.summaries[3].at("farmers"), "2");
  EXPECT_EQ(played.summaries[3].at("cash"), played.summaries[0].at("cash")) << "hiring costs only his salary";
  EXPECT_EQ(NumberList(played, 3, "farmerJobs"), (std::vector<int>{0, 0})) << "no director: no job for him";
}

// The match starts at seven, so 06:58 is reached at the end of that first day, with the date still
// in March. The few steps after it carry the clock over seven, where the day is closed and the
// month changes.
TEST_F(PlayerTest, TheNightClosesTheDayAsAMonthWithTheSalaryAndTheFineForNoMilk) {
  const Played played = Play("ticks 1\nspeed 20\nuntil 2003-03 06:58\nsummary\nticks 5\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 2u);
  const Summary &before = played.summaries[0], &after = played.summaries[1];
  EXPECT_EQ(before.at("daysPlayed"), "0");
  // The first 16 characters leave the seconds out, since a step at speed 20 need not land on a
  // full minute.
  EXPECT_EQ(after.at("date").substr(0, 16), "2003-04-01 07:00") << "the night turned March into April";
  EXPECT_EQ(after.at("daysPlayed"), "1");
  const float salary = std::stof(ParamsValue("STIPENDIO_FATTORE"));
  const float fine = std::stof(ParamsValue("MULTA_POCO_LATTE"));
  EXPECT_FLOAT_EQ(std::stof(after.at("cash")), std::stof(before.at("cash")) - salary - fine)
      << "one farmer's salary, and the fine: no milk was stored";
}

// The debt is set at the start and outlasts the whole day, so the first summary shows that it
// alone does not end the match; the closing at seven does. The frames and the screenshot
// afterwards show that steps which draw are still carried out once the match is over.
TEST_F(PlayerTest, AFarmWorthLessThanNothingAtTheEndOfTheDayIsBankruptAndTheMatchEnds) {
  const Played played = Play(
      "ticks 1\ncash -100000\nspeed 20\nuntil 2003-03 06:58\nsummary\nticks 5\nsummary\n"
      "frames 5\nscreenshot over.png\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 2u);
  EXPECT_EQ(played.summaries[0].at("matchOver"), "false") << "money may be short during the day";
  EXPECT_EQ(played.summaries[1].at("matchOver"), "true");
  EXPECT_EQ(played.summaries[1].at("daysPlayed"), "0") << "the lost day does not count";
  EXPECT_TRUE(fs::exists("over.png"));
}

// The date is moved to a morning in December just before seven, so that the next closing leads
// into January, where the tax falls due.
TEST_F(PlayerTest, JanuaryBringsTheTaxOnAdultCowsInsteadOfAFineAndTheScoreFollowsTheBestDailyGain) {
  const Played played =
      Play("ticks 1\ncash 40000\ndate 2003-12 06:50\nspeed 20\nsummary\nuntil 2004-01 07:00\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 2u);
  const Summary &before = played.summaries[0], &after = played.summaries[1];
  const float tax = 3 * std::stof(ParamsValue("TASSA_SEMESTRALE_BRUNE"));  // three Bruna cows, the bull pays none
  const float salary = std::stof(ParamsValue("STIPENDIO_FATTORE"));
  EXPECT_NEAR(std::stof(after.at("cash")), std::stof(before.at("cash")) - salary - tax, 0.01f)
      << "no fine for the missing milk in January";
  const double worth = std::stod(after.at("cash")) + std::stod(after.at("goodsValue"));
  // Adding 0.5 and cutting off the fraction rounds a gain to the nearest whole number: 100.2
  // becomes 100.7 and then 100, while 100.6 becomes 101.1 and then 101. Truncation goes towards
  // zero, so a loss of 100.6 becomes -100.1 and then -100.
  const auto gain = static_cast<int>(std::trunc(worth + 0.5 - std::stod(after.at("startWorth"))));
  // The day is judged with the goods valued before the month aged the herd,
  // which moves their value by a little.
  EXPECT_NEAR(std::stoi(after.at("bestDailyGain")), gain, 250) << "the first day's gain";
  // The reported gain is used and not the one worked out above, so this check can be exact: a best
  // gain of 1000 must score 50000. The long long factor keeps the product from overflowing an int.
  EXPECT_EQ(std::stoll(after.at("score")), 50LL * std::stoi(after.at("bestDailyGain")));
}

// The steps add up to 59, 60 and 3600, which checks the last second before a minute, the carry
// into the minute and the carry into the hour.
TEST_F(PlayerTest, TheClockAdvancesOneSecondAStepAtSpeedOne) {
  const Played played = Play("ticks 59\nsummary\nticks 1\nsummary\nticks 3540\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  EXPECT_EQ(played.summaries[0].at("date"), "2003-03-01 07:00:59");
  EXPECT_EQ(played.summaries[1].at("date"), "2003-03-01 07:01:00");
  EXPECT_EQ(played.summaries[2].at("date"), "2003-03-01 08:00:00");
  EXPECT_EQ(played.summaries[2].at("tick"), "3600");
}

TEST_F(PlayerTest, EveryStepPlacesTheFarmsBuildingsInTheScrollingView) {
  // The up arrow stays held through all 120 steps and is let go before the second summary, so that
  // one run scrolls the view far enough to change how many buildings are in it.
  const Played played = Play("ticks 1\nsummary\nhold up\nticks 120\nunhold up\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const int atStart = std::stoi(played.summaries.at(0).at("visible"));
  const int scrolled = std::stoi(played.summaries.at(1).at("visible"));
  EXPECT_GT(atStart, 0) << "the view opens on the farm";
  EXPECT_NE(scrolled, atStart) << "the buildings did not follow the view";
}

TEST_F(PlayerTest, AChosenJoystickScrollsTheMapAsTheArrowsDo) {
  // The pointer rests on the map, so only the device scrolls the view.
  const std::string start = "move 300 280\nticks 1\n";
  // Each scenario is a match of its own with the same number of steps, so clock and animals stand
  // alike at the end and a different frame hash can come from the view alone. This relies on equal
  // scenarios playing alike.
  const char* const still = "ticks 120\nsummary\n";
  const char* const byArrow = "hold up\nticks 120\nunhold up\nsummary\n";
  const char* const byStick = "joystick 0 -10000\nticks 120\nsummary\n";
  const char* const byCentredStick = "joystick 0 0\nticks 120\nsummary\n";
  // Filled in the order of the scenarios: 0 still, 1 arrow, 2 stick pushed up, 3 stick centred. A
  // negative second axis value is up.
  std::vector<std::string> hashes;
  for (const char* scenario : {still, byArrow, byStick, byCentredStick}) {
    const Played played = Play(start + scenario);
    ASSERT_EQ(played.status, 0) << played.err;
    hashes.push_back(played.summaries.at(0).at("frameHash"));
  }
  EXPECT_NE(hashes[1], hashes[0]) << "the arrow scrolls the view";
  EXPECT_EQ(hashes[2], hashes[1]) << "the stick pushed up scrolls it as far";
  EXPECT_EQ(hashes[3], hashes[0]) << "a centred stick leaves it";
}

// Ten steps before the pause and five after it make 07:00:15, so none of the 302 steps in between
// moved the clock. The arrow is held during the pause because the view could scroll without the
// clock; the equal frame hash rules that out.
TEST_F(PlayerTest, APauseStopsTheClockAndTheFarmUntilItEnds) {
  const Played played = Play(
      "ticks 10\nkey p\nticks 2\nsummary\n"
      "hold right\nticks 300\nunhold right\nsummary\n"
      "key p\nticks 5\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  const Summary &paused = played.summaries[0], &later = played.summaries[1], &resumed = played.summaries[2];
  EXPECT_EQ(paused.at("paused"), "true");
  EXPECT_EQ(later.at("date"), paused.at("date"));
  EXPECT_EQ(later.at("frameHash"), paused.at("frameHash")) << "nothing moves, not even the view";
  EXPECT_EQ(resumed.at("paused"), "false");
  EXPECT_EQ(resumed.at("date"), "2003-03-01 07:00:15");
}

TEST_F(PlayerTest, ARunToADateThatCannotComeIsRefused) {
  const Played played = Play("key p\nuntil 2003-04\nsummary\n");
  EXPECT_EQ(played.status, 1);
  EXPECT_NE(played.err.find("line 2"), std::string::npos) << played.err;
  EXPECT_NE(played.err.find("paused"), std::string::npos) << played.err;
  EXPECT_TRUE(played.out.empty()) << "the steps after a refused one are not carried out";
}

// The first case waits on the title, the second on the menu. In the third the click starts a
// match, and the steps are counted from the match's start, so the summary says 5 however long the
// loading screen stayed.
TEST_F(PlayerTest, ARunOfStepsWhileTheFrontEndWaitsForThePlayerFailsWithinABound) {
  const struct {
    const char* scenario;
    int status;
  } cases[] = {
      {"frontend\nticks 10\nsummary\n", 1},
      {"frontend\nkey esc\nframes 3\nuntil 2003-04\nsummary\n", 1},
      // A match on its way: the front end shows a little longer, then the steps run.
      {"frontend\nkey esc\nframes 3\nclick 400 204\nticks 5\nsummary\n", 0},
  };
  for (const auto& c : cases) {
    const Played played = Play(c.scenario);
    EXPECT_EQ(played.status, c.status) << c.scenario << played.err;
    if (c.status == 0) {
      ASSERT_EQ(played.summaries.size(), 1u) << c.scenario;
      EXPECT_EQ(played.summaries[0].at("tick"), "5") << c.scenario;
      // A case that succeeds has no error text and does print a summary, so the checks below do
      // not apply to it.
      continue;
    }
    EXPECT_NE(played.err.find("front end"), std::string::npos) << c.scenario << played.err;
    EXPECT_TRUE(played.out.empty()) << c.scenario << ": the steps after a refused one are not carried out";
  }
}

TEST_F(PlayerTest, AFailedSaveIsReportedAndTheStepsGoOn) {
  TempFolder game;
  // A directory cannot be opened as a file for writing, not even by a user whom file permissions
  // do not hold back, so the save fails wherever the test runs.
  std::filesystem::create_directory(game / "Nuvo.sav.tmp");  // where the new file would be written
  const Played played = PlayInFolder(game.Path(), "ticks 1\nsave\nticks 1\nsummary\n");
  // The status is remembered to the end of the run: the step after the save is still played, which
  // is why the tick reaches 2. A refused run of steps, by contrast, stops the scenario.
  EXPECT_EQ(played.status, 1) << "a failed save is not a good run";
  EXPECT_NE(played.err.find("line 2"), std::string::npos) << played.err;
  ASSERT_EQ(played.summaries.size(), 1u) << "the match goes on, as the game's own save lets it";
  EXPECT_EQ(played.summaries[0].at("tick"), "2");
  EXPECT_FALSE(std::filesystem::exists(game / "Nuvo.sav"));
}

// The match in between uses the other asset set, keeps an arrow held and ends paused, so that
// anything it left behind in the process would change the second reference run. The whole output
// is compared, frame hash included.
TEST_F(PlayerTest, TwoMatchesInOneProcessPlayAsEachWouldAlone) {
  const std::string reference = "ticks 120\nhold down\nticks 30\nunhold down\nsummary\n";
  const Played alone = Play(reference);
  ASSERT_EQ(alone.status, 0) << alone.err;
  const Played other = Play("ticks 50\nhold left\nticks 90\nkey p\nsummary\n", "8bit");
  ASSERT_EQ(other.status, 0) << other.err;
  const Played after = Play(reference);
  EXPECT_EQ(after.out, alone.out);
}

// The frame's pixel at (x, y) of a 24-bit bottom-up bitmap as blue, green, red.
uint32_t BmpPixel(const std::vector<char>& bmp, int x, int y) {
  // Rows are stored from the bottom up, so y = 599 lies at offset 0 and y = 0 at 599 * 2400. A row
  // of 800 * 3 = 2400 bytes is a multiple of 4 and needs no padding.
  const size_t row = (600 - 1 - y) * 800 * 3;
  // The pixels follow the 14-byte file header and the 40-byte info header. Pixel (5, 300) is thus
  // at 54 + 299 * 2400 + 15 = 717669.
  const size_t at = 54 + row + x * 3;
  // Where char is signed, a byte of 0xFF would be -1 and fill the higher bits when widened; the
  // casts keep each colour within its own eight bits.
  return static_cast<uint8_t>(bmp[at]) | static_cast<uint8_t>(bmp[at + 1]) << 8 |
         static_cast<uint8_t>(bmp[at + 2]) << 16;
}

// How many pixels of the middle 100 x 100 of the screen differ.
int CentreChanges(const std::vector<char>& before, const std::vector<char>& after) {
  // The square runs from 250 to 349 and from 350 to 449, around the middle of the 800 x 600
  // screen, so the count lies between 0 and 10000.
  int changed = 0;
  for (int y = 250; y < 350; ++y) {
    for (int x = 350; x < 450; ++x) changed += BmpPixel(before, x, y) != BmpPixel(after, x, y) ? 1 : 0;
  }
  return changed;
}

std::vector<char> ReadFile(const char* name) {
  std::ifstream file(name, std::ios::binary);
  // The extra parentheses around the first argument keep the line from being read as a function
  // declaration. A file that cannot be opened gives an empty vector.
  return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The second P ends the pause before the two Esc end the match. One frame is then drawn before the
// screenshot, so it shows the end frames. Each picture must change more than 2000 of the 10000
// middle pixels.
TEST_F(PlayerTest, PauseAndTheEndOfAMatchShowTheirPicturesOverThePlayScreen) {
  const Played played = Play(
      "ticks 1\nscreenshot play.bmp\nkey p\nticks 1\nscreenshot pause.bmp\nkey p\n"
      "key esc\nkey esc\nframes 1\nscreenshot over.bmp\nframes 100\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const std::vector<char> play = ReadFile("play.bmp");
  EXPECT_GT(CentreChanges(play, ReadFile("pause.bmp")), 2000) << "no pause picture";
  EXPECT_GT(CentreChanges(play, ReadFile("over.bmp")), 2000) << "no game-over picture in the end frames";
}

// The second Esc comes 400 steps after the first, too late to count as its pair, so it asks
// afresh; the third follows one step later and ends the match. The first summary's 401 is the
// opening step plus those 400.
TEST_F(PlayerTest, OneEscInPlayOnlyAsksAndASecondOneSoonAfterEndsTheMatch) {
  const Played played = Play("ticks 1\nkey esc\nticks 400\nsummary\nkey esc\nticks 1\nkey esc\nticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 2u);
  EXPECT_EQ(played.summaries[0].at("matchOver"), "false") << "the match runs on past one Esc";
  EXPECT_EQ(played.summaries[0].at("tick"), "401");
  EXPECT_EQ(played.summaries[1].at("matchOver"), "true") << "two Esc in a row end it";
}

TEST_F(PlayerTest, TheFirstFrameShowsTheFarmInBothColourModes) {
  for (const char* set : {"truecolour", "8bit"}) {
    const Played played = Play("ticks 1\nscreenshot first.bmp\nsummary\n", set);
    ASSERT_EQ(played.status, 0) << set << ": " << played.err;
    EXPECT_EQ(played.summaries.at(0).at("mode"), set);
    const std::vector<char> bmp = ReadFile("first.bmp");
    // Checked before any pixel is read, because BmpPixel indexes the bytes without a bounds check:
    // 54 + 1440000 = 1440054.
    ASSERT_EQ(bmp.size(), 54u + 800 * 600 * 3) << set;
    int lit = 0, total = 0;
    for (int y = 11; y < 553; y += 7) {
      // Every seventh pixel is sampled, 83 across and 78 down, which makes a total of 6474, so
      // more than 5826 of them must not be black. The total is counted in the loop's own step and
      // so follows a change of the bounds.
      for (int x = 11; x < 586; x += 7, ++total) lit += BmpPixel(bmp, x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, total * 9 / 10) << set << ": the map view is mostly black";
    // Left of the map view: no text is ever written there.
    EXPECT_NE(BmpPixel(bmp, 5, 300), 0u) << set << ": the screen frame is missing";
  }
}

}  // namespace
