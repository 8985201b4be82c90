// The play screen as the frame draws it: the credits window, the time
// marker, the status texts and the overlay of the end frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/engine/PictureTable.h"
#include "game/engine/TextDraw.h"
#include "game/farm/Cow.h"
#include "game/farm/Placement.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/shell/tests/MatchFiles.h"
#include "tests/kit/AnimationFiles.h"

namespace {

// Taller than the 226 rows of the window, so the picture has to scroll, and above 256, so a row
// number needs the second colour byte as well.
constexpr int32_t kCreditsHeight = 300;
// The same width as the window, 788 - 604, so a shown row reaches from its first column to its
// last.
constexpr int32_t kCreditsWidth = 184;
// The credits window on the screen: x 604 to 787, y 298 to 523.
constexpr Rect kWindow{604, 298, 788, 524};
constexpr Rgb kMarkerColour{250, 10, 200};
constexpr int32_t kMarkerWidth = 6;
constexpr Rgb kOverlayColour{20, 200, 30};

// Row r of the credits picture has the colour (r mod 256, 16 + r / 256, 99),
// so every screen pixel tells which row landed there.
std::vector<uint8_t> RowNumberedCredits() {
  // The bytes go in blue, green, red order, as a 24-bit BMP stores them. Row 299 becomes 99, 16 +
  // 1, 43, and CreditsRowAt turns it back: 43 + (17 - 16) * 256 = 299.
  std::vector<uint8_t> pixels;
  for (int32_t y = 0; y < kCreditsHeight; ++y) {
    for (int32_t x = 0; x < kCreditsWidth; ++x) {
      pixels.insert(pixels.end(), {99, static_cast<uint8_t>(16 + y / 256), static_cast<uint8_t>(y % 256)});
    }
  }
  return Bmp24(kCreditsWidth, kCreditsHeight, pixels);
}

TestOffsets OneFrame() {
  TestOffsets offsets;
  offsets.frames = {{0, 0}};
  return offsets;
}

// Starts a real match on tiny generated pictures whose flat colours can be recognised on the
// screen. Tests then set fields of the game directly, draw one frame and read pixels back. The
// pictures and animations have to be on disk before StartMatch, which loads them.
class PlayScreenTest : public AnimationTestBase {
 protected:
  void SetUp() override {
    ResetGameState();
    AnimationTestBase::SetUp();
    ASSERT_TRUE(CreateGameFont()) << "no bold sans face found through fontconfig";
    WriteMatchFiles(files, RowNumberedCredits());
    WriteAnimation("Extra/Segnatempo", "SegnaTempo_", OneFrame(), {SolidBmp(kMarkerWidth, 8, kMarkerColour)});
    // Two frames of a medal, three steps each.
    TestOffsets medal;
    medal.frames = {{0, 0}, {0, 0}};
    medal.duration = 1;
    for (const char* n : {"1", "2", "3", "4"}) {
      WriteAnimation(std::string("Extra/Medaglia") + n, std::string("Medaglia") + n + "_", medal,
                     {SolidBmp(12, 18, kMarkerColour), SolidBmp(12, 18, kOverlayColour)});
    }
    ASSERT_TRUE(game.StartMatch());
    game.appActive = true;
  }
  void TearDown() override { ResetGameState(); }

  // Fills the target with a known colour first, so a pixel that RenderFrame leaves alone still
  // reads as kBackground and nothing remains from the frame before. The tests that look for
  // untouched areas rely on this.
  static void Render() {
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
    game.RenderFrame();
  }

  // The credits row shown at (x, y); -1 where none is.
  int32_t CreditsRowAt(int32_t x, int32_t y) const {
    const uint32_t v = At(x, y);
    if ((v & 0xFF) != 99) return -1;
    return static_cast<int32_t>((v >> 16 & 0xFF) + ((v >> 8 & 0xFF) - 16) * 256);
  }

  // How many pixels of the rectangle have the value.
  int32_t CountOf(uint32_t value, const Rect& area) const {
    int32_t count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
      for (int32_t x = area.left; x < area.right; ++x) count += At(x, y) == value ? 1 : 0;
    }
    return count;
  }
};

