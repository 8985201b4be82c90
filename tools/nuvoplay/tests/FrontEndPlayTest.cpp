// The shipped front end played as a person would, on the generated asset
// set: every button of every screen by the mouse, and the menus by the keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

// The screens shown after each summary, "" once the match runs.
std::vector<std::string> Screens(const Played& played) {
  std::vector<std::string> screens;
  for (const Summary& summary : played.summaries) screens.push_back(summary.at("screen"));
  return screens;
}

// Each action, then a few frames for its jump and the next screen, then a summary.
std::string Steps(const std::vector<std::string>& actions) {
  std::string scenario = "frontend\nframes 1\nsummary\n";
  for (const std::string& action : actions) scenario += action + "\nframes 3\nsummary\n";
  return scenario + "frames 60\nsummary\n";
}

TEST(FrontEndPlayTest, EveryButtonOfEveryScreenAnswersTheMouse) {
  // A click anywhere on the title goes on to the menu.
  // The menu's buttons are 240 x 48 from (280, 180), one every 64 rows;
  // "Indietro" sits at (320, 530), 160 x 44; "Tastiera" and "Joystick" at
  // (280, 220) and (280, 300).
  const Played played =
      Play(Steps({"click 400 300", "click 400 268", "click 400 552", "click 400 332", "click 400 244", "click 400 324",
                  "click 400 552", "click 400 396", "click 400 552", "click 400 204"}));
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(Screens(played),
            (std::vector<std::string>{"TITOLO", "MENU", "CARICA", "MENU", "COMANDI", "COMANDI", "COMANDI", "MENU",
                                      "RICONOSCIMENTI", "MENU", "CARICAMENTO", ""}));
  EXPECT_NE(played.summaries.back().at("tick"), "0") << "the match runs after the front end";
}

TEST(FrontEndPlayTest, TheKeysWalkTheMenusAndEscGoesBack) {
  const Played played = Play(Steps({"key esc", "key esc", "key down\nkey down\nkey return", "key esc",
                                    "key up\nkey return", "key esc", "key return", "key down\nkey space"}));
  ASSERT_EQ(played.status, 0) << played.err;
  // Esc on the menu stays there.
  EXPECT_EQ(Screens(played), (std::vector<std::string>{"TITOLO", "MENU", "MENU", "CARICA", "MENU", "RICONOSCIMENTI",
                                                       "MENU", "MENU", "CARICAMENTO", ""}));
}

TEST(FrontEndPlayTest, WithoutAFrontEndStepThePlayerGoesStraightToTheMatch) {
  const Played played = Play("summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(Screens(played), std::vector<std::string>{""});
  EXPECT_EQ(played.summaries[0].at("tick"), "0");
}

}  // namespace
