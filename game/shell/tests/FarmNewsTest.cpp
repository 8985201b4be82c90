// What the match tells the player of the farm: the first hint of a new
// match, deaths in the message panel (gathered while it waits to be closed,
// below its own message), births, illnesses, falls and refused orders as
// notices that go after a few seconds, and the end of the day that takes
// every dead cow off the herd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/farm/Cow.h"
#include "game/shell/FarmNews.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/shell/Notices.h"
#include "game/shell/tests/MatchFiles.h"
#include "game/ui/MessagePanel.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/Utf16Bytes.h"

namespace {

// FIRST_HINT(2) is absent, and the test of the first hint relies on that gap. %s takes a name and
// %i a count; the numbers in brackets must match the values of the death causes, diseases and
// refusals used below.
constexpr std::u16string_view kTexts =
    u"NEWS_DIED_FEMALE=%s \u00e8 morta.\r\n"
    u"NEWS_DIED_MALE=%s \u00e8 morto.\r\n"
    u"NEWS_DIED_COWS=Sono morte %i mucche.\r\n"
    u"NEWS_DIED_CATTLE=Sono morti %i capi.\r\n"
    u"NEWS_DEATH_CAUSE=Causa:\r\n"
    u"NEWS_DEATH_CAUSES=Cause:\r\n"
    u"DEATH_CAUSE_NAME(1)=umore\r\n"
    u"DEATH_CAUSE_NAME(2)=malattia\r\n"
    u"DEATH_CAUSE_NAME(3)=vecchiaia\r\n"
    u"NEWS_BORN_FEMALE=Nata %s\r\n"
    u"NEWS_BORN_MALE=Nato %s\r\n"
    u"NEWS_BORN_MANY=Nati %i vitelli\r\n"
    u"NEWS_ILL_ONE=%s sta male\r\n"
    u"NEWS_ILL_MANY=%i capi stanno male\r\n"
    u"NEWS_FELL_ONE=%s cade\r\n"
    u"NEWS_FELL_MANY=%i capi cadono\r\n"
    u"DISEASE_NAME(2)=mastite\r\n"
    u"ORDER_REFUSED(3)=Mangiatoie piene\r\n"
    u"ORDER_REFUSED(12)=Nessun capo\r\n"
    u"FIRST_HINT(1)=Mungi.\r\n"
    u"FIRST_HINT(3)=Nutri.\r\n"
    u"LOW_MILK_PENALTY=Multa:\r\n";

// A name as the herd list writes it, its trailing blank left off.
std::u16string Bare(const Cow& cow) {
  // Only blanks at the end go: "Nuvo II " becomes "Nuvo II". The test for an empty string comes
  // first because back() on one is undefined.
  std::u16string name = cow.Name();
  while (!name.empty() && name.back() == u' ') name.pop_back();
  return name;
}

// Covers events told by name and sex alone; one that carries a disease or a refusal is written out
// in full.
FarmEvent Event(FarmEvent::Kind kind, std::u16string name = u"", bool male = false) {
  return FarmEvent{.kind = kind, .name = std::move(name), .male = male};
}

// Each test starts in a fresh match with the bull at herd index 0 and three cows at 1 to 3. The
// hint is still open in the message panel, so a test that wants the deaths alone must hide it
// first.
class FarmNewsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    StartDisplay(24);
    WriteMatchFiles(folder);
    // The texts must be in place before StartMatch, which fills the panel with the hint.
    TextTable::Parse(Utf16File(kTexts));
    ASSERT_TRUE(game.StartMatch());
    ASSERT_EQ(game.cowCount, 4u) << "a bull and three cows";
  }
  void TearDown() override { ResetGameState(); }

  // The cow dies as the farm lets it, and the step's news is told.
  static void Dies(uint32_t index, DeathCause cause) {
    // Die leaves the animal in the herd, so the indices of the others hold and its name can still
    // be read; EndOfDay is what removes it. The news is told directly, without running a Tick.
    Farm farm = game.FarmView();
    game.herd[index]->Die(farm, cause);
    game.TellFarmNews();
  }

  WorkingFolder folder;
  ErrorCapture errors;
};

TEST_F(FarmNewsTest, ANewMatchOpensWithTheFirstHintOneParagraphAfterTheOther) {
  EXPECT_TRUE(messagePanel.Visible());
  EXPECT_EQ(messagePanel.Text(), u"Mungi.\n\nNutri.") << "a hint line the file lacks is left out";

  game.ReleaseMatch();
  TextTable::Reset();
  ASSERT_TRUE(game.StartMatch());
  EXPECT_FALSE(messagePanel.Visible()) << "no hint texts, no panel";
}

