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
  const size_t before = drawList.Items().size();
  auto a = std::make_unique<Drawable>();
  auto b = std::make_unique<Drawable>();
  auto c = std::make_unique<Drawable>();
  EXPECT_EQ(a->scale, kFullScale);
  ASSERT_EQ(drawList.Items().size(), before + 3);
  EXPECT_EQ(drawList.Items()[before + 2], c.get());
  b.reset();
  ASSERT_EQ(drawList.Items().size(), before + 2);
  EXPECT_EQ(drawList.Items()[before], a.get());
  EXPECT_EQ(drawList.Items()[before + 1], c.get());
}

TEST(DrawList, GroundFirstThenTopDownKeepingTheOrderOfEquals) {
  // Made in this order: cowA (y 50), flower (ground, y 400), cowB (y 50),
  // bull (y 10), stone (ground, y 5).
  Drawable cowA, flower, cowB, bull, stone;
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

class DrawItemTest : public AnimationTestBase {
 protected:
  void SetUp() override {
    AnimationTestBase::SetUp();
    mapView.Reset();
    selectionMarkers.Reset();
    TestOffsets offsets;
    offsets.frames = {{-2, -3, 0, 0}};
    WriteAnimation("Cow", "Cow_", offsets, {SolidBmp(8, 6, {0, 0, 250}, {0})});
    ASSERT_TRUE(cow.LoadAnimation("Cow", "Cow_", true));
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
  EXPECT_EQ(At(199, 147), ScreenValue({0, 0, 250}));
  EXPECT_EQ(At(198, 147), kBackground) << "the frame's clear column";
}

TEST_F(DrawItemTest, OnlyVisibleItemsAreDrawn) {
  Drawable shown, hidden;
  shown.animation = hidden.animation = &cow;
  shown.visible = 1;
  shown.x = 300;
  shown.y = 200;
  hidden.x = 400;
  hidden.y = 300;
  drawList.DrawAll();
  EXPECT_EQ(At(199, 147), ScreenValue({0, 0, 250}));
  EXPECT_EQ(At(299, 247), kBackground);
}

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
  EXPECT_TRUE(item.IsHitAt(202, 150));
  EXPECT_FALSE(item.IsHitAt(203, 150));
  item.animation = nullptr;
  EXPECT_FALSE(item.IsHitAt(200, 150));
}

}  // namespace
