// The front end played on small loose files: which screens a script shows
// and where it ends, under Esc, the mouse and the keys, and how a damaged
// script is reported without hanging the game.

#include "game/shell/FrontEnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/TextTable.h"
#include "game/engine/BMPSurf.h"
#include "game/shell/FrontEndSlots.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/shell/tests/SlotFiles.h"
#include "game/engine/Sound.h"
#include "tests/kit/AnimationFiles.h"
#include "tests/kit/Utf16Bytes.h"
#include "tests/kit/WavBytes.h"

namespace {

using platform::Message;
using platform::MessageType;
namespace vk = platform::vk;

// Four 40 x 20 frames at the anchor: lit, pressed, normal, disabled.
constexpr int32_t kButtonWidth = 40, kButtonHeight = 20;

Message Key(int32_t key) { return Message{MessageType::KeyDown, key}; }

// A click at (x, y): the pointer moves there, presses and lets go.
std::vector<Message> Click(int32_t x, int32_t y) {
  // Play hands out one message per wait, so the press and the release reach the front end at
  // different waits.
  return {{MessageType::MouseMove, 0, x, y}, {MessageType::LeftDown, 0, x, y}, {MessageType::LeftUp, 0, x, y}};
}

std::vector<Message> Then(std::vector<Message> first, const std::vector<Message>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Runs the front end on a headless display and a folder of its own files. Time stands still except
// when the front end waits, so a script with long pauses plays at once and its length can be
// measured on the backend's clock.
class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    backend = &StartDisplay(24);
    game.appActive = true;
    // Each screen is one colour whose first component is the letter's code, so a single pixel
    // tells which screen was shown.
    for (const char* screen : {"S", "T", "U"}) {
      folder.Write(std::string("Intro/") + screen + ".bmp",
                   AsString(SolidBmp(4, 4, {static_cast<uint8_t>(screen[0]), 9, 9})));
    }
    TestOffsets offsets;
    offsets.frames.resize(4);
    folder.Write("Anim/Intro/B/B_.ofs", AsString(MakeOffsets(offsets)));
    // The four frames get the first component 50, 100, 150 and 200, in the order lit, pressed,
    // normal, disabled.
    for (int frame = 1; frame <= 4; ++frame) {
      folder.Write("Anim/Intro/B/B_0" + std::to_string(frame) + ".bmp",
                   AsString(SolidBmp(kButtonWidth, kButtonHeight, {static_cast<uint8_t>(frame * 50), 1, 1})));
    }
  }
  void TearDown() override { ResetGameState(); }

  // Runs the script with the messages given one at a time, each when the
  // front end waits; the screens shown are noted as they change.
  int Play(const std::string& script, std::vector<Message> input = {}) {
    folder.Write("Intro/StartMenu.txt", script);
    size_t next = 0, waits = 0;
    backend->SetIdleHandler([&](uint32_t timeout) {
      // The hook runs before the next message goes in, so it sees the state the earlier messages
      // left.
      if (onWait) onWait();
      const std::string& shown = FrontEnd::CurrentScreen();
      // Only a change is noted, and only at a wait: a screen whose script ends at once never
      // enters the list.
      if (!shown.empty() && (screens.empty() || screens.back() != shown)) screens.push_back(shown);
      // After 20000 waits the test fails, and every further wait sends Esc so that the run can
      // still come to an end.
      if (++waits > 20000) {
        ADD_FAILURE() << "the front end does not end";
        backend->Inject(Key(vk::kEscape));
      } else if (next < input.size()) {
        backend->Inject(input[next++]);
      }
      // The clock goes forward by just the time the front end asked to wait; without this a PAUSE=
      // would never run out.
      backend->AdvanceTicks(timeout);
    });
    return FrontEnd::Run();
  }

  std::function<void()> onWait;  // called whenever the front end waits
  WorkingFolder folder;
  ErrorCapture errors;
  platform::HeadlessBackend* backend = nullptr;
  std::vector<std::string> screens;
};