TEST_F(FarmNewsTest, DeathsAddUpInTheMessagePanelUntilItIsClosed) {
  messagePanel.Hide();  // the hint read
  const std::u16string first = Bare(*game.herd[1]);
  Dies(1, DeathCause::kUnhappy);
  EXPECT_TRUE(messagePanel.Visible());
  EXPECT_EQ(messagePanel.Text(), first + u" \u00e8 morta.\nCausa: umore");

  Dies(2, DeathCause::kIllness);
  // A single death gives the name in the form for its sex. From two on, a count replaces the
  // names: "mucche" while all are cows, "capi" as soon as a male is among them, and the label
  // turns from "Causa" to "Cause".
  EXPECT_EQ(messagePanel.Text(), u"Sono morte 2 mucche.\nCause: umore, malattia");
  Dies(0, DeathCause::kOldAge);
  EXPECT_EQ(messagePanel.Text(), u"Sono morti 3 capi.\nCause: umore, malattia, vecchiaia") << "the bull is no cow";

  // Hiding stands for the player closing the panel. The count starts afresh, so the fourth death
  // is told by name and not as "4 capi".
  messagePanel.Hide();
  const std::u16string last = Bare(*game.herd[3]);
  Dies(3, DeathCause::kUnhappy);
  EXPECT_EQ(messagePanel.Text(), last + u" \u00e8 morta.\nCausa: umore") << "a closed panel has told its deaths";
}

TEST_F(FarmNewsTest, TheNightsVerdictComesAboveTheDeathsThePanelStillTells) {
  const std::u16string hint = messagePanel.Text();
  Dies(1, DeathCause::kUnhappy);
  // The text is built before EndOfDay, which takes the dead cow out of the herd and moves the
  // later ones down.
  const std::u16string death = Bare(*game.herd[1]) + u" \u00e8 morta.\nCausa: umore";
  EXPECT_EQ(messagePanel.Text(), hint + u"\n\n" + death) << "the hint is not yet read";

  game.cash = 10000.0f;  // the fine leaves the farm solvent
  gameParams.PRODUZIONE_LATTE_MINIMA = 30.0f;
  gameParams.MULTA_POCO_LATTE = 150.0f;
  // The prize is judged before the fines, so its threshold must lie out of reach or the night
  // would bring no fine. The new match's milk is below the minimum of 30, which leads to the
  // charge of 150.
  gameParams.PRODUZIONE_LATTE_PREMIO = 450.0f;
  game.EndOfDay();
  // The verdict takes the place of the hint, while the deaths stay below it after a blank line.
  EXPECT_EQ(messagePanel.Text(), u"Multa: 150.00\n\n" + death);
}

TEST_F(FarmNewsTest, TheEndOfTheDayTakesEveryDeadCowOffTheHerdWhateverItWasDoing) {
  Farm farm = game.FarmView();
  Cow* led = game.herd[1];
  led->Die(farm, DeathCause::kUnhappy);
  // As a dead cow led away by a farmer was left in games saved before.
  led->activity = Cow::kLed;
  game.herd[3]->Die(farm, DeathCause::kIllness);
  // The survivors are followed by pointer because removal closes the gaps: the cow at index 2 ends
  // at index 1, behind the bull.
  const Cow* bull = game.herd[0];
  const Cow* alive = game.herd[2];
  game.EndOfDay();
  ASSERT_EQ(game.cowCount, 2u);
  EXPECT_EQ(game.herd[0], bull);
  EXPECT_EQ(game.herd[1], alive);
}

