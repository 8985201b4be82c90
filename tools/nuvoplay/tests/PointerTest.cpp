// The pointer on the play screen, played headless: what a click, a drag and
// a right click select, order, build and buy, and what the pointer marks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

struct Cell {
  int x, y;
};

// The screen point of a map cell's middle while the view is centred on
// another cell, away from the map's edges where the view stops short.
std::string At(Cell view, Cell cell) {
  const int x = 287 + 32 * ((cell.x - cell.y) - (view.x - view.y));
  const int y = 271 + 16 * ((cell.x + cell.y) - (view.x + view.y));
  return std::to_string(x) + " " + std::to_string(y);
}

// The pointer rests on the map, so the view does not scroll, and the view
// is centred on the cell.
std::string Looking(Cell view) {
  return "move 300 280\nticks 1\nview " + std::to_string(view.x) + " " + std::to_string(view.y) + "\n";
}

// The view on the pasture by the milking parlour. The first farmer stands
// at (157, 157), a drinking trough at (285, 262); a cow put on (34, 4)
// grazes at (510, 274); nothing stands at (480, 400).
constexpr Cell kPasture{30, 7};
const std::string kPastureView = Looking(kPasture) + "cow 1 30 34 4\n";
constexpr const char* kFarmer = "157 157";
constexpr const char* kTrough = "285 262";
constexpr const char* kCow = "510 274";
constexpr const char* kNothing = "480 400";
// The side panel.
constexpr const char* kPanel = "700 300";

std::string Click(const std::string& point) { return "move " + point + "\nticks 1\nclick " + point + "\nticks 1\n"; }

TEST(PointerTest, AClickSelectsWhatThePointerShowsAndOnlyThat) {
  const struct {
    const char* what;
    const char* point;
    const char* cow;
    const char* farmer;
    const char* building;
  } cases[] = {
      {"the cow", kCow, "4", "-1", "-1"},
      {"the farmer", kFarmer, "-1", "0", "-1"},
      {"the trough", kTrough, "-1", "-1", "12"},
      {"nothing", kNothing, "-1", "-1", "-1"},
  };
  for (const auto& c : cases) {
    // The farmer was selected before: any click on the map chooses anew.
    const Played played = Play(kPastureView + Click(kFarmer) + "move " + c.point + "\nticks 1\nsummary\nclick " +
                               c.point + "\nticks 1\nsummary\n");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.summaries.size(), 2u);
    const Summary &hovering = played.summaries[0], &clicked = played.summaries[1];
    const bool something = std::string(c.point) != kNothing;
    EXPECT_EQ(hovering.at("hovered"), something ? "1" : "0") << c.what;
    EXPECT_EQ(hovering.at("hoverText").empty(), !something) << c.what << ": its name shows while pointed at";
    EXPECT_EQ(clicked.at("selectedCow"), c.cow) << c.what;
    EXPECT_EQ(clicked.at("selectedFarmer"), c.farmer) << c.what;
    EXPECT_EQ(clicked.at("selectedBuilding"), c.building) << c.what;
    EXPECT_EQ(clicked.at("hovered"), "0") << c.what << ": the click clears the marks";
  }
}

// Whether the last frame showed the first button of the folder latched.
bool LatchedIn(const Summary& summary, const std::string& folder) {
  std::istringstream buttons(summary.at("buttons"));
  for (std::string entry; buttons >> entry;) {
    if (entry.rfind(folder + ":", 0) == 0) return entry.back() == '+';
  }
  return false;
}

