/*
 * Checks the cell grid itself: its reset, grass pictures, zones, footprints, ground tests,
 * reachability and saved bytes. The tests set rectangles or marks on the global world and read
 * them back through its queries. Rectangles take effect in the cells through RebuildZones, while
 * MarkBlocked writes the cell and the path grid together, and the two must agree because
 * IsReachable searches the grid. Tests that don't call ResetWorld start from the cleared world of
 * the fixture, without grown grass or a blocked border.
 */
#include "game/farm/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "game/farm/tests/WorldFixture.h"

namespace {

TEST_F(WorldTest, ResetGrowsGrassAndBlocksTheMapBorder) {
  world.rects[0] = ZoneRect{1, 1, 5, 5};
  pathGrid.Set(30, 30, 1);  // left over from an earlier match
  ASSERT_TRUE(world.ResetWorld());

  for (int32_t index = 0; index < kCellCount; ++index) {
    const MapCell& cell = world.cells[index];
    ASSERT_GE(cell.grass, 0.2f * 7.0f) << index;
    ASSERT_LE(cell.grass, 7.0f) << index;
    ASSERT_EQ(cell.picture, World::GrassPicture(cell.grass)) << index;
    ASSERT_EQ(cell.dirt, MapCell::kNone) << index;
    const int32_t row = index / kStorageColumns;
    const int32_t column = index % kStorageColumns;
    // The four edges are blocked, but only the last row and last column are also occupied. Index
    // 100 (row 1, column 0) is therefore blocked and unoccupied, while index 199 (row 1, column
    // 99) is both.
    const bool firstOrLast = row == 0 || column == 0 || row == kStorageRows - 1 || column == kStorageColumns - 1;
    ASSERT_EQ(cell.blocked, firstOrLast ? 1 : 0) << "row " << row << " column " << column;
    const bool last = row == kStorageRows - 1 || column == kStorageColumns - 1;
    ASSERT_EQ(cell.occupied, last ? 1 : 0) << "row " << row << " column " << column;
  }
  EXPECT_FALSE(pathGrid.IsBlocked(30, 30)) << "the obstacle grid starts again with the cells";
  EXPECT_TRUE(world.Rect(Zone::Property).IsEmpty());
}

// The cases agree with (grass + 0.5) * 8 / (most + 1), cut to a whole number and held to 0..7. For
// 1.5 of 15 that is 2 * 8 / 16 = 1, and for 1.4 it is 0.95, so 0. A maximum of 0 gives 4 / 1 = 4,
// one of -1 divides by zero and ends at 7, and one of -3 gives -2 and ends at 0.
TEST_F(WorldTest, GrassPicturesFollowTheAmountOfGrass) {
  const struct {
    float most;
    float grass;
    int32_t picture;
  } cases[] = {
      {7.0f, 0.0f, 0},   {7.0f, 0.49f, 0}, {7.0f, 0.5f, 1},  {7.0f, 3.6f, 4}, {7.0f, 7.0f, 7},
      {15.0f, 15.0f, 7}, {15.0f, 1.4f, 0}, {15.0f, 1.5f, 1}, {0.0f, 0.0f, 4},  // no grass can grow, yet the formula gives a middle picture
      {-1.0f, 0.0f, 7},  // a division by zero stays a picture of the sheet
      {-3.0f, 0.0f, 0},
  };
  for (const auto& c : cases) {
    // GrassPicture reads the maximum at the time of the call, so no reset is needed between cases.
    gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO = c.most;
    EXPECT_EQ(World::GrassPicture(c.grass), c.picture) << "grass " << c.grass << " of " << c.most;
  }
}

TEST_F(WorldTest, NoGrassGrowsWhereTheMaximumIsNotPositive) {
  // Must be set before ResetWorld, which sows the grass from it.
  gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO = 0.0f;
  world.ResetWorld();
  EXPECT_EQ(world.CellAt({25, 6}).grass, 0.0f);
}

TEST_F(WorldTest, LaterZonesWinWhereRectanglesOverlap) {
  // Both corners belong to a rectangle: (5, 2) is still stall and (31, 1) still offices, while
  // (21, 0) is already outside. The cell (7, 0) lies in property, stall and road at once.
  world.Rect(Zone::Property) = {0, -10, 20, 10};
  world.Rect(Zone::Stall) = {5, -2, 8, 2};
  world.Rect(Zone::Road) = {7, -5, 7, 20};
  world.Rect(Zone::Offices) = {30, 0, 31, 1};
  world.RebuildZones();

  EXPECT_EQ(world.ZoneAt({0, 0}), Zone::Property);
  EXPECT_EQ(world.ZoneAt({5, 2}), Zone::Stall) << "stall over property";
  EXPECT_EQ(world.ZoneAt({7, 0}), Zone::Road) << "road over stall and property";
  EXPECT_EQ(world.ZoneAt({7, -5}), Zone::Road);
  EXPECT_EQ(world.ZoneAt({21, 0}), Zone::None);
  EXPECT_TRUE(world.InZone({31, 1}, Zone::Offices));
  EXPECT_EQ(world.ZoneAt({500, 0}), Zone::None) << "off the map";

  // A default rectangle is empty. Cells the stall used to cover must fall back to the zone beneath
  // and not keep their old number.
  world.Rect(Zone::Stall) = ZoneRect{};
  world.RebuildZones();
  EXPECT_EQ(world.ZoneAt({5, 2}), Zone::Property) << "every cell is recomputed";
}

TEST_F(WorldTest, FootprintsGrowTowardPlusXAndMinusYAndReachThePathGrid) {
  world.MarkBlocked({10, 5}, 3, 2, true);
  std::vector<CellPos> blocked;
  // The window is wider than the 3 by 2 footprint, so a mark spilling over an edge would show.
  // Walking x first and then y gives the order of the expected list.
  for (int32_t x = 8; x <= 14; ++x) {
    for (int32_t y = 2; y <= 7; ++y) {
      ASSERT_EQ(world.CellAt({x, y}).blocked == 1, GridBlocked({x, y})) << x << ", " << y;
      if (world.CellAt({x, y}).blocked) blocked.push_back({x, y});
    }
  }
  EXPECT_EQ(blocked, (std::vector<CellPos>{{10, 4}, {10, 5}, {11, 4}, {11, 5}, {12, 4}, {12, 5}}));
  EXPECT_EQ(world.mapChanged, 1);

  // Cleared between the calls so that MarkOccupied has to raise the flag by itself.
  world.mapChanged = 0;
  world.MarkOccupied({10, 5}, 3, 2, true);
  EXPECT_EQ(world.CellAt({12, 4}).occupied, MapCell::kCovered);
  EXPECT_EQ(world.mapChanged, 1);

  world.MarkBlocked({10, 5}, 3, 2, false);
  world.MarkOccupied({10, 5}, 3, 2, false);
  EXPECT_EQ(world.CellAt({12, 4}).blocked, 0);
  EXPECT_EQ(world.CellAt({12, 4}).occupied, 0);
  EXPECT_FALSE(GridBlocked({12, 4}));
}

TEST_F(WorldTest, FootprintsOffTheMapWriteNothingOutsideIt) {
  const std::array<MapCell, kCellCount> before = world.cells;
  world.MarkBlocked({-5000, 5000}, 20, 20, true);
  // Anchor plus width is 4,000,000,000, more than an int32_t holds, so the edges must be worked
  // out without wrapping round and cut to the map before cells are visited.
  world.MarkOccupied({2'000'000'000, -2'000'000'000}, 2'000'000'000, 2'000'000'000, true);
  EXPECT_EQ(std::memcmp(before.data(), world.cells.data(), sizeof before), 0);
  EXPECT_FALSE(world.CanPlace({-5000, 5000}, 1, 1));
  world.Rect(Zone::BuildingGround) = {140, -51, 148, -50};  // against the map's last column
  world.RebuildZones();
  // Width 2 covers x = 147 and 148, the last cell of the map; width 3 would reach 149.
  EXPECT_TRUE(world.CanPlace({147, -50}, 2, 1));
  EXPECT_FALSE(world.CanPlace({147, -50}, 3, 1)) << "one cell past the last column";
  EXPECT_FALSE(world.CanPlace({147, -50}, 0, 1)) << "no footprint stands anywhere";
  // A write target off the map is null and has to be checked, while CellAt gives a blocked cell
  // that can be read without a check.
  EXPECT_EQ(world.MutableCell({-5000, 5000}), nullptr);
  EXPECT_EQ(world.CellAt({-5000, 5000}).blocked, 1) << "nothing walks off the map";
}

TEST_F(WorldTest, GroundTestsReadZoneMarksAndDirt) {
  world.Rect(Zone::Property) = {0, 0, 3, 3};
  world.Rect(Zone::BuildingGround) = {10, 0, 13, 3};
  world.RebuildZones();
  Cell({1, 1}).blocked = 1;
  Cell({2, 2}).occupied = MapCell::kCovered;
  Cell({3, 3}).dirt = 0.5f;
  Cell({0, 0}).dirt = 0.0f;
  // Walking depends on the zone and the blocked mark, free ground on the zone, the occupied mark
  // and dirt. A blocked cell can thus be free ground and an occupied one walkable; dirt of 0 does
  // no harm, but 0.5 does.
  const struct {
    CellPos cell;
    bool walkable;
    bool freeGround;
  } cases[] = {
      {{0, 1}, true, true},  {{1, 1}, false, true}, {{2, 2}, true, false},
      {{3, 3}, true, false}, {{0, 0}, true, true},  {{5, 5}, false, false},  // zone 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(world.IsWalkable(c.cell), c.walkable) << c.cell.x << ", " << c.cell.y;
    EXPECT_EQ(world.IsFreeGround(c.cell), c.freeGround) << c.cell.x << ", " << c.cell.y;
  }

  // From (10, 3) the footprint covers x = 10..13 and y = 3 down to 0, the exact rectangle.
  EXPECT_TRUE(world.CanPlace({10, 3}, 4, 4)) << "the whole building ground";
  EXPECT_FALSE(world.CanPlace({11, 3}, 4, 4)) << "one column past it";
  EXPECT_FALSE(world.CanPlace({10, 0}, 1, 2)) << "one row below it";
  world.MarkOccupied({12, 1}, 1, 1, true);
  EXPECT_FALSE(world.CanPlace({10, 3}, 4, 4));
  EXPECT_FALSE(world.CanPlace({0, 1}, 1, 1)) << "pasture is no building ground";
}

TEST_F(WorldTest, AnItemOnItsOwnBlockedCellCanBeReachedButNotAnEnclosedOne) {
  // A trough against a wall that runs from y = -10 to y = 10 at x = 20.
  world.MarkBlocked({20, 10}, 1, 21, true);
  world.MarkBlocked({15, 0}, 1, 1, true);
  // The target's own mark is lifted for the search, since an item stands on a blocked cell; the
  // mark must return afterwards or the item could be walked through.
  EXPECT_TRUE(world.IsReachable({10, 0}, {15, 0}));
  EXPECT_TRUE(GridBlocked({15, 0})) << "the target's mark is put back";
  EXPECT_TRUE(world.IsReachable({10, 0}, {25, 0})) << "around the wall";

  // A ring of blocked cells around (30, 0).
  for (const CellPos c : {CellPos{29, 1}, CellPos{30, 1}, CellPos{31, 1}, CellPos{29, 0}, CellPos{31, 0},
                          CellPos{29, -1}, CellPos{30, -1}, CellPos{31, -1}}) {
    world.MarkBlocked(c, 1, 1, true);
  }
  // The target itself is free here. The ring includes the diagonal neighbours, so no slanting step
  // slips in between two blocked cells.
  EXPECT_FALSE(world.IsReachable({10, 0}, {30, 0}));
  EXPECT_FALSE(world.IsReachable({10, 0}, {10, 500})) << "off the path grid";
}

TEST_F(WorldTest, TheCellGridIsSavedAsTwentyBytesACellInStorageOrder) {
  MapCell& cell = Cell(CellOfStorage(1));
  // The values differ from one another, so swapped fields or a wrong byte order would change the
  // bytes.
  cell = MapCell{0x11223344, 2.5f, -1.0f, 1, 255, 7};
  std::vector<uint8_t> bytes;
  world.WriteCells(bytes);
  ASSERT_EQ(bytes.size(), World::kCellGridBytes);
  // Storage cell 1 takes bytes 20 to 39. Numbers are written low byte first, and two zero bytes
  // after the pair of marks bring the zone to offset 16.
  const std::vector<uint8_t> second(bytes.begin() + 20, bytes.begin() + 40);
  EXPECT_EQ(second, (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x20, 0x40, 0x00, 0x00,
                                          0x80, 0xBF, 1,    255,  0,    0,    7,    0,    0,    0}));

  ClearWorld();
  // Data one byte short is refused as a whole, so the cleared cell keeps its picture of 0.
  EXPECT_FALSE(world.ReadCells(std::span(bytes).first(bytes.size() - 1)));
  EXPECT_EQ(world.cells[1].picture, 0);
  ASSERT_TRUE(world.ReadCells(bytes));
  EXPECT_EQ(world.cells[1].picture, 0x11223344);
  EXPECT_EQ(world.cells[1].occupied, 255);
  // Row 0, column 1 is storage index 1, the cell read back above.
  EXPECT_EQ(world.TilePicture(0, 1), 0x11223344);
}

}  // namespace
