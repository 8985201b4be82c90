/*
 * Checks the draw list and the items in it. A Drawable enters the global drawList when it is
 * constructed and leaves it when destroyed, so the objects a test holds in scope are the list's
 * contents. Sort settles the drawing order. PlaceOnScreen works out an item's screen rectangle and
 * visibility, DrawAll draws the visible items, and DrawItem also hands the item's rectangle to the
 * global selectionMarkers. Map positions become screen positions by subtracting the view's corner
 * and adding the frame's offset.
 */
#include "game/engine/DrawList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/engine/DrawShapes.h"
#include "game/engine/Drawable.h"
#include "game/engine/MapView.h"
#include "tests/kit/AnimationFiles.h"

namespace {

std::vector<const Drawable*> Order() { return {drawList.Items().begin(), drawList.Items().end()}; }

TEST(DrawList, DrawablesJoinAtTheEndAndLeaveWhenDestroyed) {
  // The list is global, so positions are counted from whatever it already holds.
  const size_t before = drawList.Items().size();
  auto a = std::make_unique<Drawable>();
  auto b = std::make_unique<Drawable>();
  auto c = std::make_unique<Drawable>();
  EXPECT_EQ(a->scale, kFullScale);
  ASSERT_EQ(drawList.Items().size(), before + 3);
  EXPECT_EQ(drawList.Items()[before + 2], c.get());
  // Removing the middle one must close the gap: c moves from before + 2 to before + 1.
  b.reset();
  ASSERT_EQ(drawList.Items().size(), before + 2);
  EXPECT_EQ(drawList.Items()[before], a.get());
  EXPECT_EQ(drawList.Items()[before + 1], c.get());
}

TEST(DrawList, GroundFirstThenTopDownKeepingTheOrderOfEquals) {
  // Made in this order: cowA (y 50), flower (ground, y 400), cowB (y 50),
  // bull (y 10), stone (ground, y 5).
  Drawable cowA, flower, cowB, bull, stone;
  // Ground things are not ordered by y: flower (400) stays before stone (5) because it was made
  // first. The others go by rising y, and equals keep the order they already had.
  cowA.y = 50;
  flower.y = 400;
  flower.ground = 1;
  cowB.y = 50;
  bull.y = 10;
  stone.y = 5;
  stone.ground = 1;
  const std::vector<const Drawable*> expected{&flower, &stone, &bull, &cowA, &cowB};
  drawList.Sort();
  EXPECT_EQ(Order(), expected);
  drawList.Sort();
  EXPECT_EQ(Order(), expected) << "sorting again must not swap equals";

  cowB.y = 49;  // moves just above cowA
  bull.y = 60;
  drawList.Sort();
  EXPECT_EQ(Order(), (std::vector<const Drawable*>{&flower, &stone, &cowB, &cowA, &bull}));
}

// Puts one 8 x 6 frame behind a scrolled view. The view and the markers are globals, so they are
// reset both before and after each test.
class DrawItemTest : public AnimationTestBase {
 protected:
  void SetUp() override {
    AnimationTestBase::SetUp();
    mapView.Reset();
    selectionMarkers.Reset();
    TestOffsets offsets;
    // The first two numbers shift the frame from its item's position: 2 left and 3 up.
    offsets.frames = {{-2, -3, 0, 0}};
    WriteAnimation("Cow", "Cow_", offsets, {SolidBmp(8, 6, {0, 0, 250}, {0})});
    ASSERT_TRUE(cow.LoadAnimation("Cow", "Cow_", true));
    // With this scroll, an item at map (300, 200) stands at screen (200, 150), and its frame
    // starts at (198, 147).
    mapView.viewX = 100;
    mapView.viewY = 50;
  }
  void TearDown() override {
    mapView.Reset();
    selectionMarkers.Reset();
    AnimationTestBase::TearDown();
  }

