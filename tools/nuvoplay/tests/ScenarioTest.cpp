/*
 * Checks how scenario text is turned into a list of steps, and how a moment on the farm's clock is
 * compared with the current time. The scripts are parsed from strings in memory and no match is
 * played. Valid scripts go through a helper that expects success and hands back the steps, whose
 * fields are then compared one by one. Malformed ones call the parser directly, since there the
 * failure, its message and the empty list are what is tested.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/nuvoplay/Scenario.h"

namespace {

using platform::MessageType;
using Kind = ScenarioStep::Kind;

// On failure the error is reported and whatever steps there are come back, so callers assert the
// size before they index.
std::vector<ScenarioStep> Parse(const std::string& text) {
  std::istringstream in(text);
  std::vector<ScenarioStep> steps;
  std::string error;
  EXPECT_TRUE(ParseScenario(in, steps, error)) << error;
  return steps;
}

// One line may become several steps: "click 300 40" gives a move, a press and a release, each
// carrying 300, 40. A key is named by its letter, a word or its number, and fields a message has
// no use for stay 0.
TEST(ScenarioTest, InputCommandsBecomeTheMessagesOfAHand) {
  const struct {
    const char* line;
    std::vector<MessageType> types;
    int32_t key, x, y;
  } cases[] = {
      {"move 100 200", {MessageType::MouseMove}, 0, 100, 200},
      {"press 5 6", {MessageType::LeftDown}, 0, 5, 6},
      {"release 5 6", {MessageType::LeftUp}, 0, 5, 6},
      {"rightpress 7 8", {MessageType::RightDown}, 0, 7, 8},
      {"click 300 40", {MessageType::MouseMove, MessageType::LeftDown, MessageType::LeftUp}, 0, 300, 40},
      {"key p", {MessageType::KeyDown, MessageType::KeyUp}, 'P', 0, 0},
      {"keydown esc", {MessageType::KeyDown}, platform::vk::kEscape, 0, 0},
      {"keyup 16", {MessageType::KeyUp}, platform::vk::kShift, 0, 0},
      {"close", {MessageType::Close}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::vector<ScenarioStep> steps = Parse(c.line);
    // Ends the test on a wrong count, which keeps the loop below within the expected types.
    ASSERT_EQ(steps.size(), c.types.size()) << c.line;
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].kind, Kind::Input) << c.line;
      EXPECT_EQ(steps[i].message.type, c.types[i]) << c.line;
      EXPECT_EQ(steps[i].message.key, c.key) << c.line;
      EXPECT_EQ(steps[i].message.x, c.x) << c.line;
      EXPECT_EQ(steps[i].message.y, c.y) << c.line;
    }
  }
}

TEST(ScenarioTest, RunsRequestsAndCommentsKeepTheirLines) {
  const std::vector<ScenarioStep> steps = Parse(
      "# a comment line\n"
      "ticks 600   # ten seconds\n"
      "\n"
      "until 2003-05 12:30\n"
      "hold left\n"
      "pointer out\n"
      "screenshot shots/first.png\n"
      "summary\n"
      "view 36 -2\n"
      "speed 20\n"
      "cow 3 30 28 15\n"
      "place 20\n"
      "order 0 move 300 200\n"
      "order 1 getcow 4\n"
      "order 0 dropstraw\n"
      "cash -250.5\n"
      "date 2003-12 21:00\n"
      "credits\n");
  // The script has 18 lines; the comment and the blank one yield no step, which leaves 16.
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps[0].kind, Kind::RunTicks);
  EXPECT_EQ(steps[0].count, 600u);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[1].kind, Kind::RunUntil);
  EXPECT_EQ(steps[1].until.month, 5u);
  EXPECT_EQ(steps[1].until.hours, 12u);
  EXPECT_EQ(steps[1].line, 4);
  EXPECT_EQ(steps[2].kind, Kind::HoldKey);
  EXPECT_EQ(steps[2].key, platform::vk::kLeft);
  EXPECT_TRUE(steps[2].held);
  EXPECT_EQ(steps[3].kind, Kind::Pointer);
  // The same flag that marks a held key tells whether the pointer is in the window; "out" clears
  // it.
  EXPECT_FALSE(steps[3].held);
  EXPECT_EQ(steps[4].file, "shots/first.png");
  EXPECT_EQ(steps[5].kind, Kind::PrintSummary);
  EXPECT_EQ(steps[6].kind, Kind::View);
  EXPECT_EQ(steps[6].cellX, 36);
  EXPECT_EQ(steps[6].cellY, -2);
  EXPECT_EQ(steps[7].kind, Kind::Speed);
  EXPECT_EQ(steps[7].count, 20u);
  EXPECT_EQ(steps[8].kind, Kind::AddCow);
  // The numbers of a command share general fields: of "cow 3 30 28 15", 3 goes to key, 30 to count
  // and 15 to cellY.
  EXPECT_EQ(steps[8].key, 3);
  EXPECT_EQ(steps[8].count, 30u);
  EXPECT_EQ(steps[8].cellY, 15);
  EXPECT_EQ(steps[9].kind, Kind::Place);
  EXPECT_EQ(steps[9].count, 20u);
  EXPECT_EQ(steps[10].kind, Kind::Order);
  EXPECT_EQ(steps[10].word, "move");
  EXPECT_EQ(steps[10].cellY, 200);
  // For an order, count holds the first number and key the cow's number, here 1 and 4.
  EXPECT_EQ(steps[11].count, 1u);
  EXPECT_EQ(steps[11].key, 4);
  EXPECT_EQ(steps[12].word, "dropstraw");
  EXPECT_EQ(steps[13].kind, Kind::Cash);
  // -250.5 has an exact float value, so plain equality is enough.
  EXPECT_EQ(steps[13].amount, -250.5f);
  EXPECT_EQ(steps[14].kind, Kind::SetDate);
  EXPECT_EQ(steps[14].until.month, 12u);
  EXPECT_EQ(steps[14].until.hours, 21u);
  EXPECT_EQ(steps[15].kind, Kind::Credits);
}

TEST(ScenarioTest, AWrongLineIsNamedAndNothingIsTaken) {
  for (const char* line : {"jump 3",
                           "move 1",
                           "move a b",
                           "ticks -4",
                           "ticks",
                           "key ctrl",
                           "until 2003-13",
                           "until 2003-04 25:00",
                           "pointer sideways",
                           "summary now",
                           "view 3",
                           "view x 2",
                           "speed 0",
                           "speed",
                           "cow 4 30 1 1",
                           "cow 1 30 1",
                           "place 0",
                           "place 21",
                           "order 0 fly",
                           "order 0 get",
                           "order 0 getcow",
                           "order 0 move 3",
                           "cash lots",
                           "date 2003-13",
                           "credits now",
                           "manure -5",
                           "manure",
                           "ill 0 4 3",
                           "ill 0 1 -1",
                           "ill 0 1",
                           "promote",
                           "promote x"}) {
    std::istringstream in(std::string("ticks 1\n") + line + "\n");
    std::vector<ScenarioStep> steps;
    std::string error;
    EXPECT_FALSE(ParseScenario(in, steps, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_TRUE(steps.empty()) << line;
  }
}

// Hours after midnight belong to the day that began the morning before, so 02:00 comes later than
// 23:59 of the same month. Comparing the hours as plain numbers would get this wrong.
TEST(ScenarioTest, AMomentIsReachedInTheOrderOfAFarmDay) {
  const ClockMoment twoAm{2003, 3, 2, 0};  // the night at the end of March's day
  EXPECT_FALSE(twoAm.ReachedBy(2003, 3, 23, 59));
  EXPECT_TRUE(twoAm.ReachedBy(2003, 3, 2, 0));
  EXPECT_TRUE(twoAm.ReachedBy(2003, 4, 7, 0));
  const ClockMoment april{2003, 4, 7, 0};
  // 06:59 in March is still the end of March's day, one minute before April's begins at 07:00.
  EXPECT_FALSE(april.ReachedBy(2003, 3, 6, 59));
  EXPECT_TRUE(april.ReachedBy(2003, 4, 7, 0));
  // The year outranks the month: January 2004 is past April 2003 although 1 is less than 4.
  EXPECT_TRUE(april.ReachedBy(2004, 1, 7, 0));
}

}  // namespace