// Each case gives the offset and the band of rows it should leave on the screen. At -100 the band
// starts at 298 + 100 = 398 and has 226 - 100 = 126 rows; at 200 it starts at the window's top and
// has 300 - 200 = 100 rows, 200 to 299.
TEST_F(PlayScreenTest, TheCreditsWindowShowsTheRowsOfItsOffset) {
  const struct {
    bool running;
    int32_t offset;
    int32_t firstY, firstRow, rows;  // where the shown rows start, which is first, how many
  } cases[] = {
      {true, -226, 298, 0, 0},                                // still wholly below the window
      {true, -100, 398, 0, 126},                              // the first 126 rows at the window's bottom
      {true, 0, 298, 0, 226},                                 // the window full
      {true, 37, 298, 37, 226},  {true, 200, 298, 200, 100},  // the last 100 rows at the top, the rest left alone
      {true, 300, 298, 0, 0},                                 // gone by
      {false, 0, 298, 0, 0},                                  // not running: nothing
  };
  for (const auto& c : cases) {
    game.creditsRunning = c.running ? 1 : 0;
    game.creditsOffset = c.offset;
    Render();
    std::vector<int32_t> expected, shown, outside;
    // Runs from 297 to 524, one line beyond the window on both sides, where -1 is expected, so a
    // row drawn too high or too low shows up.
    for (int32_t y = kWindow.top - 1; y <= kWindow.bottom; ++y) {
      const bool inRows = y >= c.firstY && y < c.firstY + c.rows;
      expected.push_back(inRows ? c.firstRow + (y - c.firstY) : -1);
      // The row is read in the middle, at x 700, but counts only if both edge columns agree with
      // each other. Otherwise -2 is stored, which no expected list holds, so a row that stops
      // short fails.
      shown.push_back(CreditsRowAt(kWindow.left, y) == CreditsRowAt(kWindow.right - 1, y) ? CreditsRowAt(700, y) : -2);
      // The columns just left and right of the window, 603 and 788. The larger of the two readings
      // is -1 only if neither shows a credits row.
      outside.push_back(std::max(CreditsRowAt(kWindow.left - 1, y), CreditsRowAt(kWindow.right, y)));
    }
    EXPECT_EQ(shown, expected) << "offset " << c.offset;
    EXPECT_EQ(outside, std::vector<int32_t>(expected.size(), -1)) << "offset " << c.offset;
  }
}

TEST_F(PlayScreenTest, TheCreditsStartFromBelowScrollWithTheClockAndStopPastThePicture) {
  // A purchase is begun first, so that there is a placing command and a ghost for StartCredits to
  // give up.
  game.StartPlacing(18);
  game.StartCredits();
  EXPECT_EQ(game.placeCommand, 0) << "the purchase is given up";
  EXPECT_FALSE(game.creatureGhost);
  // Minus the window's height: row 0 then lies just under the bottom edge, and the first step
  // brings it in.
  EXPECT_EQ(game.creditsOffset, -226);
  game.Tick();
  EXPECT_EQ(game.creditsOffset, -225);
  game.TogglePause();
  game.Tick();
  EXPECT_EQ(game.creditsOffset, -225) << "paused";
  game.TogglePause();

  // Jumps near the end instead of running 500 steps. The first step takes the offset from 299 to
  // 300 and the credits still run; the second reaches 301 and stops them; a third must leave 301
  // as it is.
  game.creditsOffset = kCreditsHeight - 1;
  game.Tick();
  EXPECT_TRUE(game.creditsRunning) << "the last row is still in the window";
  game.Tick();
  EXPECT_EQ(game.creditsOffset, kCreditsHeight + 1);
  EXPECT_FALSE(game.creditsRunning);
  game.Tick();
  EXPECT_EQ(game.creditsOffset, kCreditsHeight + 1);
}