  Animation cow;
};

TEST_F(DrawItemTest, DrawsTheFrameAndMarksTheSelectedOrHoveredThing) {
  // Scale 128 is full size. At 64 the offsets -2 and -3 become -1 and -1.5, the latter rounded
  // down to -2, so the 4 x 3 rectangle starts at (199, 148).
  const struct {
    const char* what;
    uint8_t highlighted, selected;
    int32_t scale;
    bool first, second;
    Rect rect;
  } cases[] = {
      {"plain", 0, 0, 128, false, false, {}},
      {"under the pointer", 1, 0, 128, true, false, {198, 147, 206, 153}},
      {"selected", 0, 1, 128, false, true, {198, 147, 206, 153}},
      {"both: selected wins", 1, 1, 128, false, true, {198, 147, 206, 153}},
      {"half size", 0, 1, 64, false, true, {199, 148, 203, 151}},
  };
  for (const auto& c : cases) {
    // A marker set by the previous case would still be showing otherwise.
    selectionMarkers.Reset();
    Drawable item;
    item.animation = &cow;
    item.x = 300;
    item.y = 200;
    item.visible = 1;
    item.highlighted = c.highlighted;
    item.selected = c.selected;
    item.scale = c.scale;
    item.DrawItem();
    EXPECT_EQ(selectionMarkers.first.show, c.first) << c.what;
    EXPECT_EQ(selectionMarkers.second.show, c.second) << c.what;
    const SelectionMarkers::Marker& shown = c.second ? selectionMarkers.second : selectionMarkers.first;
    if (c.first || c.second) {
      EXPECT_EQ(shown.rect, c.rect) << c.what;
    }
  }
  // The screen is not cleared between cases, so this pixel comes from the full-size ones; the
  // half-size frame starts a row lower.
  EXPECT_EQ(At(199, 147), ScreenValue({0, 0, 250}));
  EXPECT_EQ(At(198, 147), kBackground) << "the frame's clear column";
}

TEST_F(DrawItemTest, OnlyVisibleItemsAreDrawn) {
  Drawable shown, hidden;
  shown.animation = hidden.animation = &cow;
  shown.visible = 1;
  shown.x = 300;
  shown.y = 200;
  // visible is left at its default here. Were it drawn, the frame would start at (298, 247), with
  // its first opaque pixel at (299, 247).
  hidden.x = 400;
  hidden.y = 300;
  drawList.DrawAll();
  EXPECT_EQ(At(199, 147), ScreenValue({0, 0, 250}));
  EXPECT_EQ(At(299, 247), kBackground);
}

// The view shows x 11 to 585 and y 11 to 552. A thing is drawn while any
// pixel of its rectangle lies there and hidden once none does.
TEST_F(DrawItemTest, PlacedThingsShowWhileAPixelIsInTheView) {
  // With no offset, the item's position is also the corner of its rectangle.
  TestOffsets offsets;
  offsets.frames = {{0, 0, 0, 0}};
  WriteAnimation("Box", "Box_", offsets, {SolidBmp(8, 6, {0, 250, 0})});
  Animation box;
  ASSERT_TRUE(box.LoadAnimation("Box", "Box_", true));
  const uint32_t green = ScreenValue({0, 250, 0});
  const struct {
    const char* what;
    int32_t left, top;  // of the 8 x 6 rectangle on the screen
    bool shown;
    int32_t pixelX, pixelY;  // the pixel of the view it covers, if shown
  } cases[] = {
      {"left edge, one pixel in", 4, 300, true, 11, 300},
      {"left edge, touching", 3, 300, false, 0, 0},
      {"right edge, one pixel in", 585, 300, true, 585, 300},
      {"right edge, touching", 586, 300, false, 0, 0},
      {"top edge, one pixel in", 300, 6, true, 300, 11},
      {"top edge, touching", 300, 5, false, 0, 0},
      {"bottom edge, one pixel in", 300, 552, true, 300, 552},
      {"bottom edge, touching", 300, 553, false, 0, 0},
      {"top left corner, one pixel in", 4, 6, true, 11, 11},
      {"bottom right corner, one pixel in", 585, 552, true, 585, 552},
      {"bottom right corner, touching", 586, 553, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Wipes the previous box, which could otherwise pass for this one.
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), kBackground);
    Drawable item;
    item.animation = &box;
    // Undoes the scroll so the box lands at the wanted screen place. Left 4 covers columns 4 to 11
    // and so reaches the view; left 3 ends at column 10.
    item.x = c.left + mapView.viewX;
    item.y = c.top + mapView.viewY;
    item.visible = c.shown ? 0 : 1;  // the placement decides, not what was there
    item.PlaceOnScreen();
    EXPECT_EQ(item.screenRect, (Rect{c.left, c.top, c.left + 8, c.top + 6})) << c.what;
    EXPECT_EQ(item.visible != 0, c.shown) << c.what;
    drawList.DrawAll();
    if (c.shown) {
      EXPECT_EQ(At(c.pixelX, c.pixelY), green) << c.what;
    }
  }
  // An item without an animation has no rectangle to test, so placing it must clear the flag.
  Drawable frameless;
  frameless.visible = 1;
  frameless.PlaceOnScreen();
  EXPECT_EQ(frameless.visible, 0) << "nothing to draw";
}

// The item is neither placed, drawn nor made visible here: the hit test works from its position,
// scale and current frame alone.
TEST_F(DrawItemTest, PickingNeedsAnOpaquePixelOfTheDrawnFrame) {
  Drawable item;
  item.animation = &cow;
  item.x = 300;
  item.y = 200;
  // Drawn at screen (198, 147) to (206, 153); its first column is clear.
  EXPECT_TRUE(item.IsHitAt(199, 147));
  EXPECT_TRUE(item.IsHitAt(205, 152));
  EXPECT_FALSE(item.IsHitAt(198, 150)) << "clear pixel";
  EXPECT_FALSE(item.IsHitAt(206, 150)) << "right of the frame";
  EXPECT_FALSE(item.IsHitAt(200, 153)) << "below the frame";
  item.scale = 64;  // (199, 148) to (203, 151), twice as coarse
  // Each screen pixel steps two in the frame: (202, 150) reads column (202 - 199) * 2 = 6, row
  // (150 - 148) * 2 = 4, which is opaque.
  EXPECT_TRUE(item.IsHitAt(202, 150));
  EXPECT_FALSE(item.IsHitAt(203, 150));
  // This point would hit with the animation still set, so the miss comes from the null pointer.
  item.animation = nullptr;
  EXPECT_FALSE(item.IsHitAt(200, 150));
}

}  // namespace
