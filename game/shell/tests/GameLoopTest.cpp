/*
 * Plays the match loop by hand on a headless display: a test sets the clock forward, calls a pass
 * and checks the ticks it ran and the frames it presented. Time not yet used up stays in the
 * fixture's accumulator, which is handed to each pass, so the remainder of one counts in the next.
 * Messages go straight into WindowProc or, for whole runs through game.Run(), into the backend's
 * queue. The game, the display, the mouse and the picture table are global, so the fixture resets
 * them before and after each test, and it starts a match before any pass is played.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/engine/Display.h"
#include "game/engine/DrawList.h"
#include "game/engine/MapView.h"
#include "game/engine/PictureTable.h"
#include "game/engine/Sound.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/shell/GameState.h"
#include "game/shell/WindowProc.h"
#include "game/shell/tests/MatchFiles.h"
#include "game/ui/Button.h"
#include "game/ui/ControlPanel.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/WavBytes.h"

namespace {

using platform::Message;
using platform::MessageType;

class GameLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    backend = &StartDisplay(24);
    WriteMatchFiles(folder);
    ASSERT_TRUE(game.StartMatch());
    game.appActive = true;
  }
  void TearDown() override { ResetGameState(); }

  Message Key(int32_t key) { return Message{MessageType::KeyDown, key}; }

  WorkingFolder folder;
  platform::HeadlessBackend* backend = nullptr;
  float accumulator = 0.0f;
};

TEST_F(GameLoopTest, TicksFollowTheAccumulatedTimeAndDrawOncePerPass) {
  // A tick takes 16.67 ms. 10 + 6 gathers 16 and runs none; 1 more makes 17 and runs one, leaving
  // 0.33; 50 more make 50.33 and run three; at the end 0.33 + 16 + 17 holds two. That is six ticks
  // for 100 ms in all.
  const struct {
    uint32_t elapsed;
    int ticks;
  } passes[] = {{10, 0}, {6, 0}, {1, 1}, {50, 3}, {0, 0}, {16, 0}, {17, 2}};
  int presents = backend->PresentCount();
  for (const auto& pass : passes) {
    backend->AdvanceTicks(pass.elapsed);
    EXPECT_EQ(game.PlayPass(accumulator), pass.ticks) << "after " << pass.elapsed << " ms";
    presents += pass.ticks > 0 ? 1 : 0;
    EXPECT_EQ(backend->PresentCount(), presents);
  }
}

TEST_F(GameLoopTest, AClockThatWrapsStillCountsTheElapsedTime) {
  // Sixteen ms before the wrap; 0x22 more brings the clock to 0x12. Unsigned subtraction still
  // gives 34 ms, two ticks of 16.67.
  backend->SetTicks(0xFFFFFFF0u);
  game.lastTime = backend->Ticks();
  backend->AdvanceTicks(0x22);  // 34 ms across the wrap
  EXPECT_EQ(game.PlayPass(accumulator), 2);
}

TEST_F(GameLoopTest, FullScreenWithoutFocusStandsStillButAWindowRunsOn) {
  game.appActive = false;
  display.windowed = false;
  backend->AdvanceTicks(50);
  EXPECT_EQ(game.PlayPass(accumulator), 0);
  display.windowed = true;
  // The clock has not moved since the pass that stood still, so the 50 ms were kept and give three
  // ticks now.
  EXPECT_EQ(game.PlayPass(accumulator), 3);
}

TEST_F(GameLoopTest, EscapeDuringPlayAsksFirstAndASecondOneSoonAfterEndsTheMatchOnce) {
  WindowProc(Key(platform::vk::kEscape));
  EXPECT_FALSE(game.matchOver) << "the first Esc only asks";
  EXPECT_FALSE(game.quitRequested);
  // The question lapses as its notice goes: an Esc after that asks again.
  for (int32_t step = 0; step < Notices::kLifetime; ++step) game.Tick();
  WindowProc(Key(platform::vk::kEscape));
  EXPECT_FALSE(game.matchOver) << "an Esc after the notice went asks again";
  // One tick short of the notice's lifetime, so the question still stands at the next Esc.
  for (int32_t step = 1; step < Notices::kLifetime; ++step) game.Tick();
  WindowProc(Key(platform::vk::kEscape));
  EXPECT_TRUE(game.matchOver) << "a second Esc while the question shows ends the match";
  EXPECT_TRUE(game.quitRequested);
  EXPECT_EQ(game.endFrames, Game::kEndFrames);

  // Sets the countdown by hand: an Esc now must not start it again, and P must not pause a match
  // that is over.
  game.endFrames = 100;
  WindowProc(Key(platform::vk::kEscape));
  WindowProc(Key('P'));
  EXPECT_EQ(game.endFrames, 100);
  EXPECT_FALSE(game.paused);
}

TEST_F(GameLoopTest, TheEndFramesShowTheInterfaceGreyed) {
  // 20 ms is enough for one tick, so the pass draws a frame and fills the list of drawn buttons.
  backend->AdvanceTicks(20);
  game.PlayPass(accumulator);
  const size_t inPlay = controlPanel.drawn.size();
  ASSERT_GT(inPlay, 0u);
  game.QuitMatch();
  for (int frame = 0; frame < 3; ++frame) {
    backend->AdvanceTicks(20);
    ASSERT_TRUE(game.EndFramePass(accumulator));
  }
  EXPECT_EQ(controlPanel.drawn.size(), inPlay) << "buttons vanished in the end frames";
  for (const Button* button : controlPanel.drawn) {
    EXPECT_EQ(button->current, &button->disabledPicture) << "a button works on after the match ended";
  }
}

TEST_F(GameLoopTest, EscapeAndCloseInTheFrontEndOnlyAskToSkip) {
  game.mode = 0;
  WindowProc(Key(platform::vk::kEscape));
  EXPECT_TRUE(game.quitRequested);
  EXPECT_FALSE(game.matchOver);

  WindowProc(Message{MessageType::Close});
  ASSERT_TRUE(game.StartMatch());  // the match start clears what the front end left
  EXPECT_FALSE(game.quitRequested);
  EXPECT_FALSE(game.matchOver);
}

TEST_F(GameLoopTest, AMatchStartsWithTheButtonsUpAndThePointerWhereItIs) {
  // The front end's last click: the pointer rests on its button.
  shell.mouse = MouseState{400, 204, 400, 204, 400, 204, 1, 1, 1, 1};
  ASSERT_TRUE(game.StartMatch());
  EXPECT_EQ(shell.mouse.x, 400);
  EXPECT_EQ(shell.mouse.y, 204);
  EXPECT_FALSE(shell.mouse.leftDown || shell.mouse.leftReleased || shell.mouse.rightDown || shell.mouse.shiftHeld);
  const int32_t viewX = mapView.viewX, viewY = mapView.viewY;
  // 200 ms is worth about twelve ticks, enough for a scroll to show if the pointer's place were
  // taken as one at the edge.
  backend->AdvanceTicks(200);
  while (game.PlayPass(accumulator) == 0) backend->AdvanceTicks(17);
  EXPECT_EQ(mapView.viewX, viewX) << "a pointer in the middle scrolls nothing";
  EXPECT_EQ(mapView.viewY, viewY);
}

TEST_F(GameLoopTest, KeysOfPlayToggleAndShiftFollowsTheKey) {
  // The key does not set paused itself: it issues an action that a step carries out later. No step
  // runs here, so the test sets paused by hand before the second P.
  WindowProc(Key('P'));
  EXPECT_EQ(IssuedActions(), (std::vector<GameAction>{{ActionKind::kPause, 1}})) << "the step's pause";
  ForgetIssuedActions();
  game.paused = true;
  WindowProc(Key('P'));
  EXPECT_EQ(IssuedActions(), (std::vector<GameAction>{{ActionKind::kPause, 0}})) << "the step's resume";
  game.audioOn = true;
  WindowProc(Key('V'));
  EXPECT_FALSE(game.audioOn);
  WindowProc(Key(platform::vk::kShift));
  EXPECT_EQ(shell.mouse.shiftHeld, 1);
  WindowProc(Message{MessageType::KeyUp, platform::vk::kShift});
  EXPECT_EQ(shell.mouse.shiftHeld, 0);
}

TEST_F(GameLoopTest, LeftButtonsAreRecordedEverywhereTheRightOneOnlyDuringPlay) {
  // The press keeps the place where the button went down, (100, 200), and the release the one
  // where it came up, (150, 260), so a drag has both its ends.
  WindowProc(Message{MessageType::MouseMove, 0, 100, 200});
  WindowProc(Message{MessageType::LeftDown, 0, 100, 200});
  WindowProc(Message{MessageType::MouseMove, 0, 150, 260});
  WindowProc(Message{MessageType::LeftUp, 0, 150, 260});
  EXPECT_EQ(shell.mouse.pressX, 100);
  EXPECT_EQ(shell.mouse.releaseY, 260);
  EXPECT_EQ(shell.mouse.leftReleased, 1);
  EXPECT_EQ(shell.mouse.leftDown, 0);

  shell.mouse = MouseState{};
  game.mode = 0;  // the front end's buttons take clicks
  WindowProc(Message{MessageType::LeftDown, 0, 10, 10});
  EXPECT_EQ(shell.mouse.leftDown, 1);
  WindowProc(Message{MessageType::RightDown, 0, 10, 10});
  EXPECT_EQ(shell.mouse.rightDown, 0);
}

TEST_F(GameLoopTest, MaximiseGoesFullScreenAndTheWindowComesBackOnRequest) {
  WindowProc(Message{MessageType::Maximise});
  EXPECT_FALSE(display.windowed);
  EXPECT_TRUE(backend->FullScreen());

  game.windowRequest = true;
  backend->AdvanceTicks(20);
  EXPECT_EQ(game.PlayPass(accumulator), 1);
  EXPECT_TRUE(display.windowed);
  EXPECT_FALSE(backend->FullScreen());
  EXPECT_FALSE(game.windowRequest);
}

TEST_F(GameLoopTest, TheFullScreenKeySwitchesBothWaysInTrueColourOnly) {
  WindowProc(Message{MessageType::ToggleFullScreen});
  EXPECT_FALSE(display.windowed);
  EXPECT_TRUE(backend->FullScreen());
  WindowProc(Message{MessageType::ToggleFullScreen});
  EXPECT_TRUE(display.windowed);
  EXPECT_FALSE(backend->FullScreen());

  // The 8-bit game has no window to go back to: its palette needs the screen.
  display.bitsPerPixel = 8;
  WindowProc(Message{MessageType::ToggleFullScreen});
  EXPECT_TRUE(display.windowed);
  EXPECT_FALSE(backend->FullScreen());
}

TEST_F(GameLoopTest, ALoadRequestIsServedOnceAtTheNextPassAndEndsThePause) {
  game.TogglePause();
  game.loadRequest = true;
  backend->AdvanceTicks(20);
  game.PlayPass(accumulator);
  EXPECT_FALSE(game.loadRequest);
  EXPECT_FALSE(game.paused);
}

TEST_F(GameLoopTest, ASoldCowLeavesTheHerdForItsMarketValue) {
  // The pointers and the value are read before the sale, which changes the herd; the next cow must
  // then be found at index 1.
  const Cow* sold = game.herd[1];
  const Cow* next = game.herd[2];
  const float cash = game.cash;
  const float value = sold->value;
  ASSERT_GT(value, 0.0f);
  game.SellCow(1);
  EXPECT_EQ(game.cowCount, 3u);
  EXPECT_FLOAT_EQ(game.cash, cash + value);
  EXPECT_EQ(game.herd[1], next) << "the cows behind it move up";
  game.SellCow(7);
  EXPECT_EQ(game.cowCount, 3u) << "an empty place sells nothing";
  EXPECT_FLOAT_EQ(game.cash, cash + value);
}

TEST_F(GameLoopTest, MovesAreTrackedOnlyInAWindow) {
  WindowProc(Message{MessageType::Move, 0, 40, 30});
  WindowProc(Message{MessageType::Move, 0, 60, 70});
  EXPECT_EQ(shell.windowX, 60);
  EXPECT_EQ(shell.previousWindowX, 40);
  display.windowed = false;
  WindowProc(Message{MessageType::Move, 0, 0, 0});
  EXPECT_EQ(shell.windowX, 60);
}

TEST_F(GameLoopTest, QuittingShowsTheEndFramesThenTheProgramEnds) {
  game.ReleaseMatch();
  backend->Inject(Key(platform::vk::kEscape));
  backend->Inject(Key(platform::vk::kEscape));
  const int presents = backend->PresentCount();
  game.Run();  // front end, match, Esc twice, end frames, release, quit
  EXPECT_EQ(backend->PresentCount() - presents, Game::kEndFrames - 1);
  EXPECT_TRUE(game.quitRequested);
}

// A request to end the program (a signal) is served at once: no match
// follows the front end, and a match ends without its end frames. Without an
// answer to it, the guard closes the window after a while, the slow way.
class TerminationTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    game.ReleaseMatch();
    backend->SetIdleHandler([this](uint32_t timeout) {
      // The count goes on, so a Close comes at every 2000th wait; the tests' limits on waits tell
      // a prompt end from this one.
      if (++waits % 2000 == 0) backend->Inject(Message{MessageType::Close});
      backend->AdvanceTicks(timeout);
    });
  }
  int waits = 0;
};

TEST_F(TerminationTest, InTheFrontEndNoMatchFollows) {
  ErrorCapture errors;  // the screen's picture is missing
  // Left alone, the script would wait 1000 s and its END=1 would lead on to a match, so no ticks
  // and few waits show that the request ended both.
  folder.Write("Intro/StartMenu.txt", "SCREEN='X',1\r\nPAUSE=1000\r\nEND=1\r\n");
  backend->Inject(Message{MessageType::Terminate});
  game.Run();
  EXPECT_EQ(game.ticksRun, 0u) << "a match was played";
  EXPECT_LT(waits, 10);
}

TEST_F(TerminationTest, InPlayTheMatchEndsWithoutItsEndFrames) {
  int presents = 0;
  backend->SetIdleHandler([&](uint32_t timeout) {
    // By the 100th wait the match is under way, which the check on ticksRun confirms. The frames
    // are counted from here, and one more is allowed for the pass in progress.
    if (++waits == 100) {
      presents = backend->PresentCount();
      backend->Inject(Message{MessageType::Terminate});
    }
    if (waits % 2000 == 0) backend->Inject(Message{MessageType::Close});
    backend->AdvanceTicks(timeout);
  });
  game.Run();
  EXPECT_GT(game.ticksRun, 0u);
  EXPECT_LE(backend->PresentCount() - presents, 1) << "end frames were drawn";
  EXPECT_LT(waits, 110);
}

// A clock that moves by itself: every reading is a few milliseconds later.
class MovingClock : public platform::HeadlessBackend {
 public:
  // The clock moves before it is read, so two readings in a row differ by kStep.
  uint32_t Ticks() override {
    AdvanceTicks(kStep);
    return HeadlessBackend::Ticks();
  }
  static constexpr uint32_t kStep = 5;
};

TEST_F(GameLoopTest, TheTimeSpentInsideATickIsNotGameTime) {
  // The new backend replaces the fixture's, so the clock is read through CurrentBackend() from
  // here on.
  platform::InstallBackend(std::make_unique<MovingClock>());
  game.lastTime = platform::CurrentBackend().Ticks();
  const uint32_t before = game.lastTime;
  game.Tick();
  // The tick read the clock twice, MovingClock::kStep apart: that much is
  // added, so the next pass does not count it as time to catch up.
  EXPECT_EQ(game.lastTime, before + MovingClock::kStep);
  EXPECT_EQ(game.ticksRun, 1u);
}

TEST_F(GameLoopTest, BetweenStepsTheLoopWaitsJustUntilTheNextOneIsDue) {
  std::vector<uint32_t> waits;
  // The handler only notes the waits and leaves the clock alone; the test moves it by hand.
  backend->SetIdleHandler([&waits](uint32_t timeout) { waits.push_back(timeout); });
  backend->AdvanceTicks(20);
  ASSERT_EQ(game.PlayPass(accumulator), 1);
  // The wait is rounded up: 13.33 ms becomes 14, and after 5 ms of drawing 8.33 becomes 9. A wait
  // of 13 would end at 16.33 ms, before the tick is due.
  game.WaitForNextStep(accumulator);  // 3.33 ms gathered: 13.33 to go
  backend->AdvanceTicks(5);           // drawing took 5 ms
  game.WaitForNextStep(accumulator);
  backend->AdvanceTicks(9);
  game.WaitForNextStep(accumulator);  // due now: no wait
  EXPECT_EQ(waits, (std::vector<uint32_t>{14, 9}));
}

TEST_F(GameLoopTest, EndFramesComeOneAStepAndNeverCatchUp) {
  // 10 + 7 makes 17 ms and one frame, leaving 0.33; 16 more is 16.33, not enough. The next 50 ms
  // bring three whole steps but give a single frame, and the surplus is dropped, so the pass after
  // it has nothing due.
  const struct {
    uint32_t elapsed;
    bool frame;
  } passes[] = {{10, false}, {7, true}, {16, false}, {50, true}, {0, false}, {17, true}};
  for (const auto& pass : passes) {
    const int presents = backend->PresentCount();
    backend->AdvanceTicks(pass.elapsed);
    EXPECT_EQ(game.EndFramePass(accumulator), pass.frame) << "after " << pass.elapsed << " ms";
    EXPECT_EQ(backend->PresentCount() - presents, pass.frame ? 1 : 0);
    EXPECT_LT(accumulator, Game::kTickMilliseconds);
  }
}

TEST_F(GameLoopTest, BackFromFullScreenTheWindowStandsWhereItWasBeforeItsLastMove) {
  WindowProc(Message{MessageType::Move, 0, 40, 30});
  WindowProc(Message{MessageType::Move, 0, 60, 70});
  WindowProc(Message{MessageType::Maximise});
  game.windowRequest = true;
  backend->AdvanceTicks(20);
  game.PlayPass(accumulator);
  EXPECT_EQ(backend->WindowX(), 40);
  EXPECT_EQ(backend->WindowY(), 30);
}

TEST_F(GameLoopTest, TheRubberBandKeepsThePointerInTheMapView) {
  // A held left button starts the band at (100, 100); the drag to (700, 590) goes past the map
  // view, and once the frame is drawn the pointer has been put back at (585, 552).
  WindowProc(Message{MessageType::LeftDown, 0, 100, 100});
  WindowProc(Message{MessageType::MouseMove, 0, 700, 590});
  game.RenderFrame();
  EXPECT_EQ(shell.mouse.x, 585);
  EXPECT_EQ(shell.mouse.y, 552);
}

TEST_F(GameLoopTest, ThePlayScreenPicturesTakeTheFirstSlotsAndAMissingOneIsNamed) {
  EXPECT_STREQ(pictureTable.slots[0]->Name(), "Levels\\Tiles");
  EXPECT_STREQ(pictureTable.slots[1]->Name(), "Screens\\GameScr");
  EXPECT_STREQ(pictureTable.slots[2]->Name(), "Screens\\Credits");
  game.ReleaseMatch();

  // The relative path works because the test folder is the current directory. The match is
  // released first, so the new start has to load the pictures again.
  std::filesystem::remove("Screens/Credits.bmp");
  ErrorCapture errors;
  EXPECT_FALSE(game.StartMatch());
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_NE(errors.reports[0].text.find("Screens\\Credits"), std::string::npos) << errors.reports[0].text;
}

TEST_F(GameLoopTest, AMatchTakesTheRandomSoundsAndItsReleaseLeavesNothingBehind) {
  game.ReleaseMatch();
  for (const char* name : {"wav/Random01.wav", "wav/Random02.wav"}) folder.Write(name, MonoWav({0, 100, -100}));
  GameSound().Create();
  ASSERT_TRUE(game.StartMatch());
  EXPECT_EQ(GameSound().RandomCount(), 2);
  // The trough, the pass and the P give the release something to clear; the sum checked below must
  // be above 0, or the zeros after it would prove nothing.
  ASSERT_NE(BuyBuilding(BuildingType::DrinkingTrough, {30, 5}, game), nullptr);
  backend->AdvanceTicks(40);
  game.PlayPass(accumulator);
  WindowProc(Key('P'));
  EXPECT_GT(game.overlay.frameCount + pictureTable.count + world.ItemCount(), 0);

  game.ReleaseMatch();
  EXPECT_EQ(pictureTable.count, 0);
  EXPECT_EQ(world.ItemCount(), 0);
  EXPECT_TRUE(drawList.Items().empty());
  EXPECT_EQ(GameSound().RandomCount(), 0);
  EXPECT_EQ(GameSound().LoadedCount(), 0);
  EXPECT_EQ(game.overlay.frameCount, 0);
}

TEST_F(GameLoopTest, WhilePausedTheBuildingsStandStill) {
  // The silo and the trough stand side by side at x = 37 and 38, and one tick of play is enough to
  // move the silo's 4.0 of food into the trough.
  Building* silo = BuyBuilding(BuildingType::FodderSilo, {37, 15}, game);
  Building* trough = BuyBuilding(BuildingType::FeedTrough, {38, 15}, game);
  ASSERT_TRUE(silo && trough) << "the fixture's farm has room for both";
  silo->food = 4.0f;
  WindowProc(Key('P'));
  // The P is carried out within this tick, before the buildings move: the pausing tick already
  // moves no food, and the resuming one below does so at once.
  game.Tick();
  EXPECT_FLOAT_EQ(trough->food, 0.0f);
  WindowProc(Key('P'));
  game.Tick();
  EXPECT_FLOAT_EQ(trough->food, 4.0f);
}

// Paused, nothing moves on its own: once the pause is drawn, the same frame
// is presented every step without being drawn again, until something comes
// that may change it. A mark left in the back buffer shows whether a pass
// drew: a drawn frame paints over it.
TEST_F(GameLoopTest, WhilePausedAnUnchangedFrameIsPresentedWithoutBeingDrawnAgain) {
  // A screen frame picture as large as the screen, drawn over the mark.
  TestBmp screenFrame;
  screenFrame.width = Display::kWidth;
  screenFrame.height = Display::kHeight;
  // Three bytes a pixel, all 0x40: the picture covers the whole screen, so drawing it is sure to
  // paint over the mark.
  screenFrame.pixels.assign(static_cast<size_t>(Display::kWidth) * Display::kHeight * 3, 0x40);
  const std::vector<uint8_t> picture = MakeBmp(screenFrame);
  folder.Write("Screens/GameScr.bmp", std::string(picture.begin(), picture.end()));
  game.ReleaseMatch();
  ASSERT_TRUE(game.StartMatch());

  constexpr uint32_t kMark = 0x123456;
  // Marks the first pixels, runs one pass and tells whether the frame presented was drawn anew. At
  // 17 ms a pass only 0.33 ms is left over each time, about 4.7 ms after the 14 calls below, so no
  // pass has a second tick due.
  const auto pass = [&] {
    display.DrawTarget().Fill(Rect{0, 0, 4, 4}, kMark);
    const int presents = backend->PresentCount();
    backend->AdvanceTicks(17);
    EXPECT_EQ(game.PlayPass(accumulator), 1);
    EXPECT_EQ(backend->PresentCount(), presents + 1) << "every step presents its frame";
    return backend->LastFrame()[0] != kMark;  // drawn anew
  };
  EXPECT_TRUE(pass()) << "playing, every frame is drawn";
  WindowProc(Key('P'));
  EXPECT_TRUE(pass()) << "the pause shows";
  EXPECT_TRUE(pass()) << "and what its step left to the next";
  EXPECT_FALSE(pass()) << "then the frame stands";
  EXPECT_FALSE(pass());

  WindowProc(Message{MessageType::MouseMove, 0, 100, 200});
  EXPECT_TRUE(pass()) << "the pointer moved";
  EXPECT_TRUE(pass());
  EXPECT_FALSE(pass());

  game.notices.Post(u"Salvato");
  EXPECT_TRUE(pass()) << "a notice counts down its time on screen";
  // Taken away, or its countdown would keep the later frames being drawn.
  game.notices.Clear();
  backend->SetPointerInWindow(!backend->PointerInWindow());
  EXPECT_TRUE(pass()) << "the pointer left or entered the window";
  EXPECT_FALSE(pass());

  WindowProc(Key('P'));
  EXPECT_TRUE(pass()) << "playing again";
  EXPECT_TRUE(pass());
  EXPECT_TRUE(pass());
}

}  // namespace
