// Flowers: where they are put, the picture their index chooses, showing while
// in the view, and the saved record.

#include "game/farm/Flower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/engine/DrawList.h"
#include "game/engine/MapView.h"
#include "game/engine/Random.h"
#include "game/farm/World.h"
#include "game/farm/pathfind/PathFind.h"
#include "tests/kit/AnimationFiles.h"

namespace {

constexpr int32_t kFirstWidth = 4;  // the two flower pictures differ in width
constexpr int32_t kSecondWidth = 6;

// Sets up a pasture of cells 20 to 40 by -10 to 10 and writes the two flower pictures to disk. As
// the pictures differ in width, a test can tell from the width shown which one a flower took.
class FlowerTest : public AnimationTestBase {
 protected:
  void SetUp() override {
    AnimationTestBase::SetUp();
    ClearWorld();
    world.ResetWorld();
    world.Rect(Zone::Property) = ZoneRect{20, -10, 40, 10};
    // The cells take their zones from the rectangles when this runs, so it has to follow each
    // change to a rectangle.
    world.RebuildZones();
    mapView.Reset();
    WriteFlower("Fiore1", kFirstWidth);
    WriteFlower("Fiore2", kSecondWidth);
  }
  void TearDown() override {
    ClearWorld();
    mapView.Reset();
    AnimationTestBase::TearDown();
  }

  // Writes two frames, the second 10 wider than the first. The widths are 4 and 14 for one picture
  // and 6 and 16 for the other, so a width names both the picture and the frame.
  void WriteFlower(const std::string& folder, int32_t width) const {
    TestOffsets offsets;
    offsets.frames = {{-width / 2, -5}, {0, 0}};
    WriteAnimation("Fiori/" + folder, "Fiore_", offsets,
                   {SolidBmp(width, 5, {200, 40, 40}), SolidBmp(width + 10, 5, {40, 200, 40})});
  }

