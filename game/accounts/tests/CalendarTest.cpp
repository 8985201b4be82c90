/*
 * Checks the game clock through the one global calendar: most tests set its public fields
 * directly, call a method and compare the fields, text or value that results. They cover the carry
 * from seconds up to hours, the speed commands, the values derived for night and day, the month
 * text and the saved block. Because the object is shared, the fixture resets it before and after
 * each test.
 */
#include "game/accounts/Calendar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/data/TextTable.h"
#include "tests/kit/Utf16Bytes.h"

namespace {

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCalendar(); }
  void TearDown() override {
    ResetCalendar();
    // Drops the month names that the text test parses, which would otherwise stay in the global
    // table for whatever runs next.
    TextTable::Reset();
  }

  // The clock of a new match.
  static void SetMatchStart() {
    // seconds is left out here: tests that count from second 0 rely on the ResetCalendar call in
    // SetUp.
    calendar.minutes = 0;
    calendar.hours = 7;
    calendar.day = 1;
    calendar.month = 3;
    calendar.year = 2003;
    calendar.speed = 1;
    calendar.topSpeed = 20;
  }
};

TEST_F(CalendarTest, SpeedSixtyMakesEveryStepOneMinute) {
  SetMatchStart();
  calendar.speed = 60;
  for (int step = 1; step <= 3; ++step) {
    calendar.Advance();
    EXPECT_EQ(calendar.seconds, 0u);
    EXPECT_EQ(calendar.minutes, static_cast<uint32_t>(step));
  }
}

TEST_F(CalendarTest, SpeedOneTakesSixtyStepsForAMinute) {
  SetMatchStart();
  // A step adds speed seconds, so 59 steps at speed 1 stop just short of the carry and the next
  // one rolls over.
  for (int step = 0; step < 59; ++step) calendar.Advance();
  EXPECT_EQ(calendar.seconds, 59u);
  EXPECT_EQ(calendar.minutes, 0u);
  calendar.Advance();
  EXPECT_EQ(calendar.seconds, 0u);
  EXPECT_EQ(calendar.minutes, 1u);
}

TEST_F(CalendarTest, MinutesCarryIntoHoursAndHoursWrapWithoutTouchingTheDate) {
  SetMatchStart();
  calendar.speed = 30;
  calendar.hours = 23;
  calendar.minutes = 59;
  calendar.seconds = 30;
  // 30 + 30 seconds fill the minute, 59 + 1 minutes fill the hour and 23 + 1 wraps to 0, so one
  // step runs through the whole chain.
  calendar.Advance();
  EXPECT_EQ(calendar.hours, 0u);
  EXPECT_EQ(calendar.minutes, 0u);
  EXPECT_EQ(calendar.seconds, 0u);
  EXPECT_EQ(calendar.day, 1u);
  EXPECT_EQ(calendar.month, 3u) << "the month changes only at the end of a day";
}

TEST_F(CalendarTest, SecondsPastSixtyRestartFromZero) {
  calendar.speed = 7;  // no speed step: a damaged saved game
  calendar.seconds = 56;
  // 56 + 7 is 63: the 3 seconds over are dropped, not carried, which is why 0 is expected and not
  // 3.
  calendar.Advance();
  EXPECT_EQ(calendar.seconds, 0u);
  EXPECT_EQ(calendar.minutes, 1u);
}

TEST_F(CalendarTest, FasterStopsAtTheTopSpeedAndSlowerAtOne) {
  SetMatchStart();
  std::vector<uint32_t> reached = {calendar.speed};
  // Ends only when CanGoFaster turns false at the top speed; if it stayed true there, the loop
  // would never finish.
  while (calendar.CanGoFaster()) {
    calendar.Faster();
    reached.push_back(calendar.speed);
  }
  EXPECT_EQ(reached, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 10, 15, 20}));
  calendar.Faster();
  EXPECT_EQ(calendar.speed, 20u);

  reached = {calendar.speed};
  while (calendar.CanGoSlower()) {
    calendar.Slower();
    reached.push_back(calendar.speed);
  }
  EXPECT_EQ(reached, (std::vector<uint32_t>{20, 15, 10, 6, 5, 4, 3, 2, 1}));
  calendar.Slower();
  EXPECT_EQ(calendar.speed, 1u);
}

struct SpeedCase {
  uint32_t speed;
  uint32_t topSpeed;
  uint32_t faster;  // the speed after one faster command
  uint32_t slower;  // the speed after one slower command instead
};

