// The play screen's buttons, played headless: their pictures, clicks,
// latching, tool-tips, the fixed buttons' commands, the lists and the
// message panel.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

// The middle of a button whose top-left corner and size are given.
struct Spot {
  int x, y;
  std::string Text() const { return std::to_string(x) + " " + std::to_string(y); }
};
// These are screen points the tests click, and menus share them: 642 200 is the Bruna purchase,
// the hay barn purchase or the economy fodder, depending on the open menu. A click on one
// therefore needs the clicks that open its menu first.
constexpr Spot kFarmTab{634, 128}, kTownTab{702, 128};
constexpr Spot kSlower{651, 578}, kFaster{677, 578};
constexpr Spot kCredits{780, 579}, kNewDay{696, 52}, kCloseMessage{420, 223};
constexpr Spot kStore{619, 162}, kMarket{723, 162}, kCowsMenu{627, 162};
constexpr Spot kBuyBruna{642, 200}, kBuyFeedTrough{764, 200};
constexpr Spot kListUp{776, 193}, kListDown{776, 277}, kFirstRow{680, 193};
constexpr Spot kSellBovine{764, 225}, kResume{622, 162};
// Once the barn stands its enlargement takes the place of its purchase, hence the one point under
// two names.
constexpr Spot kYard{645, 162}, kFodder{671, 162}, kBuildHayBarn{642, 200}, kEconomyFodder{642, 200},
    kGoodFodder{703, 200}, kUpgradeHayBarn = kBuildHayBarn;
// Nothing of the interface lies here.
constexpr Spot kMap{300, 280};

// The step after the move lets the game see the pointer in its new place before the next command.
std::string Move(Spot at) { return "move " + at.Text() + "\nticks 1\n"; }
// The pointer stays on the button afterwards. A usable button that is not latched then reads S
// instead of E, so a test that wants the resting picture moves to kMap before the summary.
std::string Click(Spot at) { return Move(at) + "click " + at.Text() + "\nticks 1\n"; }

// The picture letter (and + when latched) of the first shown button of the
// folder; empty when the last frame did not show it.
std::string StateOf(const Summary& summary, const std::string& folder) {
  std::istringstream buttons(summary.at("buttons"));
  for (std::string entry; buttons >> entry;) {
    // The entries read like Fattoria:P+, parted by blanks. The colon belongs to the comparison, so
    // a folder whose name only begins the same is passed over; cutting nine characters from the
    // example leaves P+.
    if (entry.rfind(folder + ":", 0) == 0) return entry.substr(folder.size() + 1);
  }
  return "";
}

const std::string kStart = Move(kMap);

