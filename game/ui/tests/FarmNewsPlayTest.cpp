// The farm telling the player what happens, played headless on the shipped
// texts: the first hint of a new match, the herd that dies unmilked on its
// third day, and orders of the player's farmer that cannot be carried out.
#include <gtest/gtest.h>

#include <string>

#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

// The pointer rests on the map, so the view stays on the first farmer.
const std::string kStart = "move 300 280\nticks 1\n";
std::string Click(const char* at) { return std::string("move ") + at + "\nticks 1\nclick " + at + "\nticks 1\n"; }
constexpr const char* kCloseMessage = "420 223";
// The first farmer where the view opens on him, and two of his order
// buttons: milk, and fetch a cow.
constexpr const char* kFarmer = "287 252";
constexpr const char* kMilkOrder = "750 430";
constexpr const char* kFetchOrder = "750 455";
// Ground of the map with no animal on it.
constexpr const char* kNothing = "480 180";

// The summary writes every character beyond ASCII as \uXXXX, a line end too.
constexpr const char* kLineEnd = "\\u000a";

TEST(FarmNewsPlayTest, ANewMatchLeftAloneShowsTheFirstHintAllDayUntilItIsClosed) {
  const Played played =
      Play(kStart + "speed 20\nuntil 2003-03 20:00\nsummary\n" + Click(kCloseMessage) + "ticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary& evening = played.summaries.at(0);
  EXPECT_EQ(evening.at("message"), "true");
  EXPECT_EQ(evening.at("messageText").rfind("Mungi le mucche ogni giorno", 0), 0u) << evening.at("messageText");
  EXPECT_NE(evening.at("messageText").find("freezer"), std::string::npos) << "where the milk goes";
  EXPECT_EQ(played.summaries.at(1).at("message"), "false");
}

TEST(FarmNewsPlayTest, TheHerdLeftUnmilkedDiesOnItsThirdDayAndThePanelSaysSoOnce) {
  // Each night's fine closed in the morning; by 23:00 of the third day the
  // three cows have died of their mood.
  const Played played = Play(kStart + "speed 20\nuntil 2003-05\n" + Click(kCloseMessage) + "ticks 3600\nsummary\n" +
                             "until 2003-06\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary& night = played.summaries.at(0);
  EXPECT_EQ(NumberList(played, 0, "activities"), (std::vector<int>{11, 16, 16, 16})) << "the bull lives";
  EXPECT_EQ(night.at("message"), "true");
  EXPECT_EQ(night.at("messageText"),
            std::string("Sono morte 3 mucche.") + kLineEnd + "Causa: umore a zero (mungere in tempo, stalla la notte)");
  const Summary& morning = played.summaries.at(1);
  EXPECT_EQ(morning.at("herd"), "1") << "the end of the day took the dead away";
  EXPECT_EQ(morning.at("messageText").find("Sono morte 3 mucche."), morning.at("messageText").rfind("Sono morte"))
      << "the deaths are told once, below the night's fine";
}

TEST(FarmNewsPlayTest, AnOrderOfThePlayersFarmerThatCannotBeCarriedOutSaysWhyForAFewSeconds) {
  const std::string farmerSelected = Click(kCloseMessage) + Click(kFarmer);
  const struct {
    const char* what;
    std::string scenario;
    const char* notice;
  } cases[] = {
      {"drop food with every trough full", "order 0 dropfood\nticks 1\n", "Le mangiatoie sono gi\\u00e0 piene"},
      {"milk with no udder full yet", farmerSelected + Click(kMilkOrder), "Nessuna mucca da mungere adesso"},
      {"fetch, clicked beside every cow", farmerSelected + Click(kFetchOrder) + Click(kNothing),
       "Nessun capo dove hai cliccato: clicca proprio sull'animale"},
  };
  for (const auto& c : cases) {
    const Played played = Play(kStart + c.scenario + "summary\nticks 300\nsummary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    EXPECT_EQ(played.summaries.at(0).at("notices"), c.notice) << c.what;
    EXPECT_EQ(NumberList(played, 0, "farmerPhases"), std::vector<int>{0}) << c.what << ": he stays";
    EXPECT_EQ(played.summaries.at(1).at("notices"), "") << c.what << ": gone after five seconds";
  }
}

}  // namespace