// A saved game may carry a top speed, or a speed, that is no step.
TEST_F(CalendarTest, FasterReachesButNeverPassesAnyTopSpeedAndSlowerTakesTheStepBelow) {
  // Below topSpeed, Faster takes the next step or topSpeed, whichever is lower: from 10 the next
  // step is 15, so a top of 12 gives 12. Slower ignores topSpeed and takes the nearest step below:
  // 25 gives 20, 12 gives 10. Slower leaves both 1 and 0 as they are.
  const SpeedCase cases[] = {
      {1, 20, 2, 1},    {15, 20, 20, 10},   {20, 20, 20, 15},  // the steps of a new match
      {20, 25, 25, 15},                                        // the top speed lies between 20 and 30
      {25, 25, 25, 20}, {10, 12, 12, 6},    {12, 12, 12, 10},    {1, 1, 1, 1},
      {7, 20, 10, 6},    // a speed between the steps
      {30, 20, 30, 20},  // above the top speed: no faster
      {60, 60, 60, 30}, {60, 100, 100, 30}, {100, 100, 100, 60}, {0, 20, 1, 0},
  };
  for (const SpeedCase& c : cases) {
    // Sets both fields anew for each command, so slower starts from c.speed and not from where
    // faster ended.
    const auto after = [&](void (Calendar::*command)()) {
      calendar.speed = c.speed;
      calendar.topSpeed = c.topSpeed;
      (calendar.*command)();
      return calendar.speed;
    };
    EXPECT_EQ(after(&Calendar::Faster), c.faster) << "faster from " << c.speed << ", top " << c.topSpeed;
    EXPECT_EQ(after(&Calendar::Slower), c.slower) << "slower from " << c.speed << ", top " << c.topSpeed;
    // Slower has just moved the speed, so it is put back before the query; topSpeed still holds
    // the case's value.
    calendar.speed = c.speed;
    EXPECT_EQ(calendar.CanGoFaster(), c.faster != c.speed)
        << "the button offers what the command does, at " << c.speed << ", top " << c.topSpeed;
  }
}

TEST_F(CalendarTest, TheNightCountsDownToSevenAndTheWorkingDayRunsFromSevenToEight) {
  struct Case {
    uint32_t hours, minutes, seconds;
    uint32_t untilMorning;
    float dayFraction;
  };
  // At 21:00 there are 3 hours to midnight and 7 more to morning, 36000 seconds; at 0:00:30 there
  // are 25200 - 30 = 25170. The working day lasts 13 hours, so 13:30 is 6.5 / 13 = 0.5, and
  // outside it the fraction stays 1.
  const Case cases[] = {
      {6, 59, 0, 60, 1.0f}, {21, 0, 0, 36000, 1.0f},  {0, 0, 30, 25170, 1.0f}, {20, 0, 0, 39600, 1.0f},
      {7, 0, 0, 0, 0.0f},   {13, 30, 0, 63000, 0.5f},  // within the hour of seven the morning has come
  };
  for (const Case& c : cases) {
    calendar.hours = c.hours;
    calendar.minutes = c.minutes;
    calendar.seconds = c.seconds;
    EXPECT_EQ(calendar.SecondsUntilMorning(), c.untilMorning) << c.hours << ":" << c.minutes << ":" << c.seconds;
    EXPECT_NEAR(calendar.WorkingDayFraction(), c.dayFraction, 1e-4f) << c.hours << ":" << c.minutes;
  }
}

TEST_F(CalendarTest, TheTextNamesTheMonthAndYearAndFollowsTheMonthAndTheHourFollowsIt) {
  TextTable::Parse(Utf16File(u"MONTHNAMES(1)=Gennaio\r\nMONTHNAMES(3)=Marzo\r\nMONTHNAMES(12)=Dicembre\r\n"));
  SetMatchStart();
  // Writing month and year directly leaves the text stale, hence this call; AdvanceMonth refreshes
  // the text itself.
  calendar.RebuildText();
  EXPECT_EQ(calendar.text, u"Marzo 2003");

  calendar.month = 11;
  calendar.AdvanceMonth();
  EXPECT_EQ(calendar.text, u"Dicembre 2003");
  calendar.AdvanceMonth();
  EXPECT_EQ(calendar.month, 1u);
  EXPECT_EQ(calendar.year, 2004u);
  EXPECT_EQ(calendar.text, u"Gennaio 2004");
  calendar.hours = 7;
  calendar.minutes = 5;
  EXPECT_EQ(calendar.DateAndHourText(), u"Gennaio 2004 - 07:05");
}

TEST_F(CalendarTest, TheSavedBlockIsTheEightFieldsInOrder) {
  SetMatchStart();
  calendar.seconds = 0x01020304;
  // Each field a value of its own, so that two swapped fields show.
  const struct {
    const char* name;
    uint32_t Calendar::*field;
    uint32_t value;
  } fields[] = {
      {"seconds", &Calendar::seconds, 0x01020304},
      {"minutes", &Calendar::minutes, 41},
      {"hours", &Calendar::hours, 7},
      {"day", &Calendar::day, 1},
      {"month", &Calendar::month, 11},
      {"year", &Calendar::year, 2003},
      {"speed", &Calendar::speed, 6},
      {"top speed", &Calendar::topSpeed, 20},
  };
  for (const auto& f : fields) calendar.*f.field = f.value;
  std::vector<uint8_t> bytes;
  calendar.Write(bytes);
  // Has to be fatal, since the loop below indexes bytes without checking the size.
  ASSERT_EQ(bytes.size(), Calendar::kRecordSize);
  size_t at = 0;
  for (const auto& f : fields) {
    // The top byte is widened to uint32_t before its shift by 24, which keeps a value of 0x80 or
    // more out of the sign bit of int.
    const uint32_t stored = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
    EXPECT_EQ(stored, f.value) << f.name << " at offset " << at << ", low byte first";
    at += 4;
  }

  Calendar loaded;
  ASSERT_TRUE(loaded.Read(bytes));
  std::vector<uint8_t> again;
  loaded.Write(again);
  EXPECT_EQ(again, bytes);
  // Eight fields of 4 bytes make 32, so 31 is one byte short and must be refused.
  EXPECT_FALSE(loaded.Read(std::span(bytes).first(31)));
}

}  // namespace
