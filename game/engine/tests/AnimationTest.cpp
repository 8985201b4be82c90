/*
 * Checks animations from timing arithmetic and frame stepping up to loaded files and drawn pixels.
 * The first tests build Animation objects in memory; the later ones use fixtures that write small
 * animation files, load them and inspect the global picture table, the collected error reports and
 * the draw target. Slot numbers and table counts are compared exactly, so these tests need a table
 * that is empty when each begins. Drawing tests compare raw pixel values against a known
 * background and refill it between draws where old pixels could satisfy a check.
 */
#include "game/engine/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/Asset.h"
#include "game/engine/MapView.h"
#include "game/engine/PictureTable.h"
#include "tests/kit/AnimationFiles.h"

namespace {

// The expected values fit a duration in tenths of a second for the whole cycle, at 60 ticks a
// second: 6 * duration / frames. So 12 frames over 5 tenths give 30 / 12 = 2.5, rounded to 3, and
// 99 frames over 1 tenth give 6 / 99, rounded to 0. Six times INT32_MIN would not fit 32 bits, yet
// the answer must still be 0.
TEST(TicksPerFrame, SpreadsOneCycleOverTheFramesRoundingHalfUp) {
  const struct {
    int32_t frames, duration, ticks;
  } cases[] = {
      {4, 10, 15},                    // one cycle a second
      {25, 10, 2},                    // 2.4
      {4, 0, 15},                     // no duration: one second
      {1, 10, 60},       {12, 5, 3},  // 2.5 rounds up
      {3, 5, 10},        {99, 1, 0},  // faster than a tick: the frame changes every tick
      {4, -10, 0},                    // a negative cycle is faster than any: every tick too
      {1, INT32_MIN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TicksPerFrame(c.frames, c.duration), c.ticks) << c.frames << " frames, duration " << c.duration;
  }
}

// An animation of frameCount frames whose frame changes on every tick.
Animation Playing(int32_t frameCount, bool pingPong = false, int32_t loopBack = 0) {
  Animation a;
  a.frameCount = frameCount;
  a.frames.resize(static_cast<size_t>(frameCount));
  a.lastFrame = frameCount - 1;
  a.ticksPerFrame = 1;
  a.pingPong = pingPong;
  a.loopBackFrame = loopBack;
  // Rewind comes after the timing is set, as in the waiting test below, which changes
  // ticksPerFrame and rewinds again before stepping.
  a.Rewind();
  return a;
}

// Takes the animation by value, so the caller's copy is not advanced. The result starts with the
// frame shown before the first step and is therefore steps + 1 long.
std::vector<int32_t> Play(Animation a, int steps, bool backwards, bool loop) {
  std::vector<int32_t> seen{a.currentFrame};
  for (int i = 0; i < steps; ++i) {
    a.Step(1, false, backwards, loop);
    seen.push_back(a.currentFrame);
  }
  return seen;
}

TEST(AnimationStep, PlaysFramesByTheLoopRules) {
  using Frames = std::vector<int32_t>;
  // Each list holds the starting frame and then one frame per step. With five frames and loop-back
  // frame 2, the step after frame 4 goes to 2, so frames 0 and 1 are seen once only. A ping-pong
  // shows each end frame once per turn: 2, 1, 0, 1, not 0 twice.
  const struct {
    const char* what;
    Animation animation;
    bool backwards, loop;
    Frames expected;
  } cases[] = {
      {"one frame never changes", Playing(1), false, true, {0, 0, 0}},
      {"forward loop continues at the loop-back frame", Playing(5, false, 2), false, true, {0, 1, 2, 3, 4, 2, 3, 4, 2}},
      {"forward without loop stays on the last frame", Playing(4, false, 2), false, false, {0, 1, 2, 3, 3, 3}},
      {"ping-pong turns at both ends", Playing(3, true), false, false, {0, 1, 2, 1, 0, 1, 2, 1}},
      {"ping-pong ignores the direction asked for", Playing(3, true), true, true, {0, 1, 2, 1, 0}},
      {"backward loop wraps to the last frame", Playing(4), true, true, {0, 3, 2, 1, 0, 3}},
      {"backward without loop stays on frame 0", Playing(4), true, false, {0, 0, 0}},
      {"a loop-back frame past the end starts over", Playing(3, false, 7), false, true, {0, 1, 2, 0, 1}},
      {"a negative loop-back frame starts over", Playing(3, false, -1), false, true, {0, 1, 2, 0}},
  };
  for (const auto& c : cases) {
    // The expected list sets the number of steps: nine frames mean eight steps.
    EXPECT_EQ(Play(c.animation, static_cast<int>(c.expected.size()) - 1, c.backwards, c.loop), c.expected) << c.what;
  }
}

TEST(AnimationStep, WaitsTicksPerFrameAndIgnoresHoldAndEmptySteps) {
  Animation a = Playing(4);
  a.ticksPerFrame = 15;
  a.Rewind();
  // One tick short of the 15 a frame lasts, so the frame must not change until the next call
  // supplies the last tick.
  a.Step(14, false, false, true);
  EXPECT_EQ(a.currentFrame, 0);
  a.Step(1, false, false, true);
  EXPECT_EQ(a.currentFrame, 1);
  // 30 ticks are two whole frames of 15, taking frame 1 to 3 and leaving the countdown full again.
  // The check for 15 below depends on that.
  a.Step(30, false, false, true);  // several ticks in one call
  EXPECT_EQ(a.currentFrame, 3);
  // The second argument is the hold: 100 ticks would change the frame six times if they counted.
  a.Step(100, true, false, true);
  a.Step(0, false, false, true);
  a.Step(-5, false, false, true);
  EXPECT_EQ(a.currentFrame, 3);
  EXPECT_EQ(a.countdown, 15) << "held or empty steps must not count down";
}

class AnimationLoad : public AnimationTestBase {
 protected:
  // "Anim/Mouse/Default": two frames of 4 x 3 and 6 x 2 pixels.
  void WriteDefault() const {
    // The load test derives its numbers from these. The adjustments are added to each frame's own
    // offset, and the 20 tenths of a second are shared by two frames.
    TestOffsets offsets;
    offsets.frames = {{2, -1, 11, 12}, {-4, 5, 0, 0}};
    offsets.duration = 20;
    offsets.loopBack = 1;
    offsets.adjustX = 10;
    offsets.adjustY = -3;
    offsets.footprintHeight = 2;
    offsets.footprintWidth = 3;
    WriteAnimation("Mouse/Default", "Default_", offsets, {SolidBmp(4, 3, {200, 0, 0}), SolidBmp(6, 2, {0, 200, 0})});
  }
};

TEST_F(AnimationLoad, ReadsOffsetsTimingFootprintAndPictures) {
  WriteDefault();
  Animation a;
  ASSERT_TRUE(a.LoadAnimation("Mouse\\Default", "Default_", true));
  EXPECT_TRUE(errors.reports.empty());
  ASSERT_EQ(a.frameCount, 2);
  EXPECT_EQ(a.lastFrame, 1);
  // 2 + 10 = 12 and -1 - 3 = -4; the second frame likewise gives -4 + 10 = 6 and 5 - 3 = 2.
  EXPECT_EQ(a.frames[0].x, 12);
  EXPECT_EQ(a.frames[0].y, -4);
  EXPECT_EQ(a.frames[0].extra[0], 11);
  EXPECT_EQ(a.frames[1].x, 6);
  EXPECT_EQ(a.frames[1].y, 2);
  EXPECT_EQ(a.frames[0].width, 4);
  EXPECT_EQ(a.frames[1].height, 2);
  // The maxima are taken separately: width 6 comes from the second picture and height 3 from the
  // first, so no single frame need have this size.
  EXPECT_EQ(a.maxWidth, 6);
  EXPECT_EQ(a.maxHeight, 3);
  EXPECT_EQ(a.hotspotX, 3);
  // Two seconds are 120 ticks, divided over two frames.
  EXPECT_EQ(a.ticksPerFrame, 60);
  EXPECT_EQ(a.countdown, 60);
  EXPECT_EQ(a.loopBackFrame, 1);
  EXPECT_EQ(a.footprintHeight, 2);
  EXPECT_EQ(a.footprintWidth, 3);
  EXPECT_EQ(pictureTable.count, 2);
  ASSERT_NE(a.frames[1].picture, nullptr);
  // Picture numbers start at 1 and have two digits, so frame 1 uses picture 02. The name carries
  // no extension.
  EXPECT_STREQ(a.frames[1].picture->Name(), "Anim\\Mouse\\Default\\Default_02");
}

TEST_F(AnimationLoad, SharedPicturesAreLoadedOnceAndFreedByTheirLastUser) {
  WriteDefault();
  Animation first, second;
  ASSERT_TRUE(first.LoadAnimation("Mouse\\Default", "Default_", true));
  ASSERT_TRUE(second.LoadAnimation("Mouse\\Default", "Default_", true));
  EXPECT_EQ(pictureTable.count, 2) << "the second load must add nothing to the table";
  EXPECT_EQ(second.frames[0].picture, first.frames[0].picture);
  EXPECT_EQ(second.frames[1].slot, first.frames[1].slot);

  // The first user lets go while the second still refers to the same slots, so the pictures must
  // stay until the second unloads too.
  first.Unload();
  EXPECT_EQ(first.frameCount, 0);
  EXPECT_NE(Animation::PictureOf(second.frames[0]), nullptr) << "still drawn by the second animation";
  second.Unload();
  EXPECT_EQ(pictureTable.slots[0], nullptr);
  EXPECT_EQ(pictureTable.slots[1], nullptr);

  // Freed slots are taken again before the table grows.
  Animation third;
  ASSERT_TRUE(third.LoadAnimation("Mouse\\Default", "Default_", true));
  EXPECT_EQ(third.frames[0].slot, 0);
  // Unloading empties slots without lowering count. It stays at 2 because the third load fills
  // slots 0 and 1 again instead of appending.
  EXPECT_EQ(pictureTable.count, 2);
}

TEST_F(AnimationLoad, FramesLeftFromAFreedTableNeverFreeLaterPictures) {
  WriteDefault();
  Animation stale, fresh;
  ASSERT_TRUE(stale.LoadAnimation("Mouse\\Default", "Default_", true));
  // The stale animation keeps its frames while the table is emptied beneath it. The fresh load
  // then takes the same slots, so a slot number alone cannot show whose picture it is; unloading
  // the stale one must leave the new pictures in place.
  pictureTable.FreeAll();  // the end of a match
  ASSERT_TRUE(fresh.LoadAnimation("Mouse\\Default", "Default_", true));
  stale.Unload();
  EXPECT_NE(Animation::PictureOf(fresh.frames[0]), nullptr);
  EXPECT_NE(Animation::PictureOf(fresh.frames[1]), nullptr);
  stale.DrawOnScreen(100, 100, false);  // its pictures are gone: nothing to draw, nothing to crash
}

TEST_F(AnimationLoad, KeptAnimationsAreCopiedWithoutReadingAndHoldTheirPicturesUntilStopped) {
  WriteDefault();
  StartKeepingAnimations();
  Animation first;
  ASSERT_TRUE(first.LoadAnimation("Mouse\\Default", "Default_", true));
  first.Unload();
  EXPECT_NE(pictureTable.slots[0], nullptr) << "the kept copy still holds the pictures";

  // Noted after the first load, so a file opened by the second load would show as a higher count.
  const uint64_t opened = AssetOpenCount();
  Animation again;
  ASSERT_TRUE(again.LoadAnimation("Mouse\\Default", "Default_", true));
  EXPECT_EQ(AssetOpenCount(), opened) << "a kept animation reads no file";
  ASSERT_EQ(again.frameCount, 2);
  EXPECT_EQ(again.frames[0].x, 12);
  EXPECT_EQ(again.maxWidth, 6);
  // The copy starts with a full countdown of 60 ticks.
  EXPECT_EQ(again.countdown, 60);
  EXPECT_NE(Animation::PictureOf(again.frames[1]), nullptr);
  EXPECT_EQ(pictureTable.count, 2);

  // Pictures freed under the kept copy (the end of a match) are read again.
  again.Unload();
  pictureTable.FreeAll();
  Animation afterFree;
  ASSERT_TRUE(afterFree.LoadAnimation("Mouse\\Default", "Default_", true));
  // The kept frame data alone is not enough once its pictures are gone; files must be opened again
  // to fill the slots.
  EXPECT_GT(AssetOpenCount(), opened);
  EXPECT_NE(Animation::PictureOf(afterFree.frames[0]), nullptr);

  // Drops the hold of the kept copy only. The slots empty when afterFree, the last user, unloads.
  StopKeepingAnimations();
  EXPECT_EQ(KeptAnimationCount(), 0u);
  EXPECT_NE(pictureTable.slots[0], nullptr) << "still drawn by afterFree";
  afterFree.Unload();
  EXPECT_EQ(pictureTable.slots[0], nullptr);
  EXPECT_EQ(pictureTable.slots[1], nullptr);
}

TEST_F(AnimationLoad, MissingFilesAreReportedAsAsked) {
  WriteDefault();
  // The report flag concerns the first prefix. When the fallback is missing as well, the load
  // fails but the list still holds just the one report, naming the first file.
  const struct {
    const char* what;
    const char* prefix;
    bool report;
    const char* fallback;
    bool loaded;
    std::vector<std::string> reported;
  } cases[] = {
      {"missing, not reported", "Other_", false, nullptr, false, {}},
      {"missing, reported", "Other_", true, nullptr, false, {"Anim\\Mouse\\Default\\Other_.ofs"}},
      {"fallback used silently", "Other_", false, "Default_", true, {}},
      {"fallback after the report", "Other_", true, "Default_", true, {"Anim\\Mouse\\Default\\Other_.ofs"}},
      {"fallback missing too", "Other_", true, "Gone_", false, {"Anim\\Mouse\\Default\\Other_.ofs"}},
  };
  for (const auto& c : cases) {
    // Reports accumulate in the fixture, so each case starts from an empty list.
    errors.reports.clear();
    Animation a;
    EXPECT_EQ(a.LoadAnimation("Mouse\\Default", c.prefix, c.report, c.fallback), c.loaded) << c.what;
    std::vector<std::string> reported;
    for (const ErrorReport& r : errors.reports) {
      EXPECT_EQ(r.code, kErrorFileNotFound) << c.what;
      reported.push_back(r.text);
    }
    EXPECT_EQ(reported, c.reported) << c.what;
    // Only a successful load is sure to have a frame 0 to look at.
    if (c.loaded) {
      EXPECT_STREQ(a.frames[0].picture->Name(), "Anim\\Mouse\\Default\\Default_01")
          << c.what << ": frames follow the prefix whose file was opened";
    }
  }
}

TEST_F(AnimationLoad, BadFilesFail) {
  TestOffsets threeFrames;
  // Three frames are promised, but Short_ is written with two pictures, so its offsets file is
  // readable and the load fails at the third picture.
  threeFrames.frames.resize(3);
  TestOffsets notOffsets = threeFrames;
  notOffsets.signature = "RIFF";
  TestOffsets damaged = threeFrames;
  // The stated frame count no longer matches the three frames in the file.
  damaged.frameCount = 500;
  WriteAnimation("A", "Short_", threeFrames, {SolidBmp(2, 2, {1, 2, 3}), SolidBmp(2, 2, {1, 2, 3})});
  WriteAnimation("A", "Wrong_", notOffsets, {});
  WriteAnimation("A", "Damaged_", damaged, {});

  Animation a;
  // Passing false silences a missing offsets file, not a missing picture: the third one is still
  // reported by name.
  EXPECT_FALSE(a.LoadAnimation("A", "Short_", false));
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, kErrorFileNotFound);
  EXPECT_EQ(errors.reports[0].text, "Anim\\A\\Short_03");
  EXPECT_NE(Animation::PictureOf(a.frames[1]), nullptr) << "frames before the missing one stay loaded";
  // The failed load leaves an animation that can still be stepped and drawn, even when the current
  // frame has no picture.
  a.Step(10, false, false, true);
  a.DrawOnScreen(50, 50, false);  // a frame without a picture draws nothing

