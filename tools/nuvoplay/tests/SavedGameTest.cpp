// Saving and loading a match through the options menu's commands, played
// headless: the loaded match is the saved one and plays on.
#include <gtest/gtest.h>

#include <string>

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
  const Played played = Play(kGrownFarmSaved + "cash 10\ncow 1 30 35 5\nuntil 2003-04 18:00\nkey p\nload\nsummary\n"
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

}  // namespace