// Two buttons and a wait; label 2 shows T, label 3 shows U.
const std::string kTwoButtons =
    "SCREEN='S',1\r\nBUTTON=10,10,'B',''=2\r\nBUTTON=100,10,'B',''=3\r\nLABEL=WAIT,9\r\nPAUSE=1\r\nGOTO=9\r\n"
    "SCREEN='T',2\r\nEND=20\r\nSCREEN='U',3\r\nEND=30\r\n";

TEST_F(FrontEndTest, EscTheMouseAndTheKeysChooseAButton) {
  // The edge case clicks at (50, 30), the first button's corner (10, 10) plus its 40 x 20 size:
  // the far edge still counts as the button. Up with nothing lit starts at the other end, so it
  // gives label 3 and END=30.
  const struct {
    const char* what;
    std::vector<Message> input;
    int result;
  } cases[] = {
      {"Esc takes the first button", {Key(vk::kEscape)}, 20},
      {"a click on the second", Click(110, 15), 30},
      {"a click on an edge", Click(10 + kButtonWidth, 10 + kButtonHeight), 20},
      {"down lights the first, return presses it", {Key(vk::kDown), Key(vk::kReturn)}, 20},
      {"down twice and space", {Key(vk::kDown), Key(vk::kRight), Key(vk::kSpace)}, 30},
      {"up from none wraps to the last", {Key(vk::kUp), Key(vk::kReturn)}, 30},
      {"a press on one and a release on the other is no click",
       Then({{MessageType::MouseMove, 0, 15, 15},
             {MessageType::LeftDown, 0, 15, 15},
             {MessageType::MouseMove, 0, 110, 15},
             {MessageType::LeftUp, 0, 110, 15}},
            {Key(vk::kEscape)}),
       20},
      {"a click beside the buttons does nothing",
       Then(Click(300, 300), {Key(vk::kDown), Key(vk::kDown), Key(vk::kReturn)}), 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture. The screens noted and the pointer's place would carry over, and
    // a pointer left at (110, 15) lies on the second button.
    screens.clear();
    shell.mouse = MouseState{};
    EXPECT_EQ(Play(kTwoButtons, c.input), c.result);
    EXPECT_EQ(screens.front(), "S");
    EXPECT_TRUE(errors.reports.empty());
  }
}

TEST_F(FrontEndTest, PausesRunOnTheClockAndEscOrReturnCutsThemShort) {
  const uint32_t start = backend->Ticks();
  EXPECT_EQ(Play("screen='s',1\r\npause=2.5\r\nend=4\r\n"), 4) << "lower-case lines work";
  // PAUSE= counts seconds, 2.5 being 2500 ticks; the upper bound leaves 100 ms for waits that
  // overshoot.
  EXPECT_GE(backend->Ticks() - start, 2500u);
  EXPECT_LT(backend->Ticks() - start, 2600u);

  // Closing the window acts there as Esc does.
  for (const Message& skip : {Key(vk::kEscape), Key(vk::kReturn), Message{MessageType::Close}}) {
    // The pause would take 1000 s, a million ticks, so fewer than 1000 ticks can only come from
    // the skip.
    const uint32_t before = backend->Ticks();
    EXPECT_EQ(Play("SCREEN='S',1\r\nPAUSE=1000\r\nEND=5\r\n", {skip}), 5);
    EXPECT_LT(backend->Ticks() - before, 1000u);
  }

  // PAUSE=0 still ends the frame: each screen is presented once, and the
  // last one after END= too.
  const int presents = backend->PresentCount();
  EXPECT_EQ(Play("SCREEN='S',1\r\nPAUSE=0\r\nSCREEN='T',2\r\nEND=6\r\n"), 6);
  EXPECT_EQ(backend->PresentCount() - presents, 2);
  EXPECT_EQ(backend->LastFrame().at(0), ScreenValue({'T', 9, 9}));
}

TEST_F(FrontEndTest, AClickGoesOnAsEscDoesAndAScreenCanSayWhereEscLeads) {
  const uint32_t before = backend->Ticks();
  EXPECT_EQ(Play("SCREEN='S',1\r\nTEXT=10,10,'PRESS ESC'\r\nPAUSE=1000\r\nEND=5\r\n", Click(300, 300)), 5)
      << "a click on a screen without buttons cuts its pause short";
  EXPECT_LT(backend->Ticks() - before, 1000u);

  // ESC= names the label Esc leads to on its screen, in place of the first
  // button; the next screen forgets it.
  const std::string escLine =
      "SCREEN='S',1\r\nBUTTON=10,10,'B',''=2\r\nESC=4\r\nLABEL=WAIT,9\r\nPAUSE=1\r\nGOTO=9\r\n"
      "SCREEN='T',2\r\nEND=20\r\nLABEL=STAY,4\r\nBUTTON=100,10,'B',''=3\r\nLABEL=W,8\r\nPAUSE=1\r\nGOTO=8\r\n"
      "SCREEN='U',3\r\nBUTTON=10,10,'B',''=2\r\nLABEL=W,7\r\nPAUSE=1\r\nGOTO=7\r\n";
  // Esc on S goes to label 4, a LABEL= line that keeps S on screen and adds a button at (100, 10).
  // The click takes that button to U. There Esc must follow U's own button to label 2 and END=20;
  // an ESC=4 still in force would lead back to label 4.
  EXPECT_EQ(Play(escLine, Then(Then({Key(vk::kEscape)}, Click(110, 15)), {Key(vk::kEscape)})), 20);
  // T is missing from the list because its END= follows with no wait between.
  EXPECT_EQ(screens, (std::vector<std::string>{"S", "U"})) << "Esc on S stayed there; on U it took the button to T";
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(FrontEndTest, JumpsLandOnLabelLinesButEscOnlyOnScreens) {
  const std::string labelOnly =
      "SCREEN='S',1\r\nBUTTON=10,10,'B',''=7\r\nLABEL=W,9\r\nPAUSE=1\r\nGOTO=9\r\nLABEL=TARGET,7\r\nEND=70\r\n";
  EXPECT_EQ(Play(labelOnly, Click(15, 15)), 70) << "a clicked button finds a LABEL= line";
  EXPECT_TRUE(errors.reports.empty());
  // Label 7 stands only on a LABEL= line. The click uses the normal search and finds it; Esc
  // follows the first button with the escape search, which takes no LABEL= line, so the run
  // reports the label and ends with 0.
  EXPECT_EQ(Play(labelOnly, {Key(vk::kEscape)}), 0) << "Esc's search does not";
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].text, "Label not found 7");
}