TEST_F(PlayScreenTest, TheTimeMarkerCrossesTheTrackWithTheWorkingDayAndWaitsAtItsEnd) {
  // 13:30 is 390 minutes after 7:00 and lies halfway, so the track stands for 780 minutes, from
  // 7:00 to 20:00. Both 20:30 and 3:00 fall outside and leave the marker at the far end, 179
  // pixels along.
  const struct {
    uint32_t hours, minutes;
    int32_t left;
  } cases[] = {
      {7, 0, 603},
      {13, 30, 603 + 89},  // half of the 179 pixels it can move, cut down
      {20, 30, 603 + 179},
      {3, 0, 603 + 179},
  };
  for (const auto& c : cases) {
    calendar.hours = c.hours;
    calendar.minutes = c.minutes;
    Render();
    int32_t left = -1;
    for (int32_t x = 590; x < 800 && left < 0; ++x) {
      if (At(x, 14) == ScreenValue(kMarkerColour)) left = x;
    }
    EXPECT_EQ(left, c.left) << c.hours << ":" << c.minutes;
    EXPECT_EQ(At(left, 11), ScreenValue(kMarkerColour));
    EXPECT_NE(At(left, 10), ScreenValue(kMarkerColour));
  }
}

// The hour follows the month and year on their label under the clock track
// (x 606 to 785 on the play-screen picture), the longest month and the
// widest hours included.
TEST_F(PlayScreenTest, TheHourStandsBesideTheMonthWithinItsLabel) {
  // The second rectangle has the same lines but reaches 20 pixels further left and 14 further
  // right. If both hold the same number of black pixels, no letter sticks out of the label.
  constexpr Rect kLabel{606, 19, 786, 35};
  constexpr Rect kLabelRows{586, 19, 800, 35};
  calendar.text = u"Settembre 2003";
  std::vector<std::vector<uint32_t>> labels;
  for (const uint32_t hours : {7u, 20u, 23u}) {
    calendar.hours = hours;
    calendar.minutes = hours == 7 ? 0 : 59;
    Render();
    const int32_t ink = CountOf(0, kLabelRows);
    EXPECT_GT(ink, 0) << hours;
    EXPECT_EQ(CountOf(0, kLabel), ink) << hours << ": the text runs out of its label";
    // Keeps the label's pixels as a picture. Comparing the pictures shows that the hour drawn has
    // changed, without having to read the digits.
    std::vector<uint32_t> label;
    for (int32_t y = kLabel.top; y < kLabel.bottom; ++y) {
      for (int32_t x = kLabel.left; x < kLabel.right; ++x) label.push_back(At(x, y));
    }
    labels.push_back(label);
  }
  EXPECT_NE(labels[0], labels[1]) << "07:00 and 20:59 look alike";
  EXPECT_NE(labels[1], labels[2]) << "20:59 and 23:59 look alike";
}

TEST_F(PlayScreenTest, TheMedalsPlayWhileTheClockRunsAndGoWithTheMatch) {
  // The frame checks below mean something only if both frames of each medal were loaded.
  for (const Animation& medal : game.medals) ASSERT_EQ(medal.frameCount, 2);
  for (int i = 0; i < 3; ++i) game.Tick();
  for (const Animation& medal : game.medals) EXPECT_EQ(medal.currentFrame, 1);
  game.TogglePause();
  // With two frames of three steps each, three more steps would bring the medal back to frame 0,
  // so a frame still at 1 proves that the pause holds it.
  for (int i = 0; i < 3; ++i) game.Tick();
  EXPECT_EQ(game.medals[0].currentFrame, 1) << "paused";

  // Releasing the match has to empty the animations and also the shared picture table, or pictures
  // would remain there after the match that loaded them.
  game.ReleaseMatch();
  EXPECT_EQ(game.timeMarker.frameCount, 0);
  for (const Animation& medal : game.medals) EXPECT_EQ(medal.frameCount, 0);
  EXPECT_EQ(pictureTable.count, 0);
}