TEST(InterfaceTest, AButtonShowsItsFourPicturesAndLatchesOnAClickThatBeganAndEndedOnIt) {
  const struct {
    const char* what;
    std::string scenario;
    // E is the resting picture, S the one under the pointer, P the one held down or latched, D the
    // one of a button that cannot be used.
    const char* farmTab;
  } cases[] = {
      {"pointer away", "", "E"},
      {"pointer over it", Move(kFarmTab), "S"},
      {"held down on it", Move(kFarmTab) + "press " + kFarmTab.Text() + "\nticks 1\n", "P"},
      {"pressed on it, dragged off", "press " + kFarmTab.Text() + "\nmove " + kMap.Text() + "\nticks 1\n", "E"},
      {"pressed on it, released off",
       "press " + kFarmTab.Text() + "\nmove " + kMap.Text() + "\nrelease " + kMap.Text() + "\nticks 2\n", "E"},
      {"pressed off, released on it",
       "press " + kMap.Text() + "\nmove " + kFarmTab.Text() + "\nrelease " + kFarmTab.Text() + "\nticks 1\n" +
           Move(kMap),
       "E"},
      {"clicked", Click(kFarmTab) + Move(kMap), "P+"},
      {"the match paused, a step after the key", "key p\nticks 2\n", "D"},
  };
  for (const auto& c : cases) {
    const Played played = Play(kStart + c.scenario + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary& s = played.summaries.at(0);
    EXPECT_EQ(StateOf(s, "Fattoria"), c.farmTab) << c.what;
    // Both sides are truth values: the menu's button must be absent in every case except the
    // completed click. The expected text is made a string because comparing two character pointers
    // would compare addresses.
    EXPECT_EQ(StateOf(s, "Mucche").empty(), std::string(c.farmTab) != "P+") << c.what << ": the tab's menu";
  }
}

TEST(InterfaceTest, ClickingALatchedButtonRunsNothing) {
  // The tab's command would close the open shop; latched, it does not run.
  const Played played = Play(kStart + Click(kTownTab) + Click(kMarket) + Click(kTownTab) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // Had the second click on the town tab run its command, the market and its purchase buttons
  // would be gone. The pointer rests on the tab, so the Bruna button reads E.
  EXPECT_EQ(StateOf(played.summaries.at(0), "Mercato"), "P+");
  EXPECT_EQ(StateOf(played.summaries.at(0), "CompraBruna"), "E");
}

TEST(InterfaceTest, TheToolTipGoesIntoTheHoverTextWithThePriceAndWhatIsMissing) {
  const struct {
    const char* what;
    std::string scenario;
    Spot button;
    const char* folder;
    const char* state;
    const char* hoverText;
  } cases[] = {
      {"a tab", "", kFarmTab, "Fattoria", "S", "Fattoria"},
      {"a price", Click(kTownTab) + Click(kMarket), kBuyBruna, "CompraBruna", "S",
       "Compra una manza Bruna di un anno - Costo: 900.00"},
      {"a price above the cash", "cash 100\n" + Click(kTownTab) + Click(kMarket), kBuyBruna, "CompraBruna", "D",
       "Compra una manza Bruna di un anno - Costo: 900.00"},
      {"a requirement", Click(kTownTab) + Click(kStore), kBuyFeedTrough, "CompraMangimaia", "D",
       "Compra una mangiatoia per il mangime speciale - Costo: 200.00 (serve un silos del mangime)"},
  };
  for (const auto& c : cases) {
    const Played played = Play(kStart + c.scenario + Move(c.button) + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    EXPECT_EQ(StateOf(played.summaries.at(0), c.folder), c.state) << c.what;
    // The whole text is compared. Too little cash changes only the picture, from S to D, while a
    // missing requirement also adds its reason in brackets after the price.
    EXPECT_EQ(played.summaries.at(0).at("hoverText"), c.hoverText) << c.what;
  }
}

TEST(InterfaceTest, WithoutASoundCardTheSoundButtonCannotBeUsedAndSaysWhy) {
  constexpr Spot kOptionsTab{770, 128}, kSound{659, 162};
  const std::string scenario = kStart + Click(kOptionsTab) + Move(kSound) + "summary\n";
  const struct {
    const char* what;
    // Both matches are played while the table is built; the loop only reads their results.
    Played played;
    const char* state;
    const char* hoverText;
  } cases[] = {
      {"a sound card", Play(scenario), "S", "Disattiva i suoni"},
      {"no sound card", PlayWithoutSound(scenario), "D", "Suoni non disponibili: nessuna scheda audio"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.played.status, 0) << c.what << ": " << c.played.err;
    const Summary& summary = c.played.summaries.at(0);
    // The button's folder names what a click would do, so it is AudioOff while sounds play and
    // AudioOn when there are none.
    EXPECT_EQ(StateOf(summary, c.state[0] == 'S' ? "AudioOff" : "AudioOn"), c.state) << c.what;
    EXPECT_EQ(summary.at("hoverText"), c.hoverText) << c.what;
  }
}

TEST(InterfaceTest, APauseOpensTheOptionsWhoseButtonsAloneWorkUntilTheResumeButton) {
  const Played played = Play(kStart + Click(kTownTab) + Click(kMarket) + "key p\nticks 1\n" + Move(kMap) + "summary\n" +
                             Click(kResume) + Move(kMap) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // The pause came while the market was open; the second summary follows the click that resumes
  // the match.
  const Summary &paused = played.summaries.at(0), &resumed = played.summaries.at(1);
  EXPECT_EQ(paused.at("paused"), "true");
  EXPECT_EQ(StateOf(paused, "Opzioni"), "D+") << "open, though it does not work while paused";
  EXPECT_EQ(StateOf(paused, "Mercato"), "") << "the town's menus closed";
  EXPECT_EQ(StateOf(paused, "Riprendi"), "E");
  EXPECT_EQ(StateOf(paused, "Fattoria"), "D");
  EXPECT_EQ(resumed.at("paused"), "false");
  EXPECT_EQ(StateOf(resumed, "Pausa"), "E");
  // Resuming leaves the options open: inside them the button changes from Riprendi back to Pausa.
  EXPECT_EQ(StateOf(resumed, "Opzioni"), "P+");
}

TEST(InterfaceTest, TheSpeedButtonsStepTheClockWithinItsLimits) {
  std::string scenario = kStart;
  // One summary per click, so summary i shows the clock after click i + 1.
  for (int i = 0; i < 10; ++i) scenario += Click(kFaster) + "summary\n";
  for (int i = 0; i < 10; ++i) scenario += Click(kSlower) + "summary\n";
  const Played played = Play(scenario);
  ASSERT_EQ(played.status, 0) << played.err;
  // The match starts at speed 1. Click 8 reaches 20 and clicks 9 and 10 change nothing; click 11
  // steps back to 15, click 18 reaches 1 and the last two change nothing.
  const char* const speeds[] = {"2",  "3",  "4", "5", "6", "10", "15", "20", "20", "20",
                                "15", "10", "6", "5", "4", "3",  "2",  "1",  "1",  "1"};
  for (size_t i = 0; i < std::size(speeds); ++i) {
    EXPECT_EQ(played.summaries.at(i).at("speed"), speeds[i]) << "click " << i + 1;
  }
  // The pointer still rests on the button, so a usable one would read S.
  EXPECT_EQ(StateOf(played.summaries.at(8), "Aumenta"), "D") << "at the top speed";
  EXPECT_EQ(StateOf(played.summaries.at(19), "Cala"), "D") << "at speed 1";
}

TEST(InterfaceTest, TheHourOfTheClockStandsBesideTheMonth) {
  const Played played =
      Play(kStart + "summary\nspeed 20\nuntil 2003-03 08:00\nsummary\nuntil 2003-03 21:35\nsummary\n" +
           "until 2003-04\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // The night ends the month at 06:59.
  const char* const shown[] = {"Marzo 2003 - 07:00", "Marzo 2003 - 08:00", "Marzo 2003 - 21:35", "Aprile 2003 - 06:59"};
  // The first text is the start of the match. One played day stands for a calendar month, which is
  // why March is followed by April after a single night.
  for (size_t i = 0; i < std::size(shown); ++i) EXPECT_EQ(played.summaries.at(i).at("calendarText"), shown[i]);
}

TEST(InterfaceTest, TheNewDayIsOfferedOnlyAtNightOnceNoCowIsAwakeAndEndsTheDay) {
  // The first herd lows all night on this farm; sold, it leaves none awake.
  std::string sellTheHerd;
  // The herd is four head. Each sale takes the selected animal off the list and the next one moves
  // up, so the first row is right every time.
  for (int i = 0; i < 4; ++i) {
    sellTheHerd +=
        Click(kFarmTab) + Click(kCowsMenu) + Click(kFirstRow) + Click(kTownTab) + Click(kMarket) + Click(kSellBovine);
  }
  // Shared by both matches: it runs to half past eleven on the first night and takes a summary
  // there. In each match that is summary 1, with one before it and one after the click on the new
  // day.
  const std::string night = "speed 20\nuntil 2003-03 23:30\nticks 1\nsummary\n";
  const Played awake = Play(kStart + Click(kNewDay) + "summary\n" + night + Click(kNewDay) + "summary\n");
  const Played sold = Play(kStart + sellTheHerd + "summary\n" + night + Click(kNewDay) + "ticks 1\nsummary\n");
  ASSERT_EQ(awake.status, 0) << awake.err;
  ASSERT_EQ(sold.status, 0) << sold.err;
  EXPECT_EQ(StateOf(awake.summaries.at(0), "NuovoGiorno"), "D") << "by day";
  EXPECT_EQ(awake.summaries.at(1).at("newDayOffered"), "false") << "a cow lows";
  EXPECT_EQ(StateOf(awake.summaries.at(1), "NuovoGiorno"), "D");
  EXPECT_EQ(awake.summaries.at(2).at("daysPlayed"), "0") << "a click on the disabled button does nothing";
  EXPECT_EQ(sold.summaries.at(0).at("herd"), "0");
  EXPECT_EQ(sold.summaries.at(1).at("newDayOffered"), "true");
  EXPECT_EQ(StateOf(sold.summaries.at(1), "NuovoGiorno"), "E");
  EXPECT_EQ(sold.summaries.at(2).at("daysPlayed"), "1") << "the click ended the day";
  EXPECT_EQ(sold.summaries.at(2).at("date").substr(0, 7), "2003-04");
  EXPECT_EQ(StateOf(sold.summaries.at(2), "NuovoGiorno"), "D");
}

TEST(InterfaceTest, TheCreditsButtonRollsTheCreditsAndWaitsForTheirEnd) {
  const Played played = Play(kStart + Click(kCredits) + "ticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("credits"), "true");
  EXPECT_EQ(StateOf(played.summaries.at(0), "Credits"), "D");
}

TEST(InterfaceTest, TheMessagePanelShowsTheNightsVerdictUntilItsCloseButton) {
  // The first night fines the farm for too little milk.
  const Played played =
      Play(kStart + "speed 20\nuntil 2003-04 07:30\nticks 1\nsummary\n" + Click(kCloseMessage) + "ticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("message"), "true");
  EXPECT_EQ(StateOf(played.summaries.at(0), "ChiudiFinestra"), "E");
  // The panel takes its button along: a closed panel leaves no entry, which StateOf reports as
  // empty text.
  EXPECT_EQ(played.summaries.at(1).at("message"), "false");
  EXPECT_EQ(StateOf(played.summaries.at(1), "ChiudiFinestra"), "");
}

TEST(InterfaceTest, TheHerdListScrollsOneRowAtATimeAndStopsAtItsEnds) {
  // Eight more cows make twelve: rows 0 .. 7 can lead the list.
  std::string scenario = kStart;
  for (int i = 0; i < 8; ++i) scenario += "cow 1 30 " + std::to_string(30 + i) + " 6\n";
  scenario += Click(kFarmTab) + Click(kCowsMenu) + "summary\n";
  for (int i = 0; i < 8; ++i) scenario += Click(kListDown) + "summary\n";
  scenario += Click(kListUp) + "summary\n";
  const Played played = Play(scenario);
  ASSERT_EQ(played.status, 0) << played.err;
  // Summary 0 comes before a scroll, summaries 1 to 8 after the clicks down and summary 9 after
  // the click up. Twelve cows less five shown rows give 7 as the last offset, so click 8 changes
  // nothing.
  const char* const offsets[] = {"0", "1", "2", "3", "4", "5", "6", "7", "7", "6"};
  for (size_t i = 0; i < std::size(offsets); ++i) {
    EXPECT_EQ(played.summaries.at(i).at("listOffset"), offsets[i]) << "summary " << i;
  }
  EXPECT_EQ(StateOf(played.summaries.at(0), "ListaSu"), "D") << "at the top";
  EXPECT_EQ(StateOf(played.summaries.at(8), "ListaGiu"), "D") << "at the end";
  std::istringstream buttons(played.summaries.at(0).at("buttons"));
  int rows = 0;
  // The list's row buttons have folders beginning with Mucca; the menu's own button, Mucche,
  // differs in the fifth letter and is not counted.
  for (std::string entry; buttons >> entry;) rows += entry.rfind("Mucca", 0) == 0 ? 1 : 0;
  EXPECT_EQ(rows, 5) << "five rows show";
}

TEST(InterfaceTest, APurchaseButtonStaysPressedWhileItsPreviewWaitsAndARightClickReleasesIt) {
  const Played played = Play(kStart + Click(kTownTab) + Click(kMarket) + Click(kBuyBruna) + Move(kMap) +
                             "summary\nrightpress 300 280\nticks 2\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  // The field is nonzero while a preview waits and 0 once it is given up.
  EXPECT_EQ(played.summaries.at(0).at("placing"), "16");
  // Latched although the pointer is on the map: the latch lasts as long as the preview.
  EXPECT_EQ(StateOf(played.summaries.at(0), "CompraBruna"), "P+");
  EXPECT_EQ(played.summaries.at(1).at("placing"), "0");
  EXPECT_EQ(StateOf(played.summaries.at(1), "CompraBruna"), "E");
}

TEST(InterfaceTest, TheYardBuildsAHayBarnThenOffersItsEnlargementAndTheFodderShopFillsIt) {
  // The barn goes on the building ground by the road.
  const std::string buildTheBarn = Click(kTownTab) + Click(kYard) + Click(kBuildHayBarn) +
                                   "view 18 2\nmove 287 271\nticks 1\nclick 287 271\nticks 2\nsummary\n";
  // Summary 1 follows one purchase of economy fodder, summary 2 the enlargement. The pointer ends
  // on the good fodder both times, so first its reason and then its S can be read.
  const Played played =
      Play(kStart + buildTheBarn + Click(kFodder) + Click(kEconomyFodder) + Move(kGoodFodder) + "summary\n" +
           Click(kYard) + Click(kUpgradeHayBarn) + Click(kFodder) + Move(kGoodFodder) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary &built = played.summaries.at(0), &filled = played.summaries.at(1), &enlarged = played.summaries.at(2);
  const float price = std::stof(ParamsValue("COSTO_FIENILE"));
  const float economy = std::stof(ParamsValue("COSTO_MANGIME_ECONOMICO"));
  const std::string good = ParamsValue("COSTO_MANGIME_BUONO");
  const float start = std::stof(ParamsValue("EURO_INIZIALI"));
  EXPECT_FLOAT_EQ(std::stof(built.at("cash")), start - price) << "the barn is paid when it stands";
  EXPECT_EQ(StateOf(built, "CostruisciFienile"), "") << "the yard offers the enlargement instead";
  EXPECT_EQ(StateOf(built, "MiglioraFienile"), "E");
  EXPECT_FLOAT_EQ(std::stof(filled.at("cash")), start - price - economy) << "100 units of economy fodder";
  EXPECT_EQ(StateOf(filled, "CompraMangimeBuono"), "D");
  char costs[32];
  // The button prints two decimals, the parameter text need not, so the price is formatted before
  // it is compared.
  std::snprintf(costs, sizeof costs, "%.2f", std::stod(good));
  EXPECT_EQ(filled.at("hoverText"), "Compra fino a 100 unit\\u00e0 di fieno di qualit\\u00e0 - Costo: " +
                                        std::string(costs) + " (serve il fienile ampliato)");
  EXPECT_FLOAT_EQ(std::stof(enlarged.at("cash")),
                  start - price - economy - std::stof(ParamsValue("COSTO_MIGLIORA_FIENILE")));
  EXPECT_EQ(StateOf(enlarged, "CompraMangimeBuono"), "S") << "the enlarged barn takes good fodder";
}

TEST(InterfaceTest, TheWindowButtonsShowOnlyInTrueColourFullScreenAndTakeTheGameBackToItsWindow) {
  const std::string windowButtons = "ChiudiFinestra RitornaFinestra IconizzaFinestra";
  const auto shown = [](const Summary& summary) {
    std::string folders;
    for (const char* folder : {"ChiudiFinestra", "RitornaFinestra", "IconizzaFinestra"}) {
      // Joins the shown folders with a blank between them, in the fixed order of the list, so that
      // one comparison tells which of the three are there.
      if (!StateOf(summary, folder).empty()) folders += std::string(folders.empty() ? "" : " ") + folder;
    }
    return folders;
  };
  // The message panel's close button has the same picture: the first hint
  // goes first.
  const std::string scenario = kStart + Click(kCloseMessage) + "ticks 1\nsummary\nmaximise\nticks 1\n" + Move(kMap) +
                               "summary\n" + Click(Spot{784, 5}) + "ticks 1\nsummary\n";
  // The same commands are played in both colour modes. In 8-bit colour the last click finds no
  // window button to press.
  const Played trueColour = Play(scenario);
  const Played indexed = Play(scenario, "8bit");
  ASSERT_EQ(trueColour.status, 0) << trueColour.err;
  ASSERT_EQ(indexed.status, 0) << indexed.err;
  EXPECT_EQ(shown(trueColour.summaries.at(0)), "") << "in the window";
  EXPECT_EQ(shown(trueColour.summaries.at(1)), windowButtons) << "full screen";
  EXPECT_EQ(shown(trueColour.summaries.at(2)), "") << "back in the window";
  for (const Summary& summary : indexed.summaries) EXPECT_EQ(shown(summary), "") << "never in 8-bit colour";
}

}  // namespace
