#include "game/farm/WorldCoords.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WorldCoords, EveryStorageCellRoundTripsThroughItsMapCell) {
  for (int32_t index = 0; index < kCellCount; ++index) {
    const CellPos c = CellOfStorage(index);
    ASSERT_TRUE(IsOnMap(c)) << index;
    ASSERT_EQ(StorageIndex(c), index) << "cell (" << c.x << ", " << c.y << ")";
  }
}

TEST(WorldCoords, StorageIsStaggeredByHalfTileRows) {
  const struct {
    CellPos cell;
    int32_t index;
  } cases[] = {
      {{0, -1}, 0},        // first storage row
      {{0, 0}, 100},       // row 1, column 0
      {{1, 0}, 200},       // row 2, column 0
      {{0, 1}, 200},       // x - y = -1 truncates onto the same column
      {{25, 6}, 3209},     // row 32, column 9
      {{10, -3}, 806},     // row 8, column 6
      {{148, -50}, 9999},  // last row, last column
      {{-1, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StorageIndex(c.cell), c.index) << c.cell.x << ", " << c.cell.y;
  for (const CellPos off :
       {CellPos{0, -2}, CellPos{-1, 1}, CellPos{50, 50}, CellPos{150, -50}, CellPos{2000000000, 2000000000}}) {
    EXPECT_FALSE(IsOnMap(off)) << off.x << ", " << off.y;
    EXPECT_EQ(StorageIndex(off), -1);
  }
}

TEST(WorldCoords, WorldPointsRoundToTheNearestCell) {
  // Over the whole map: the cell's origin and points up to 15 units away
  // along each axis come back to the cell.
  for (int32_t index = 0; index < kCellCount; ++index) {
    const CellPos c = CellOfStorage(index);
    const WorldPoint origin = CellToWorld(c);
    for (const float d : {-15.0f, 0.0f, 15.0f}) {
      ASSERT_EQ(WorldToCell({origin.x + d, origin.y}), c) << index << " dx " << d;
      ASSERT_EQ(WorldToCell({origin.x, origin.y + d}), c) << index << " dy " << d;
    }
  }
  EXPECT_EQ(WorldToCell({15.4f, 15.4f}), (CellPos{0, 0}));
  EXPECT_EQ(WorldToCell({15.5f, 15.5f}), (CellPos{1, 1}));
  EXPECT_EQ(WorldToCell({0.0f, -15.5f}), (CellPos{0, -1})) << "symmetric below zero";
  EXPECT_EQ(WorldToCell({0.0f, -15.4f}), (CellPos{0, 0}));
  EXPECT_EQ(WorldToCell({-26.5f, -105.0f}), (CellPos{0, -3})) << "where the milk vehicle starts";
}

TEST(WorldCoords, AnchorsOfBuildingsAndCreatures) {
  EXPECT_EQ(BuildingAnchor({0, 0}), (MapPoint{12, 28}));
  EXPECT_EQ(BuildingAnchor({25, 6}), (MapPoint{32 * 19 + 12, 16 * 31 + 28}));
  EXPECT_EQ(CreatureAnchor({0.0f, 0.0f}), (MapPoint{44, 28}));
  EXPECT_EQ(CreatureAnchor({800.0f, 192.0f}), (MapPoint{652, 524}));
  EXPECT_EQ(CreatureAnchor({10.9f, 0.0f}), (MapPoint{54, 33})) << "truncated, not rounded";
}

TEST(WorldCoords, ScreenPointsInvertTheCreatureAnchorOverTheMap) {
  for (const MapPoint scroll : {MapPoint{66, 12}, MapPoint{31, 200}, MapPoint{1100, 900}}) {
    // From storage row 1 on: on row 0 (x + y = -1, the blocked border) the
    // anchor's halving rounds toward zero and the inverse lands one unit off.
    for (int32_t index = kStorageColumns; index < kCellCount; ++index) {
      const WorldPoint p = CellToWorld(CellOfStorage(index));
      const MapPoint anchor = CreatureAnchor(p);
      const WorldPoint back = ScreenToWorld(anchor.x - scroll.x, anchor.y - scroll.y, scroll.x, scroll.y);
      ASSERT_EQ(back.x, p.x) << index;
      ASSERT_EQ(back.y, p.y) << index;
    }
  }
}

TEST(WorldCoords, ThePathGridStartsAtMapRowMinusFifty) {
  EXPECT_EQ(ToPathGrid({25, 6}), (PathPoint{25, 56}));
  EXPECT_EQ(ToPathGrid({0, -50}), (PathPoint{0, 0}));
}

}  // namespace