TEST_F(FrontEndTest, SaveWritesAMarkerOnlyIntoAnEmptySlot) {
  // A plain file holds the folder's name, so SAVE= has to clear it away before it can make
  // SavedGames/2.sav.
  folder.Write("SavedGames", "in the way");
  EXPECT_EQ(Play("SAVE=2\r\nEND=1\r\n"), 1);
  EXPECT_EQ(ReadWholeFile(folder / "SavedGames/2.sav"), "SAVE") << "the file in the way made room for the folder";
  const std::string saved = SlotHeadFile({});
  folder.Write("SavedGames/3.sav", saved);
  EXPECT_EQ(Play("SAVE=3\r\nEND=1\r\n"), 1);
  EXPECT_EQ(ReadWholeFile(folder / "SavedGames/3.sav"), saved) << "a saved game is never written over";
}

TEST_F(FrontEndTest, ALoadScreenOffersTheSavedSlotsOnlyAndLoadChoosesOne) {
  // The slot heads below carry the same serial; with another one the slot would count as damaged.
  game.volumeSerial = 77;
  folder.Write("SavedGames/2.sav", SlotHeadFile({.serial = 77}));
  folder.Write("SavedGames/3.sav", "SAVE");  // a marker, no saved game
  // On a load screen button n stands for slot n - 1: the first button is no slot, the one at x =
  // 100 is slot 1, x = 200 slot 2 and x = 300 slot 3.
  const std::string load =
      "SCREEN='S',1\r\nLOADSCREEN=\r\nBUTTON=10,10,'B',''=2\r\nBUTTON=100,10,'B',''=3\r\n"
      "BUTTON=200,10,'B',''=4\r\nBUTTON=300,10,'B',''=5\r\nLABEL=W,9\r\nPAUSE=1\r\nGOTO=9\r\n"
      "SCREEN='T',2\r\nEND=20\r\nSCREEN='U',3\r\nEND=30\r\nLABEL=SLOT2,4\r\nLOAD=2\r\nEND=40\r\n"
      "LABEL=SLOT3,5\r\nLOAD=3\r\nEND=50\r\n";
  EXPECT_EQ(Play(load, Then(Then(Click(110, 15), Click(310, 15)), Click(210, 15))), 40)
      << "slot 1 is empty and slot 3 damaged: only slot 2's button answers";
  EXPECT_TRUE(game.loadAtMatchStart) << "the match that follows loads slot 2";
  EXPECT_EQ(game.loadSlot, 2);
  game.loadAtMatchStart = false;
  EXPECT_EQ(Play(load, {Key(vk::kDown), Key(vk::kDown), Key(vk::kReturn)}), 40) << "the keys pass slot 1 by";
  game.loadSlot = 0;
  EXPECT_EQ(Play("LOAD=3\r\nEND=1\r\n"), 1);
  // The run with the keys also passed LOAD=2 and set the flag again, so it is this run that has to
  // leave it false.
  EXPECT_FALSE(game.loadAtMatchStart) << "a damaged slot chooses nothing";
  EXPECT_EQ(game.loadSlot, 0);
}