  errors.reports.clear();
  // Reporting is asked for here, so the silence comes from the kind of failure, unlike the damaged
  // count below, which is reported as invalid.
  EXPECT_FALSE(Animation().LoadAnimation("A", "Wrong_", true));
  EXPECT_TRUE(errors.reports.empty()) << "a wrong signature fails silently";
  EXPECT_FALSE(Animation().LoadAnimation("A", "Damaged_", true));
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, kErrorFileInvalid);
  EXPECT_EQ(errors.reports[0].text, "Anim\\A\\Damaged_.ofs");
}

// A hostile file's duration must not drive the countdown out of range: the
// frames change on every tick and no step ever overflows.
TEST_F(AnimationLoad, ANegativeDurationChangesFrameEveryTick) {
  // INT32_MIN is included because it has no positive counterpart in 32 bits, and its neighbour
  // because it does.
  for (const int32_t duration : {-1, -600, INT32_MIN + 1, INT32_MIN}) {
    TestOffsets offsets;
    offsets.frames.resize(3);
    offsets.duration = duration;
    const std::vector<uint8_t> frame = SolidBmp(2, 2, {9, 9, 9});
    WriteAnimation("Neg", "Neg_", offsets, {frame, frame, frame});
    Animation a;
    ASSERT_TRUE(a.LoadAnimation("Neg", "Neg_", true)) << duration;
    std::vector<int32_t> seen;
    for (int i = 0; i < 5; ++i) {
      a.Step(1, false, false, true);
      seen.push_back(a.currentFrame);
    }
    // The very first tick already changes the frame, so the list starts at 1 and wraps after frame
    // 2.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0, 1, 2})) << "duration " << duration;
    a.Unload();
  }
}