TEST(PointerTest, WhatIsSelectedOnTheMapClosesTheOpenSheetWhosePlaceItsPanelTakes) {
  // The farm tab's balances, then a sheet: the general one or the herd's.
  const std::string balances = Click("634 128") + Click("765 162");
  const struct {
    const char* what;
    const char* point;
    const char* sheetAt;
    const char* sheet;
  } cases[] = {
      {"a cow, the general sheet", kCow, "701 225", "BilancioGenerale"},
      {"a cow, the herd sheet", kCow, "640 200", "BilancioBovini"},
      {"the farmer", kFarmer, "701 225", "BilancioGenerale"},
      {"the trough", kTrough, "701 225", "BilancioGenerale"},
      {"nothing", kNothing, "701 225", "BilancioGenerale"},
  };
  for (const auto& c : cases) {
    const Played played = Play(kPastureView + balances + Click(c.sheetAt) + "move 300 280\nticks 1\nsummary\n" +
                               Click(c.point) + "summary\n" + Click(c.sheetAt) + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary &open = played.summaries.at(0), &selected = played.summaries.at(1),
                  &reopened = played.summaries.at(2);
    const bool something = std::string(c.point) != kNothing;
    EXPECT_TRUE(LatchedIn(open, c.sheet)) << c.what << ": the sheet was open";
    EXPECT_EQ(LatchedIn(selected, c.sheet), !something) << c.what << ": the selection's panel shows alone";
    EXPECT_TRUE(LatchedIn(selected, "Bilanci")) << c.what << ": the sheets stay offered";
    EXPECT_TRUE(LatchedIn(reopened, c.sheet)) << c.what;
    for (const char* kind : {"selectedCow", "selectedFarmer", "selectedBuilding"}) {
      EXPECT_EQ(reopened.at(kind), "-1") << c.what << ": the sheet shows alone again";
    }
  }
}

TEST(PointerTest, TheCreditsRollingInTheSidePanelStopForTheSelectionsPanel) {
  const Played played =
      Play(kPastureView + Click("780 579") + "summary\n" + Click(kNothing) + "summary\n" + Click(kCow) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("credits"), "true");
  EXPECT_EQ(played.summaries.at(1).at("credits"), "true") << "a click on bare ground selects nothing";
  EXPECT_EQ(played.summaries.at(2).at("selectedCow"), "4");
  EXPECT_EQ(played.summaries.at(2).at("credits"), "false");
}

TEST(PointerTest, ADragSelectsOneThingTheLastAddedFarmerInTheBoxFirstThenTheOtherOne) {
  // A second farmer hired beside the first; the box from an empty spot of
  // the building ground holds both.
  const std::string drag = "press 120 110\nmove 240 215\nticks 1\nsummary\nrelease 240 215\nticks 1\nsummary\n";
  const Played played =
      Play(kPastureView + "place 20\n" + Click(At(kPasture, {26, 6})) + drag + "move 300 280\nticks 1\n" + drag);
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 4u);
  EXPECT_EQ(played.summaries[0].at("farmers"), "2");
  EXPECT_EQ(played.summaries[0].at("pointerConfined"), "true") << "a drag keeps the pointer in the map view";
  EXPECT_EQ(played.summaries[0].at("hovered"), "1") << "one thing marked, not both farmers";
  EXPECT_EQ(played.summaries[1].at("pointerConfined"), "false") << "the release frees it";
  EXPECT_EQ(played.summaries[1].at("selectedFarmer"), "1");
  EXPECT_EQ(played.summaries[1].at("selectedCow"), "-1");
  EXPECT_EQ(played.summaries[3].at("selectedFarmer"), "0") << "the selected one is passed over";
}