TEST_F(FrontEndTest, TheLoadScreensTwelfthButtonStandsForTheQuickSave) {
  game.volumeSerial = 77;
  std::string script = "SCREEN='S',1\r\nLOADSCREEN=\r\nBUTTON=10,10,'B',''=2\r\n";
  // Slots 1 to 10 take buttons 2 to 11, all in one place, which makes the button at (300, 10) the
  // twelfth.
  for (int slot = 1; slot <= 10; ++slot) script += "BUTTON=10,100,'B',''=2\r\n";  // out of the way
  script +=
      "BUTTON=300,10,'B',''=3\r\nLABEL=W,9\r\nPAUSE=1\r\nGOTO=9\r\n"
      "SCREEN='T',2\r\nEND=20\r\nSCREEN='U',3\r\nEND=30\r\n";
  EXPECT_EQ(Play(script, Then(Click(310, 15), Click(15, 15))), 20) << "no Nuvo.sav: the button is disabled";
  folder.Write("Nuvo.sav", SlotHeadFile({.serial = 77}));
  EXPECT_EQ(Play(script, Click(310, 15)), 30);
}

TEST_F(FrontEndTest, TheLoadScreenTellsEachUsedSlotsDateHourAndFarmValue) {
  TextTable::Parse(Utf16File(u"MONTHNAMES(3)=Marzo\r\nSLOT_DAMAGED=Danneggiato\r\n"));
  game.volumeSerial = 77;
  folder.Write(
      "SavedGames/2.sav",
      SlotHeadFile(
          {.serial = 77, .month = 3, .year = 2004, .hours = 14, .minutes = 30, .cash = 1500.0f, .goods = 250.5f}));
  folder.Write("SavedGames/7.sav", "SAVE");
  folder.Write("SavedGames/9.sav", SlotHeadFile({.serial = 78}));  // another computer's
  BMPSurf background;
  background.Allocate(800, 600);
  const std::vector<FrontEndSlots::SlotLine> lines = FrontEndSlots::DrawSlotIcons(background);
  // A readable slot has three lines, 0 to 2, the last being cash plus goods: 1500.0 + 250.5 gives
  // 1750.50. A damaged slot has one, in the middle row; slot 9 counts as damaged because its
  // serial is 78, not 77.
  const struct {
    int32_t slot, line;
    const char* text;
  } expected[] = {
      {2, 0, "Marzo 2004"}, {2, 1, "14:30"}, {2, 2, "1750.50"}, {7, 1, "Danneggiato"}, {9, 1, "Danneggiato"},
  };
  // The loop indexes expected by the line's number, so a different count must stop the test here.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].x, FrontEndSlots::IconX(expected[i].slot) + 6) << expected[i].text;
    EXPECT_EQ(lines[i].y, FrontEndSlots::IconY(expected[i].slot) + 5 + 20 * expected[i].line) << expected[i].text;
  }
  EXPECT_EQ(FrontEndSlots::IconX(6), 442);
  EXPECT_EQ(FrontEndSlots::IconY(5), 443);
  TextTable::Reset();
}