class AnimationDraw : public AnimationTestBase {
 protected:
  // The map view is global, so its scroll is reset on both sides of a test; otherwise a position
  // set here would shift drawing in a later one.
  void SetUp() override {
    AnimationTestBase::SetUp();
    mapView.Reset();
  }
  void TearDown() override {
    mapView.Reset();
    AnimationTestBase::TearDown();
  }

  // One frame at offset (offsetX, offsetY).
  Animation Load(const std::vector<uint8_t>& picture, int32_t offsetX, int32_t offsetY) {
    TestOffsets offsets;
    offsets.frames = {{offsetX, offsetY, 0, 0}};
    WriteAnimation("T", "T_", offsets, {picture});
    Animation a;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(a.LoadAnimation("T", "T_", true));
    return a;
  }

  // The pixels of row y from x on, count of them.
  std::vector<uint32_t> Row(int32_t x, int32_t y, int32_t count) const {
    std::vector<uint32_t> row;
    for (int32_t i = 0; i < count; ++i) row.push_back(At(x + i, y));
    return row;
  }
};

TEST_F(AnimationDraw, OnScreenAtTheFrameOffsetAndCentredOnTheHotspot) {
  const Rgb red{200, 0, 0};
  Animation a = Load(SolidBmp(4, 3, red, {1}), 2, -1);
  // The frame offset puts the corner at (102, 49). Column 1 is black, so the background shows
  // through at x = 103, and the three rows end at y = 51.
  a.DrawOnScreen(100, 50, false);
  const uint32_t r = ScreenValue(red), b = kBackground;
  EXPECT_EQ(Row(101, 49, 6), (std::vector<uint32_t>{b, r, b, r, r, b})) << "black is transparent";
  EXPECT_EQ(At(102, 48), b);
  EXPECT_EQ(At(102, 51), r);
  EXPECT_EQ(At(102, 52), b);

  // Without the refill, pixels of the first draw could pass for those of the second.
  display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  a.DrawOnScreen(100, 50, true);  // hotspot 2: the picture moves two pixels left
  EXPECT_EQ(Row(99, 49, 6), (std::vector<uint32_t>{b, r, b, r, r, b}));

  display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  // The corner lands at (798, 597), so columns 0 and 1 are the only ones on the 800-pixel-wide
  // screen. Column 1 is transparent, which leaves one red pixel in each row.
  a.DrawOnScreen(796, 598, false);  // cut at the screen's right and bottom
  EXPECT_EQ(Row(797, 597, 3), (std::vector<uint32_t>{b, r, b}));
  EXPECT_EQ(Row(797, 599, 3), (std::vector<uint32_t>{b, r, b}));
}