TEST_F(FarmNewsTest, NoticesTellEachKindOfEventOnOneLineAndEachRefusedOrderOnce) {
  const std::vector<FarmEvent> events = {
      Event(FarmEvent::Kind::kBirth, u"Nuvo II "),
      Event(FarmEvent::Kind::kBirth, u"Paco ", true),
      FarmEvent{.kind = FarmEvent::Kind::kIllnessShows, .name = u"Rosina ", .knownDisease = Cow::kUdderDisease},
      Event(FarmEvent::Kind::kCollapse, u"Alpina "),
      Event(FarmEvent::Kind::kDeath, u"Camilla "),
      FarmEvent{.kind = FarmEvent::Kind::kOrderRefused, .refusal = OrderRefusal::kTroughsFull},
      FarmEvent{.kind = FarmEvent::Kind::kOrderRefused, .refusal = OrderRefusal::kNoCowThere},
      FarmEvent{.kind = FarmEvent::Kind::kOrderRefused, .refusal = OrderRefusal::kTroughsFull},
  };
  // Eight events make five lines. The two births merge into a count, a known disease follows the
  // name in brackets, the death is left to the message panel, and the repeated refusal appears
  // once. Blanks at the end of names are dropped.
  EXPECT_EQ(NoticeTexts(events), (std::vector<std::u16string>{u"Nati 2 vitelli", u"Rosina (mastite) sta male",
                                                              u"Alpina cade", u"Mangiatoie piene", u"Nessun capo"}));
  const std::vector<FarmEvent> several = {
      Event(FarmEvent::Kind::kBirth, u"Paco ", true),     Event(FarmEvent::Kind::kIllnessShows, u"Rosina "),
      Event(FarmEvent::Kind::kIllnessShows, u"Gisella "), Event(FarmEvent::Kind::kCollapse, u"Alpina "),
      Event(FarmEvent::Kind::kCollapse, u"Nuvo "),
  };
  // A lone birth is told by name in the male form; two illnesses or two falls become a count
  // without names.
  EXPECT_EQ(NoticeTexts(several), (std::vector<std::u16string>{u"Nato Paco", u"2 capi stanno male", u"2 capi cadono"}));

  game.farmEvents.RecordRefusal(OrderRefusal::kTroughsFull);
  game.farmEvents.RecordRefusal(OrderOutcome{});
  game.TellFarmNews();
  ASSERT_EQ(game.notices.Lines().size(), 1u) << "an order carried out tells nothing";
  EXPECT_EQ(game.notices.Lines()[0].text, u"Mangiatoie piene");
  EXPECT_TRUE(game.farmEvents.Pending().empty()) << "each step's news is told once";
}

TEST(Notices, ALineStaysFiveSecondsTheNewestLowestAndThreeAtMost) {
  Notices notices;
  notices.Post(u"uno");
  notices.Post(u"");
  for (int32_t step = 0; step < 100; ++step) notices.Step();
  notices.Post(u"due");
  notices.Post(u"uno");  // shown again: newest, its time starts over
  ASSERT_EQ(notices.Lines().size(), 2u) << "an empty text is no notice";
  EXPECT_EQ(notices.Lines()[0].text, u"due");
  EXPECT_EQ(notices.Lines()[1].text, u"uno");
  // Runs 299 steps, one short of the lifetime. Had the second posting of "uno" not restarted its
  // time, the 100 steps before it would have ended that line after 200 of these. Both lines were
  // posted at the same step, so the next one removes both.
  for (int32_t step = 1; step < Notices::kLifetime; ++step) notices.Step();
  EXPECT_EQ(notices.Lines().size(), 2u);
  notices.Step();
  EXPECT_TRUE(notices.Lines().empty()) << "three hundred steps, five seconds of play";

  // Four postings against a limit of three: "a" is dropped and b, c and d remain, oldest on top.
  for (const char16_t* text : {u"a", u"b", u"c", u"d"}) notices.Post(text);
  ASSERT_EQ(notices.Lines().size(), Notices::kMostLines);
  EXPECT_EQ(notices.Lines()[0].text, u"b") << "the oldest gives way";
}

TEST(MessagePanelHeight, APanelGrowsDownwardOnlyForMoreLinesThanItsOwnHeightHolds) {
  const std::vector<std::u16string> one = {u"Multa: 150.00"};
  // The panel's own height is the least it can have; one line does not shrink it.
  EXPECT_EQ(MessagePanel::HeightFor(one), MessagePanel::kHeight);
  // Ten lines and a paragraph's gap: 9 × 15 + 7 + 12 pixels of text and the
  // margins above and below.
  std::vector<std::u16string> many(11, u"riga");
  many[5].clear();
  // Nine lines take 15 pixels each, the tenth 12, and the cleared entry at index 5 only 7: 135 + 7
  // + 12 = 154, plus the two margins.
  EXPECT_EQ(MessagePanel::HeightFor(many), 9 * 15 + 7 + 12 + 2 * MessagePanel::kMargin);
}

}  // namespace
