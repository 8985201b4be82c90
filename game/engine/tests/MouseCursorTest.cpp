/*
 * Checks that the three pointer animations load, that place commands and hovered buttons choose
 * among them, and that a drag draws the selection band only when it may select. Tests that draw
 * first write one-colour pictures and call Load, then recognise the pointer and the band by the
 * colour of single pixels. The global mouseCursor carries its choice from call to call, so the
 * fixture resets it around each test.
 */
#include "game/engine/MouseCursor.h"

#include <gtest/gtest.h>

#include "tests/kit/AnimationFiles.h"

namespace {

class MouseCursorTest : public AnimationTestBase {
 protected:
  // The base is set up first and torn down last, so the cursor is reset while the base's
  // surroundings still exist.
  void SetUp() override {
    AnimationTestBase::SetUp();
    mouseCursor.Reset();
  }
  void TearDown() override {
    mouseCursor.Reset();
    AnimationTestBase::TearDown();
  }

  // The three pointers, each one 3 x 3 picture of its own colour.
  void WritePointers() const {
    TestOffsets offsets;
    offsets.frames = {{0, 0, 0, 0}};
    WriteAnimation("Mouse/Default", "Default_", offsets, {SolidBmp(3, 3, kArrowColour)});
    WriteAnimation("Mouse/Selector", "Selector_", offsets, {SolidBmp(3, 3, kSelectorColour)});
    WriteAnimation("Mouse/Finger", "Finger_", offsets, {SolidBmp(3, 3, kFingerColour)});
  }

  // Three different colours, so one pixel is enough to tell which pointer was drawn.
  static constexpr Rgb kArrowColour{250, 250, 250};
  static constexpr Rgb kSelectorColour{250, 0, 250};
  static constexpr Rgb kFingerColour{0, 250, 0};
};

// Load does not stop at the first missing animation: it reports all three, the Selector second,
// and then returns false.
TEST_F(MouseCursorTest, LoadsThreePointersAndReportsEachMissingOne) {
  EXPECT_FALSE(mouseCursor.Load());
  ASSERT_EQ(errors.reports.size(), 3u);
  EXPECT_EQ(errors.reports[1].code, kErrorFileNotFound);
  EXPECT_EQ(errors.reports[1].text, "Anim\\Mouse\\Selector\\Selector_.ofs");

  errors.reports.clear();
  WritePointers();
  ASSERT_TRUE(mouseCursor.Load());
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_EQ(mouseCursor.current, &mouseCursor.arrow);
}

// Nothing is loaded here, as the test compares only which animation current points to. Commands 1
// and 2 choose the selector, the others listed the arrow.
TEST_F(MouseCursorTest, PlaceCommandsChooseThePointer) {
  const struct {
    int32_t placeCommand;
    Animation* pointer;
  } cases[] = {
      {0, &mouseCursor.arrow}, {1, &mouseCursor.selector}, {2, &mouseCursor.selector},
      {3, &mouseCursor.arrow}, {18, &mouseCursor.arrow},
  };
  for (const auto& c : cases) {
    mouseCursor.Update(c.placeCommand);
    EXPECT_EQ(mouseCursor.current, c.pointer) << c.placeCommand;
  }
  mouseCursor.Update(2);
  // This has to follow Update, which chooses the pointer afresh from the place command and would
  // undo the finger.
  mouseCursor.PointAtButton();
  EXPECT_EQ(mouseCursor.current, &mouseCursor.finger) << "a hovered button wins in the same tick";
}

TEST_F(MouseCursorTest, TheBandShowsOnlyForADragThatMaySelect) {
  WritePointers();
  ASSERT_TRUE(mouseCursor.Load());
  const uint32_t band = MouseCursor::kBandColour;
  // The pointer holds its position, the drag's start and whether the button is down. The rules
  // hold paused, the place command and whether a button took the press.
  const struct {
    const char* what;
    PointerState pointer;
    DragRules rules;
    bool drawn;
  } cases[] = {
      {"drag on the map", {300, 200, 100, 100, true}, {}, true},
      {"drag from the view's first corner", {300, 200, 11, 11, true}, {}, true},
      {"button up", {300, 200, 100, 100, false}, {}, false},
      {"paused", {300, 200, 100, 100, true}, {true, 0, false}, false},
      {"placing something (Selector shown)", {300, 200, 100, 100, true}, {false, 2, false}, false},
      {"a button took the press", {300, 200, 100, 100, true}, {false, 0, true}, false},
      {"started on the side panel", {300, 200, 600, 100, true}, {}, false},
      {"started above the view", {300, 200, 100, 10, true}, {}, false},
  };
  for (const auto& c : cases) {
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
    // Draw may move the pointer it is given, so it gets a copy and the case keeps its own values.
    PointerState pointer = c.pointer;
    mouseCursor.Update(c.rules.placeCommand);
    mouseCursor.Draw(pointer, c.rules);
    // The band's corner at the drag start (kept inside the view), and the
    // pointer at its position.
    const int32_t cornerX = std::min(c.pointer.dragStartX, 585), cornerY = std::min(c.pointer.dragStartY, 552);
    // A start at x 600 is looked up at 585, the column where a band wrongly pulled into the view
    // would have its corner.
    EXPECT_EQ(At(cornerX, cornerY) == band, c.drawn) << c.what;
    // The pixel at (301, 201) is the middle of the 3 x 3 picture drawn at (300, 200).
    EXPECT_EQ(At(301, 201), ScreenValue(c.rules.placeCommand == 2 ? kSelectorColour : kArrowColour)) << c.what;
  }
}

// While the band is drawn, Draw writes the limited position back to the caller: (700, 590) becomes
// (585, 552). The band's right side is then column 585 and its bottom row 552, with column 586
// untouched.
TEST_F(MouseCursorTest, DrawingTheBandKeepsThePointerInsideTheView) {
  WritePointers();
  ASSERT_TRUE(mouseCursor.Load());
  PointerState pointer{700, 590, 100, 100, true};
  mouseCursor.Draw(pointer, {});
  EXPECT_EQ(pointer.x, 585);
  EXPECT_EQ(pointer.y, 552);
  EXPECT_EQ(At(585, 300), MouseCursor::kBandColour);
  EXPECT_EQ(At(300, 552), MouseCursor::kBandColour);
  EXPECT_EQ(At(586, 300), kBackground);

  PointerState idle{700, 590, 100, 100, false};
  mouseCursor.Draw(idle, {});
  EXPECT_EQ(idle.x, 700) << "without a band the pointer goes where it is";
}

}  // namespace