TEST_F(AnimationDraw, InViewSubtractsTheScrollAndCutsAtTheViewEdges) {
  Animation a = Load(ColumnsBmp(5, 2), 0, 0);
  mapView.viewX = 100;
  mapView.viewY = 40;
  const uint32_t b = kBackground;
  // Picture column x has red value x + 1, so each column is told apart by colour and column 0 is
  // not black, which would be transparent.
  const auto column = [](uint8_t x) { return ScreenValue({static_cast<uint8_t>(x + 1), 2, 3}); };

  // 109 - 100 = 9 across and 60 - 40 = 20 down. The view begins at x = 11, so columns 0 and 1 are
  // cut and column 2 is the first drawn.
  a.DrawInView(109, 60, false);  // screen x 9: two columns left of the view
  EXPECT_EQ(Row(9, 20, 5), (std::vector<uint32_t>{b, b, column(2), column(3), column(4)}));

  a.DrawInView(100 + 584, 60, false);  // screen x 584: the view ends after 585
  EXPECT_EQ(Row(583, 20, 4), (std::vector<uint32_t>{b, column(0), column(1), b}));

  display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  // Screen columns 4 to 8, all short of the view's left edge at 11.
  a.DrawInView(100 + 4, 60, false);    // wholly left of the view
  a.DrawInView(200, 40 + 553, false);  // wholly below it
  a.DrawInView(200, 40 + 9, false);    // its two rows lie above y 11
  for (int32_t y = 0; y < 600; ++y) {
    // ASSERT stops at the first wrong pixel instead of reporting up to 480,000 of them.
    for (int32_t x = 0; x < 800; ++x) ASSERT_EQ(At(x, y), b) << x << ',' << y;
  }
}

