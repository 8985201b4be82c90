#include <gtest/gtest.h>

#include <string>

#include "game/shell/Game.h"
#include "game/shell/WindowProc.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/TempFolder.h"

namespace {

using platform::Message;
using platform::MessageType;

// What a match loads: three pictures and a farm of one fenced property, as
// small loose files in a working folder.
void WriteMatchFiles(const TempFolder& folder) {
  folder.Write("Levels/Buildings.txt", "PROPRIETA(24,-2,46,21)\r\n");
  TestBmp picture;
  picture.width = picture.height = 4;
  picture.pixels.assign(4 * 4 * 3, 0x40);
  const std::vector<uint8_t> bytes = MakeBmp(picture);
  const std::string file(bytes.begin(), bytes.end());
  for (const char* name : {"Levels/Tiles.bmp", "Screens/GameScr.bmp", "Screens/Credits.bmp"}) {
    folder.Write(name, file);
  }
}

class GameLoopTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGame();
    WriteMatchFiles(folder);
    ASSERT_TRUE(game.StartMatch());
    game.appActive = true;
  }
  void TearDown() override { game.ReleaseMatch(); }

  Message Key(int32_t key) { return Message{MessageType::KeyDown, key}; }

  WorkingFolder folder;
  platform::HeadlessBackend& backend = StartDisplay(24);
  float accumulator = 0.0f;
};

TEST_F(GameLoopTest, TicksFollowTheAccumulatedTimeAndDrawOncePerPass) {
  const struct {
    uint32_t elapsed;
    int ticks;
  } passes[] = {{10, 0}, {6, 0}, {1, 1}, {50, 3}, {0, 0}, {16, 0}, {17, 2}};
  int presents = backend.PresentCount();
  for (const auto& pass : passes) {
    backend.AdvanceTicks(pass.elapsed);
    EXPECT_EQ(game.PlayPass(accumulator), pass.ticks) << "after " << pass.elapsed << " ms";
    presents += pass.ticks > 0 ? 1 : 0;
    EXPECT_EQ(backend.PresentCount(), presents);
  }
}

TEST_F(GameLoopTest, AClockThatWrapsStillCountsTheElapsedTime) {
  backend.SetTicks(0xFFFFFFF0u);
  game.lastTime = backend.Ticks();
  backend.AdvanceTicks(0x22);  // 34 ms across the wrap
  EXPECT_EQ(game.PlayPass(accumulator), 2);
}

TEST_F(GameLoopTest, FullScreenWithoutFocusStandsStillButAWindowRunsOn) {
  game.appActive = false;
  display.windowed = false;
  backend.AdvanceTicks(50);
  EXPECT_EQ(game.PlayPass(accumulator), 0);
  display.windowed = true;
  EXPECT_EQ(game.PlayPass(accumulator), 3);
}

TEST_F(GameLoopTest, EscapeDuringPlayEndsTheMatchOnceAndOnlyOnce) {
  WindowProc(Key(platform::vk::kEscape));
  EXPECT_TRUE(game.matchOver);
  EXPECT_TRUE(game.quitRequested);
  EXPECT_EQ(game.endFrames, Game::kEndFrames);

  game.endFrames = 100;
  WindowProc(Key(platform::vk::kEscape));
  WindowProc(Key('P'));
  EXPECT_EQ(game.endFrames, 100);
  EXPECT_FALSE(game.paused);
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

TEST_F(GameLoopTest, KeysOfPlayToggleAndShiftFollowsTheKey) {
  WindowProc(Key('P'));
  EXPECT_TRUE(game.paused);
  WindowProc(Key('P'));
  EXPECT_FALSE(game.paused);
  game.audioOn = true;
  WindowProc(Key('V'));
  EXPECT_FALSE(game.audioOn);
  WindowProc(Key(platform::vk::kShift));
  EXPECT_EQ(shell.mouse.shiftHeld, 1);
  WindowProc(Message{MessageType::KeyUp, platform::vk::kShift});
  EXPECT_EQ(shell.mouse.shiftHeld, 0);
}

TEST_F(GameLoopTest, ButtonsRecordPressAndReleaseOnlyDuringPlay) {
  WindowProc(Message{MessageType::MouseMove, 0, 100, 200});
  WindowProc(Message{MessageType::LeftDown, 0, 100, 200});
  WindowProc(Message{MessageType::MouseMove, 0, 150, 260});
  WindowProc(Message{MessageType::LeftUp, 0, 150, 260});
  EXPECT_EQ(shell.mouse.pressX, 100);
  EXPECT_EQ(shell.mouse.releaseY, 260);
  EXPECT_EQ(shell.mouse.leftReleased, 1);
  EXPECT_EQ(shell.mouse.leftDown, 0);

  shell.mouse = MouseState{};
  game.mode = 0;
  WindowProc(Message{MessageType::LeftDown, 0, 10, 10});
  EXPECT_EQ(shell.mouse.leftDown, 0);
}

TEST_F(GameLoopTest, MaximiseGoesFullScreenAndTheWindowComesBackOnRequest) {
  WindowProc(Message{MessageType::Maximise});
  EXPECT_FALSE(display.windowed);
  EXPECT_TRUE(backend.FullScreen());

  game.windowRequest = true;
  backend.AdvanceTicks(20);
  EXPECT_EQ(game.PlayPass(accumulator), 1);
  EXPECT_TRUE(display.windowed);
  EXPECT_FALSE(backend.FullScreen());
  EXPECT_FALSE(game.windowRequest);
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
  backend.Inject(Key(platform::vk::kEscape));
  const int presents = backend.PresentCount();
  game.Run();  // front end, match, Escape, end frames, release, quit
  EXPECT_EQ(backend.PresentCount() - presents, Game::kEndFrames - 1);
  EXPECT_TRUE(game.quitRequested);
}

}  // namespace