TEST(PointerTest, APauseDuringADragLetsThePointerGo) {
  // The options menu that resumes the game lies outside the map view.
  const Played played = Play(kPastureView + "press 120 110\nmove 240 215\nticks 1\nkey p\nticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("paused"), "true");
  EXPECT_EQ(played.summaries.at(0).at("pointerConfined"), "false");
}

TEST(PointerTest, TheMilkVehicleParkedAtTheFarmIsSelectedByAClick) {
  const Played played =
      Play("move 300 280\nticks 1\nspeed 20\nuntil 2003-03 08:10\nview 19 -3\n" + Click("310 262") + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("vehicleState"), "0") << "parked";
  EXPECT_EQ(played.summaries.at(0).at("vehicleSelected"), "true");
}

TEST(PointerTest, AClickOnTheSidePanelStartsNoOrderButClearsTheHoverMarks) {
  // The walk order waits for its click; the pointer shows the trough he
  // could walk to.
  const Played played = Play(kPastureView + Click(kFarmer) + "place 1\nmove " + kTrough + "\nticks 1\nsummary\n" +
                             "click " + kPanel + "\nticks 1\nsummary\n" + Click(kNothing) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  EXPECT_EQ(played.summaries[0].at("hovered"), "1");
  EXPECT_EQ(played.summaries[1].at("hovered"), "0");
  EXPECT_EQ(played.summaries[1].at("placing"), "1") << "the order still waits";
  EXPECT_EQ(NumberList(played, 1, "farmerPhases"), std::vector<int>{0}) << "he did not go";
  EXPECT_EQ(NumberList(played, 2, "farmerPhases"), std::vector<int>{1}) << "the click on the map sends him";
  EXPECT_EQ(played.summaries[2].at("placing"), "0");
  EXPECT_EQ(played.summaries[2].at("selectedFarmer"), "0") << "an order keeps him selected";
}

TEST(PointerTest, TheSelectedFarmerFetchesTheCowClickedAndNothingElse) {
  const struct {
    const char* point;
    int phase;
  } cases[] = {{kCow, 1}, {kNothing, 0}};
  for (const auto& c : cases) {
    const Played played = Play(kPastureView + Click(kFarmer) + "place 2\n" + Click(c.point) + "summary\n");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(NumberList(played, 0, "farmerPhases"), std::vector<int>{c.phase}) << c.point;
    EXPECT_EQ(played.summaries.at(0).at("placing"), "0") << c.point;
  }
}

TEST(PointerTest, ARightClickGivesUpPlacingAndSendsTheSelectedFarmerWithoutAJob) {
  const struct {
    const char* what;
    std::string before;
    const char* point;
    int phase;
  } cases[] = {
      {"the farmer selected, a barn placed", Click(kFarmer) + "place 9\n", kNothing, 1},
      {"nothing selected, a cow placed", "place 18\n", kNothing, 0},
      {"the farmer selected, a right click on the panel", Click(kFarmer), kPanel, 0},
  };
  for (const auto& c : cases) {
    const Played played =
        Play(kPastureView + c.before + "move " + c.point + "\nticks 1\nrightpress " + c.point + "\nticks 1\nsummary\n");
    ASSERT_EQ(played.status, 0) << played.err;
    const Summary& after = played.summaries.at(0);
    EXPECT_EQ(after.at("placing"), "0") << c.what;
    EXPECT_EQ(after.at("ghostShown"), "false") << c.what;
    EXPECT_EQ(NumberList(played, 0, "farmerPhases"), std::vector<int>{c.phase}) << c.what;
  }
}

TEST(PointerTest, WhatIsPlacedStandsAndIsPaidOnlyWhereItMayStand) {
  const struct {
    const char* what;
    int command;
    Cell cell;
    bool allowed;
    const char* price;  // the key of what is paid, when allowed
  } cases[] = {
      {"a drinking trough on the pasture", 3, {40, 12}, true, "COSTO_ABBEVERATOIO"},
      {"a hay barn on the building ground", 9, {18, 2}, true, "COSTO_FIENILE"},
      {"a fodder trough out of the stall", 4, {40, 12}, false, nullptr},
      {"a drinking trough in the milking parlour", 3, {28, 2}, false, nullptr},
      {"a drinking trough where the farmer stands", 3, {25, 6}, false, nullptr},
      {"a cow on the building ground", 18, {18, 2}, false, nullptr},
  };
  for (const auto& c : cases) {
    const bool building = c.command < 16;
    const Played played = Play(Looking(c.cell) + "place " + std::to_string(c.command) +
                               "\nmove 287 271\nticks 1\nsummary\n" + "click 287 271\nticks 1\nsummary\n");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.summaries.size(), 2u);
    const Summary &placing = played.summaries[0], &placed = played.summaries[1];
    EXPECT_EQ(placing.at("ghostShown"), building || c.allowed ? "true" : "false") << c.what;
    EXPECT_EQ(placing.at("ghostAllowed"), building && c.allowed ? "true" : "false") << c.what;
    const int added = c.allowed ? 1 : 0;
    EXPECT_EQ(std::stoi(placed.at(building ? "items" : "herd")),
              std::stoi(placing.at(building ? "items" : "herd")) + added)
        << c.what;
    const float price = c.price ? std::stof(ParamsValue(c.price)) : 0.0f;
    EXPECT_FLOAT_EQ(std::stof(placed.at("cash")), std::stof(placing.at("cash")) - price) << c.what;
    EXPECT_EQ(placed.at("placing"), "0") << c.what;
    EXPECT_EQ(placed.at("ghostShown"), "false") << c.what << ": the preview is gone either way";
  }
}

// On the shipped farm the stall and the nursery open onto the pasture by a
// door each and onto each other by a third; the way round through the other
// room is too long to count, so a trough may not fill the stall's door, but
// a bed may (the animals walk over it). The milking parlour has one door.
TEST(PointerTest, APreviewIsRefusedOnlyWhereItWouldShutTheWayAndTheNoticeSaysSo) {
  const auto inTheStallDoor = [](int command) {
    return Looking({30, 12}) + "place " + std::to_string(command) + "\nmove " + At({30, 12}, {30, 12}) + "\nticks 1\n";
  };
  const std::string freezerInTheParlourDoor =
      Looking({28, 3}) + "place 8\nmove " + At({28, 3}, {28, 3}) + "\nticks 1\n";
  const struct {
    const char* what;
    std::string scenario;
    const char* allowed;
    const char* notice;
  } cases[] = {
      {"a bed in the stall's door", inTheStallDoor(6), "true", ""},
      {"a trough in the stall's door", inTheStallDoor(3), "false",
       "Non qui: chiuderebbe il passaggio a mucche e aiutanti."},
      {"a freezer in the parlour's only door", freezerInTheParlourDoor, "false",
       "Non qui: chiuderebbe il passaggio a mucche e aiutanti."},
  };
  for (const auto& c : cases) {
    const Played played = Play(c.scenario + "summary\n");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.summaries.size(), 1u);
    const Summary& seen = played.summaries[0];
    EXPECT_EQ(seen.at("ghostShown"), "true") << c.what;
    EXPECT_EQ(seen.at("ghostAllowed"), c.allowed) << c.what;
    EXPECT_EQ(seen.at("notices"), c.notice) << c.what;
  }
}

}  // namespace