TEST_F(AnimationDraw, ScaledStretchesWithoutTheLastColumnAndCutsTheSourceInProportion) {
  Animation a = Load(ColumnsBmp(9, 4), 0, 0);
  const auto column = [](uint8_t x) { return ScreenValue({static_cast<uint8_t>(x + 1), 2, 3}); };
  const uint32_t b = kBackground;

  // A size of 128 is full scale. Half of 8 columns is 4, so every second source column is taken:
  // 0, 2, 4 and 6.
  a.DrawScaledOnScreen(200, 100, 64, false);  // 8 columns onto 4, 4 rows onto 2
  EXPECT_EQ(Row(199, 100, 6), (std::vector<uint32_t>{b, column(0), column(2), column(4), column(6), b}));
  EXPECT_EQ(At(200, 101), column(0));
  EXPECT_EQ(At(200, 102), b);

  a.DrawScaledOnScreen(300, 100, 128, false);  // full size still leaves out the last column
  EXPECT_EQ(At(307, 100), column(7));
  EXPECT_EQ(At(308, 100), b);

  mapView.viewX = 0;
  mapView.viewY = 0;
  // The picture would cover x = 9 to 12, and 9 and 10 lie outside the view. At half scale each
  // lost pixel stands for two source columns, so drawing resumes with column 4 at x = 11.
  a.DrawScaledInView(9, 200, 64, false);  // 2 pixels over the edge cost the source 4 columns
  EXPECT_EQ(Row(10, 200, 4), (std::vector<uint32_t>{b, column(4), column(6), b}));

  display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
  // It would cover x = 7 to 10, so 4 * 2 = 8 source columns go and none remain.
  a.DrawScaledInView(7, 300, 64, false);   // 4 pixels over: all 8 source columns are cut
  a.DrawScaledInView(100, 300, 0, false);  // no size
  a.DrawScaledInView(100, 300, -64, false);
  for (int32_t y = 290; y < 310; ++y) {
    for (int32_t x = 0; x < 120; ++x) ASSERT_EQ(At(x, y), b) << x << ',' << y;
  }

  mapView.viewX = 0;
  // The hotspot shift shrinks with the picture: 100 - 2 = 98 is the first column drawn.
  a.DrawScaledInView(100, 400, 64, true);  // centred: minus 64 x hotspot 4 >> 7 = 2
  EXPECT_EQ(Row(97, 400, 3), (std::vector<uint32_t>{b, column(0), column(2)}));
}

}  // namespace