// Whether the loaded sound whose path holds name is playing.
bool Playing(const std::string& name) {
  const SoundDevice& device = GameSound();
  // A slot may be empty, so null is stepped over. A sound that is not loaded counts as silent, so
  // it does not matter to the checks whether a sound was stopped or let go.
  for (int32_t slot = 0; slot < device.LoadedCount(); ++slot) {
    const LoadedSound* sound = device.Loaded(slot);
    if (sound && sound->path.find(name) != std::string::npos) return device.Output()->IsPlaying(sound->buffer);
  }
  return false;
}

TEST_F(FrontEndTest, ASoundPlaysUntilResetAndAButtonSoundsWhenThePointerLightsIt) {
  GameSound().Create(platform::AudioOutput::OpenHeadless());
  const std::string second = MonoWav(std::vector<int16_t>(44100, 1000));
  folder.Write("wav/TUNE.wav", second);
  folder.Write("wav/Intro/BEEP.wav", second);
  std::vector<std::pair<bool, bool>> heard;  // the tune, the button's sound
  // Each entry is made before that wait's message goes in: heard[0] precedes the pointer's move to
  // (15, 15), heard[1] follows it.
  onWait = [&] { heard.emplace_back(Playing("TUNE"), Playing("BEEP")); };
  // PAUSE=0.1 gives a wait after SOUNDRESET=, without which the last entry would still come from
  // the first screen.
  EXPECT_EQ(Play("SCREEN='S',1\r\nSOUND='TUNE'\r\nBUTTON=10,10,'B','BEEP'=2\r\nLABEL=W,9\r\nPAUSE=1\r\nGOTO=9\r\n"
                 "SCREEN='T',2\r\nSOUNDRESET=\r\nPAUSE=0.1\r\nEND=1\r\n",
                 {{MessageType::MouseMove, 0, 15, 15}, Key(vk::kEscape)}),
            1);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0], std::make_pair(true, false)) << "the tune starts, the button waits for the pointer";
  EXPECT_EQ(heard[1], std::make_pair(true, true)) << "the lit button sounds";
  EXPECT_EQ(heard.back(), std::make_pair(false, false)) << "the next screen and SOUNDRESET= stop both";
}

TEST_F(FrontEndTest, TheSavedGameIsChosenOnlyWhenThereIsOne) {
  const std::string script = "LOADGAME=2\r\nEND=1\r\nSCREEN='T',2\r\nEND=2\r\n";
  game.saveExists = false;
  EXPECT_EQ(Play(script), 2) << "no saved game: on to the label";
  EXPECT_FALSE(game.loadAtMatchStart);
  game.saveExists = true;
  // A slot chosen earlier must be replaced: LOADGAME= has to write 0, not just set the flag.
  game.loadSlot = 4;
  EXPECT_EQ(Play(script), 1);
  EXPECT_TRUE(game.loadAtMatchStart) << "the match that follows loads it";
  EXPECT_EQ(game.loadSlot, 0) << "Nuvo.sav";
}