TEST_F(PlayScreenTest, TheTotalLineTurnsRedOnceTheFarmIsWorthNothing) {
  // The colour follows the sum of cash and goods, not the cash alone: -500 + 500 = 0 is still red,
  // and 0.01 is the smallest step above it. Red and black are both counted, so a line drawn in
  // neither or in both colours fails.
  const struct {
    float cash, goods;
    bool red;
  } cases[] = {{0.0f, 0.0f, true}, {-500.0f, 500.0f, true}, {-501.0f, 500.0f, true}, {0.01f, 0.0f, false}};
  const Rect totalLine{600, 85, 800, 97};
  for (const auto& c : cases) {
    game.cash = c.cash;
    game.goodsValue = c.goods;
    // The amounts were set behind the game's back, so the texts are made anew before the frame is
    // drawn.
    game.RefreshMoneyTexts();
    Render();
    const int32_t red = CountOf(ScreenValue({255, 0, 0}), totalLine);
    const int32_t black = CountOf(0, totalLine);
    EXPECT_EQ(red > 0, c.red) << c.cash << " + " << c.goods;
    EXPECT_EQ(black > 0, !c.red) << c.cash << " + " << c.goods;
  }
}

TEST_F(PlayScreenTest, StoredMilkIsShownFromAHundredthOfAUnit) {
  const Rect milkFigure{536, 570, 640, 586};
  // 0.0099 and 0.01 stand on either side of the limit. The figure's area is 104 x 16 = 1664
  // pixels, and fewer untouched ones than that mean something was written.
  for (const float milk : {0.0f, 0.0099f, 0.01f, 12.5f}) {
    game.storedMilk = milk;
    Render();
    const int32_t untouched = CountOf(kBackground, milkFigure);
    EXPECT_EQ(untouched < milkFigure.Width() * milkFigure.Height(), milk >= 0.01f) << milk;
  }
}

TEST_F(PlayScreenTest, TheSidePanelTellsOfTheSelectionRatherThanOfThePreview) {
  const Rect nameRow{606, 300, 786, 312};
  const Rect figureRow{606, 512, 786, 524};
  // An area is inked once a single pixel differs from the fill that Render laid down.
  const auto inked = [this](const Rect& area) { return CountOf(kBackground, area) < area.Width() * area.Height(); };
  Render();
  EXPECT_FALSE(inked(nameRow));
  EXPECT_FALSE(inked(figureRow));

  game.StartPlacing(PlaceCommand::kFarmer);
  Render();
  EXPECT_FALSE(inked(nameRow)) << "a farmer to hire has no name yet";
  EXPECT_TRUE(inked(figureRow)) << "the salary of a farmer to hire";

  // The farmer is still being placed here, so the preview and the selection compete for the panel
  // and the selection has to win.
  game.herd[1]->Select();
  Render();
  EXPECT_TRUE(inked(nameRow)) << "the selected cow's panel";
}

TEST_F(PlayScreenTest, TheEndFramesShowTheGameOverSignAboveAllButTheTexts) {
  WriteAnimation("Extra/GameOver", "GameOver_", OneFrame(), {SolidBmp(700, 500, kOverlayColour)});
  // Credits at offset 0 fill their whole window, so the sign has something beneath it to cover at
  // (700, 400).
  game.creditsRunning = 1;
  game.creditsOffset = 0;
  game.QuitMatch();
  float accumulator = 0.0f;
  // Moves the headless clock on before the pass, because no real time goes by here. The cast is
  // unchecked and holds only while the fixture runs on the headless backend.
  static_cast<platform::HeadlessBackend&>(platform::CurrentBackend()).AdvanceTicks(17);
  display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  ASSERT_TRUE(game.EndFramePass(accumulator));
  // Centred: (800 - 700) / 2 and (600 - 500) / 2.
  EXPECT_EQ(At(50, 50), ScreenValue(kOverlayColour));
  // The sign's last pixel: 50 + 700 - 1 = 749 and 50 + 500 - 1 = 549.
  EXPECT_EQ(At(749, 549), ScreenValue(kOverlayColour));
  EXPECT_NE(At(49, 50), ScreenValue(kOverlayColour));
  EXPECT_EQ(At(700, 400), ScreenValue(kOverlayColour)) << "the credits lie below it";
  // Ends at x 750, where the sign ends too, so black pixels counted here lie on top of the sign
  // and not beside it.
  const Rect moneyLine{600, 68, 750, 80};
  EXPECT_GT(CountOf(0, moneyLine), 0) << "the money line is written over it";
}

}  // namespace