  static int32_t ShownWidth(const Flower& f) {
    const Animation::Frame* frame = f.sprite.animation ? f.sprite.animation->CurrentFrame() : nullptr;
    // -1 stands for no picture at all and equals none of the widths written.
    return frame ? frame->width : -1;
  }
};

TEST_F(FlowerTest, SpotsLieOnThePastureAndTakeFourDrawsInOrder) {
  const ZoneRect property = world.Rect(Zone::Property);
  Seed(1, 2, 3, 4, 5);
  // The draws are taken ahead of time, then the same seed is set again so that RandomFreeSpot
  // meets the same numbers. The fifth shows afterwards that exactly four were used. Separate
  // declarators are evaluated from left to right, so r1 is surely the first.
  const int32_t r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random(), next = Random();
  Seed(1, 2, 3, 4, 5);
  const WorldPoint spot = RandomFreeSpot();
  // Cell x, then cell y, then the y shift, then the x shift.
  const CellPos cell{property.x0 + 1 + r1 % (property.x1 - property.x0 - 1),
                     property.y0 + 1 + r2 % (property.y1 - property.y0 - 1)};
  // The divisor is 2 to the 25th, which turns a draw of 31 bits into 0 to 64, and taking off 32
  // centres it. A draw of 2 to the 30th gives 32 - 32 = 0, no shift.
  EXPECT_FLOAT_EQ(spot.y, CellToWorld(cell).y + (static_cast<float>(r3) / 33554432.0f - 32.0f));
  EXPECT_FLOAT_EQ(spot.x, CellToWorld(cell).x + (static_cast<float>(r4) / 33554432.0f - 32.0f));
  EXPECT_EQ(Random(), next) << "a spot on an all-pasture rectangle takes four draws";

  for (int32_t i = 0; i < 50; ++i) {
    const WorldPoint p = RandomFreeSpot();
    const CellPos near = WorldToCell(p);
    // The cell drawn lies at least one inside the edge, 21 to 39 here, but the shift can carry the
    // point into the next cell. The bounds are therefore wider than the range of the draw.
    EXPECT_GE(near.x, property.x0);
    EXPECT_LE(near.x, property.x1);
    EXPECT_GE(near.y, property.y0 - 1);
    EXPECT_LE(near.y, property.y1 + 1);
  }
}

TEST_F(FlowerTest, CellsOffThePastureAreDrawnAgain) {
  // Only the rectangle's middle column is pasture: every other cell is
  // covered by the road's rectangle.
  world.Rect(Zone::Road) = ZoneRect{20, -10, 29, 10};
  world.Rect(Zone::Offices) = ZoneRect{31, -10, 40, 10};
  world.RebuildZones();
  Seed(1, 2, 3, 4, 5);
  // Just one column in the 19 that can be drawn is pasture, so twenty spots are as good as certain
  // to need repeated draws.
  for (int32_t i = 0; i < 20; ++i) {
    const WorldPoint p = RandomFreeSpot();
    const float originX = CellToWorld({30, 0}).x;
    // A shift is at most 32 either way, so a point drawn in column 30 lies within 32 of that
    // column's x.
    EXPECT_GE(p.x, originX - 32.0f);
    EXPECT_LE(p.x, originX + 32.0f);
  }
}

TEST_F(FlowerTest, AMatchsTwentyFlowersAlternateTheirPicturesAndReplayFromTheSeed) {
  std::vector<WorldPoint> first;
  // The first run records the positions and the second must repeat them exactly. The same draws go
  // through the same arithmetic, so no tolerance is needed.
  for (int32_t run = 0; run < 2; ++run) {
    Seed(1, 2, 3, 4, 5);
    std::vector<std::unique_ptr<Flower>> flowers;
    for (int32_t i = 0; i < 20; ++i) {
      const WorldPoint p = RandomFreeSpot();
      flowers.push_back(Flower::Create(i, p.x, p.y));
    }
    for (int32_t i = 0; i < 20; ++i) {
      const Flower& f = *flowers[static_cast<size_t>(i)];
      EXPECT_EQ(f.listIndex, i);
      EXPECT_EQ(ShownWidth(f), i % 2 == 0 ? kFirstWidth : kSecondWidth) << "flower " << i;
      EXPECT_EQ(f.sprite.ground, 1);
      EXPECT_EQ(f.sprite.scale, kFullScale);
      if (run == 0) {
        first.push_back({f.x, f.y});
      } else {
        EXPECT_EQ(f.x, first[static_cast<size_t>(i)].x) << "flower " << i << " moved with the same seed";
        EXPECT_EQ(f.y, first[static_cast<size_t>(i)].y);
      }
    }
  }
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(FlowerTest, AMissingPictureIsReportedAndTheFlowerStaysWithoutOne) {
  std::filesystem::remove_all(files / "Anim/Fiori/Fiore2");
  // An odd index takes the second picture, the one just removed. Create still returns a flower, so
  // its later updates have to cope with having no picture.
  const auto flower = Flower::Create(3, 960.0f, 0.0f);
  ASSERT_NE(flower, nullptr);
  EXPECT_EQ(errors.reports.size(), 1u);
  flower->Update();
  EXPECT_EQ(flower->sprite.visible, 0);
}

TEST_F(FlowerTest, AFlowerShowsWhileInTheViewAndAlwaysItsFirstFrame) {
  const auto flower = Flower::Create(0, 960.0f, 0.0f);
  const MapPoint anchor = CreatureAnchor({960.0f, 0.0f});
  // The view's corner is put 300 left of and above the flower, which brings it into the view.
  mapView.viewX = anchor.x - 300;
  mapView.viewY = anchor.y - 300;
  for (int32_t tick = 0; tick < 5; ++tick) flower->Update();
  EXPECT_EQ(flower->sprite.x, anchor.x);
  EXPECT_EQ(flower->sprite.y, anchor.y);
  EXPECT_EQ(flower->sprite.visible, 1);
  // The animation has two frames, so five updates would have moved it on if the flower played it.
  EXPECT_EQ(flower->flowerPicture.currentFrame, 0);

  mapView.viewX = anchor.x + 2000;  // scrolled far to the right
  flower->Update();
  EXPECT_EQ(flower->sprite.visible, 0);
  mapView.viewX = anchor.x - 300;
  flower->Update();
  EXPECT_EQ(flower->sprite.visible, 1);
}

TEST_F(FlowerTest, ASavedFlowerLoadsWithItsIndexPositionAndPicture) {
  const auto flower = Flower::Create(5, 1001.5f, -37.25f);
  flower->sprite.highlighted = 1;
  flower->sprite.selected = 1;
  std::vector<uint8_t> bytes;
  RecordWriter w(bytes);
  flower->Save(w);
  ASSERT_EQ(bytes.size(), Flower::kRecordSize);

  RecordReader r(bytes);
  const auto loaded = Flower::Load(r);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->listIndex, 5);
  EXPECT_EQ(loaded->x, 1001.5f);
  EXPECT_EQ(loaded->y, -37.25f);
  // Index 5 is odd, so the second picture is expected after loading too.
  EXPECT_EQ(ShownWidth(*loaded), kSecondWidth);
  EXPECT_EQ(loaded->sprite.ground, 1);
  // Highlight and selection were set before saving but must not come back, as they belong to the
  // moment and not to the flower.
  EXPECT_EQ(loaded->sprite.highlighted, 0);
  EXPECT_EQ(loaded->sprite.selected, 0);

  // A record that ends too early gives null rather than a flower with only some of its fields
  // read.
  bytes.resize(100);
  RecordReader cut(bytes);
  EXPECT_EQ(Flower::Load(cut), nullptr);
}

TEST_F(FlowerTest, FlowersAreDrawnFirstAndLeaveTheDrawListWhenDestroyed) {
  Drawable cow;
  cow.y = 10;
  auto flower = Flower::Create(0, 960.0f, 640.0f);
  flower->Update();
  // The flower lies further down the map than the cow, so an order by rising y would draw it
  // second. It must come first for being on the ground.
  ASSERT_GT(flower->sprite.y, cow.y);
  EXPECT_TRUE(DrawsBefore(flower->sprite, cow));
  // The address is kept only to be looked for in the list. The sprite is gone after the reset, so
  // the pointer must not be followed.
  const Drawable* sprite = &flower->sprite;
  flower.reset();
  const auto& items = drawList.Items();
  EXPECT_EQ(std::find(items.begin(), items.end(), sprite), items.end());
}

}  // namespace