TEST_F(FrontEndTest, ADamagedScriptIsReportedAndEndsTheFrontEnd) {
  // Code 1002 reports a line that cannot be read, quoted as upper-cased and numbered from 1; code
  // 2000 reports a flow that cannot go on, such as an unknown label, a loop without a wait or a
  // missing END=. SAVE=11 fails because the slots end at 10.
  const struct {
    const char* script;
    int32_t code;
    const char* text;
  } cases[] = {
      {"GOTO=9\r\n", 2000, "Label not found 9"},
      {"TEXT=10,'x'\r\nEND=1\r\n", 1002, "Comando TEXT=10,'X' errato (riga 1)"},
      {"SCREEN='S',1\r\nSCREEN='S\r\n", 1002, "Comando SCREEN='S errato (riga 2)"},
      {"BUTTON=1,2,'B''P'=3\r\n", 1002, "Comando BUTTON=1,2,'B''P'=3 errato (riga 1)"},
      {"SOUND=PASSA\r\n", 1002, "Comando SOUND=PASSA errato (riga 1)"},
      {"PLAYFILM='F'\r\n", 1002, "Comando PLAYFILM='F' errato (riga 1)"},
      {"ANIM=1,2,'B\r\n", 1002, "Comando ANIM=1,2,'B errato (riga 1)"},
      {"PAUSE=SOON\r\n", 1002, "Comando PAUSE=SOON errato (riga 1)"},
      {"PAUSE=\r\n", 1002, "Comando PAUSE= errato (riga 1)"},
      {"END=ONE\r\n", 1002, "Comando END=ONE errato (riga 1)"},
      {"GOTO=\r\n", 1002, "Comando GOTO= errato (riga 1)"},
      {"SAVE=11\r\n", 1002, "Comando SAVE=11 errato (riga 1)"},
      {"IFDONE=1&&2=3\r\n", 1002, "Comando IFDONE=1&&2=3 errato (riga 1)"},
      {"LABEL=LOOP,1\r\nSOUNDRESET=\r\nGOTO=1\r\n", 2000, "Lo script prosegue senza pause (riga 2)"},
      {"SCREEN='S',1\r\nPAUSE=0\r\n", 2000, "Lo script finisce senza END= (riga 2)"},
      {"", 2000, "Lo script finisce senza END= (riga 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    errors.reports.clear();
    EXPECT_EQ(Play(c.script), 0);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].code, c.code);
    EXPECT_EQ(errors.reports[0].text, c.text);
    EXPECT_EQ(game.mode, 0);
  }
}

TEST_F(FrontEndTest, UnknownLinesAreSkippedAndMissingFilesDoNotStopTheScript) {
  EXPECT_EQ(Play("FOO=1\r\nHELLO\r\nLABEL=X,1\r\nANIM=1,2,'NONE'\r\nSOUND='NONE'\r\nEND=2\r\n"), 2);
  EXPECT_TRUE(errors.reports.empty());

  EXPECT_EQ(Play("SCREEN='NONE',1\r\nEND=3\r\n"), 3) << "a missing screen leaves a blank one";
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, 1000);
  EXPECT_EQ(errors.reports[0].text, "Intro\\NONE");

  std::filesystem::remove(folder / "Intro/StartMenu.txt");
  errors.reports.clear();
  // Run is called directly, as Play would write the script again. A missing script gives 1, a
  // damaged one 0.
  EXPECT_EQ(FrontEnd::Run(), 1) << "no script: straight to the match";
  EXPECT_TRUE(errors.reports.empty());
}

}  // namespace
