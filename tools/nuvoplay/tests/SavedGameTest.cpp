// Saving and loading a match through the options menu's commands, played
// headless: the loaded match is the saved one and plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/kit/TempFolder.h"

#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

// What a click drops on the cell the view is centred on.
std::string PlaceAt(int command, int cellX, int cellY) {
  return "view " + std::to_string(cellX) + " " + std::to_string(cellY) + "\nplace " + std::to_string(command) +
         "\nmove 287 271\nticks 1\nclick 287 271\nticks 1\n";
}

// A farm grown past its start: a drinking trough, a hay barn, a Frisona, a
// hired farmer, a day played; then saved.
const std::string kGrownFarmSaved = "move 300 280\nticks 1\n" + PlaceAt(3, 40, 12) + PlaceAt(9, 18, 2) +
                                    "cow 3 30 34 4\nview 30 8\nplace 20\nmove 400 330\nticks 1\nclick 400 330\n"
                                    "ticks 1\nspeed 20\nuntil 2003-04 09:00\nsave\nsummary\n";

TEST(SavedGameTest, ALoadBringsBackTheSavedMatchWhateverCameSinceAndItPlaysOn) {
  // After the save: money spent, another cow bought, half a day gone, the
  // game paused for the menu.
  const Played played = Play(kGrownFarmSaved +
                             "cash 10\ncow 1 30 35 5\nuntil 2003-04 18:00\nkey p\nload\nsummary\n"
                             "ticks 10000\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  Summary saved = played.summaries[0], loaded = played.summaries[1];
  EXPECT_EQ(saved.at("items"), "36") << "the farm's 34 items and the two bought";
  EXPECT_EQ(saved.at("herd"), "5");
  EXPECT_EQ(saved.at("farmers"), "2");
  EXPECT_EQ(saved.at("daysPlayed"), "1");
  // Not saved: the steps counted, and what the screen showed at the time;
  // the buttons shown are worked out again by the next step. What the
  // message panel and the notices told was the released match's news.
  for (const char* field :
       {"tick", "frameHash", "visible", "hovered", "hoverText", "buttons", "message", "messageText", "notices"}) {
    saved.erase(field);
    loaded.erase(field);
  }
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(played.summaries[1].at("message"), "false") << "the panel told of the match before the load";
  const Summary& later = played.summaries[2];
  EXPECT_EQ(std::stoull(later.at("tick")), std::stoull(played.summaries[1].at("tick")) + 10000);
  EXPECT_EQ(later.at("matchOver"), "false");
  EXPECT_NE(later.at("buttons"), "") << "the loaded match has its interface";
  EXPECT_NE(later.at("date"), loaded.at("date")) << "the loaded clock runs";
}

// The rows of the options' slot list, as the summary gives them.
std::vector<std::string> SlotRows(const Summary& summary) {
  std::vector<std::string> rows;
  std::string rest = summary.at("slots");
  constexpr std::string_view kLineEnd = "\\u000a";
  for (size_t end; (end = rest.find(kLineEnd)) != std::string::npos; rest.erase(0, end + kLineEnd.size())) {
    rows.push_back(rest.substr(0, end));
  }
  rows.push_back(rest);
  return rows;
}

// Two matches kept in two slots: each slot's row tells its month and value,
// and the first slot loads back its own match.
TEST(SavedGameTest, TwoSlotsKeepTwoMatchesAndTheFirstLoadsBack) {
  TempFolder game;
  const Played played = PlayInFolder(game.Path(),
                                     "move 300 280\nticks 1\ncash 1000\nsave 1\nsummary\n"
                                     "cash 2500\nspeed 20\nuntil 2003-05 10:00\nsave 2\nsummary\n"
                                     "load 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 3u);
  const Summary &first = played.summaries[0], &second = played.summaries[1], &loaded = played.summaries[2];
  EXPECT_EQ(loaded.at("cash"), first.at("cash"));
  EXPECT_EQ(loaded.at("date"), first.at("date"));
  EXPECT_NE(loaded.at("date"), second.at("date"));
  const std::vector<std::string> rows = SlotRows(loaded);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "Rapido Vuoto") << "Nuvo.sav was not written";
  EXPECT_EQ(rows[1], "1 Mar 2003 " + first.at("farmValue").substr(0, first.at("farmValue").find('.')));
  EXPECT_EQ(rows[2].substr(0, 11), "2 Mag 2003 ");
  EXPECT_EQ(rows[3], "3 Vuoto");
  EXPECT_TRUE(std::filesystem::is_regular_file(game / "SavedGames/1.sav"));
  EXPECT_FALSE(std::filesystem::exists(game / "Nuvo.sav"));
}

// The options tab: a slot's row is chosen, the save button saves there; the
// load button asks first, Esc keeps the match, and the load button once
// more while the question shows loads.
TEST(SavedGameTest, LoadingOverTheMatchFromTheOptionsAsksFirst) {
  TempFolder game;
  const std::string options = "move 300 280\nticks 1\nclick 420 223\nticks 1\nclick 770 128\nticks 1\n";
  const std::string chooseSlotOne = "click 680 210\nticks 1\n", saveButton = "click 696 162\nticks 1\n",
                    loadButton = "click 733 162\nticks 1\n";
  const Played played = PlayInFolder(game.Path(), options + "cash 1000\n" + chooseSlotOne + saveButton +
                                                      "summary\ncash 77\n" + loadButton +
                                                      "summary\nkey esc\nticks 1\n"
                                                      "summary\n" +
                                                      loadButton + loadButton + "ticks 1\nsummary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  ASSERT_EQ(played.summaries.size(), 4u);
  const Summary &saved = played.summaries[0], &asked = played.summaries[1], &cancelled = played.summaries[2],
                &loaded = played.summaries[3];
  EXPECT_EQ(saved.at("messageText"), "Partita salvata.");
  EXPECT_EQ(SlotRows(saved)[1].substr(0, 11), "1 Mar 2003 ");
  EXPECT_TRUE(std::filesystem::is_regular_file(game / "SavedGames/1.sav"));
  EXPECT_EQ(asked.at("cash"), "77.00") << "the first click only asks";
  EXPECT_NE(asked.at("notices").find("Premi ancora Carica"), std::string::npos) << asked.at("notices");
  EXPECT_EQ(cancelled.at("cash"), "77.00");
  EXPECT_EQ(cancelled.at("matchOver"), "false") << "Esc answered no and quit nothing";
  EXPECT_EQ(cancelled.at("notices"), "");
  EXPECT_EQ(loaded.at("cash"), "1000.00") << "asked again and confirmed: slot 1 is loaded";
  EXPECT_EQ(loaded.at("matchOver"), "false");
}

// The front end's load screen takes the slot clicked: the match that
// follows is that slot's, whatever the other slots and Nuvo.sav hold.
TEST(SavedGameTest, TheFrontEndsLoadScreenLoadsTheSlotClicked) {
  TempFolder game;
  const Played saving = PlayInFolder(game.Path(),
                                     "ticks 1\ncash 1000\nsave\ncash 2000\nspeed 20\nuntil 2003-05 10:00\nsave 7\n"
                                     "summary\ncash 3000\nsave 1\n");
  ASSERT_EQ(saving.status, 0) << saving.err;
  std::filesystem::remove(game / "Nuvo.dat");  // linked in again for the second run
  // Slot 7 is the second column's second place (442, 218; 164 x 68).
  const Played loading = PlayInFolder(game.Path(),
                                      "frontend\nframes 2\nkey esc\nframes 3\nclick 400 268\nframes 3\nsummary\n"
                                      "click 520 250\nframes 3\nticks 1\nsummary\n");
  ASSERT_EQ(loading.status, 0) << loading.err;
  ASSERT_EQ(loading.summaries.size(), 2u);
  EXPECT_EQ(loading.summaries[0].at("screen"), "CARICA");
  const Summary &saved = saving.summaries[0], &loaded = loading.summaries[1];
  EXPECT_EQ(loaded.at("screen"), "");
  EXPECT_EQ(loaded.at("cash"), saved.at("cash"));
  EXPECT_EQ(loaded.at("date").substr(0, 7), "2003-05");
}

}  // namespace
