/*
 * Checks how layout text turns into zone rectangles, terrain, items and a fenced property, and how
 * buying land moves that fence. Text goes in either as a file for LoadLayout or as one line
 * through ApplyLayoutLine; the effects are then read from the global world, pathGrid and mapView,
 * from the recording builder and from the captured error reports. BuildProperty follows its single
 * line with RebuildZones, while LoadLayout leaves the zones ready to query. The fixture resets the
 * shared state around a test, so no test relies on another having run.
 */
#include "game/farm/WorldLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "game/accounts/FarmAccounts.h"
#include "game/engine/PackFile.h"
#include "game/farm/World.h"
#include "game/farm/tests/WorldFixture.h"
#include "tests/kit/TempFolder.h"

namespace {

class WorldLayoutTest : public WorldTest {
 protected:
  // The base SetUp has to come first: it clears the world and sets the grass maximum of 7 that
  // ResetWorld then works with.
  void SetUp() override {
    WorldTest::SetUp();
    SetGamePack(nullptr);
    world.ResetWorld();
  }

  // LoadLayout takes no path, so the text must lie under this name in the working folder.
  void WriteLayout(const std::string& text) const { folder.Write("Levels/Buildings.txt", text); }

  // A property whose gate lies at (20, -4) and (20, -3).
  void BuildProperty() {
    // The line sets the rectangle from (20, -20) to (48, 20) and its fence; RebuildZones then
    // brings the cells' zone numbers, which CountZone reads, in line with it.
    world.ApplyLayoutLine("PROPRIETA(20,-20,48,20)", false, builder);
    world.RebuildZones();
  }

  static int CountZone(Zone zone) {
    int n = 0;
    for (const MapCell& cell : world.cells) n += cell.zone == static_cast<int32_t>(zone);
    return n;
  }

  // As a member it is constructed before SetUp and destroyed after TearDown, so a written layout
  // lasts for the whole test.
  const WorkingFolder folder;
};

// The keywords come in mixed case, and SILOS is also the beginning of SILOS_MANGIMI, so a reader
// that stopped at the shorter word would place a milk silo at (5, 5).
TEST_F(WorldLayoutTest, ReadsZonesAndItemsInFileOrder) {
  WriteLayout(
      "PROPRIETA(20,-20,48,20)\r\n"
      "strada(30,-25,60,-25)\r\n"
      "STALLA(50,0,55,4)\r\n"
      "Edificabile(60,-10,63,-5)\r\n"
      "UFFICI(66,-12,67,-11)\r\n"
      "\r\n"
      "; not a layout line\r\n"
      "abbeveratoio(10,-3)\r\n"
      "SILOS_MANGIMI(5,5)\r\n"
      "SILOS(6,6)\r\n"
      "ALBERO(7,7)");  // the last line without its line end
  ASSERT_TRUE(world.LoadLayout(builder));

  EXPECT_EQ(builder.placed, (std::vector<PlacedByLayout>{{BuildingType::DrinkingTrough, {10, -3}},
                                                         {BuildingType::FodderSilo, {5, 5}},
                                                         {BuildingType::MilkSilo, {6, 6}},
                                                         {BuildingType::Tree, {7, 7}}}));
  // The stall is the one area handed to the builder; property, road, building ground and offices
  // change the cells without it.
  EXPECT_EQ(builder.areas, (std::vector<Zone>{Zone::Stall}));
  EXPECT_TRUE(errors.reports.empty());

  EXPECT_EQ(world.ZoneAt({30, 0}), Zone::Property);
  EXPECT_EQ(world.ZoneAt({52, 2}), Zone::Stall);
  const MapCell& road = world.CellAt({45, -25});
  EXPECT_EQ(world.ZoneAt({45, -25}), Zone::Road);
  EXPECT_EQ(road.picture, TerrainPicture::kRoad);
  EXPECT_EQ(road.grass, MapCell::kNone);
  EXPECT_EQ(road.blocked, 1);
  // The path search reads pathGrid and not the cells, so a blocked mark has to be present in both.
  EXPECT_TRUE(GridBlocked({45, -25}));
  const MapCell& ground = world.CellAt({61, -7});
  EXPECT_EQ(world.ZoneAt({61, -7}), Zone::BuildingGround);
  EXPECT_EQ(ground.picture, TerrainPicture::kBuildingGround);
  EXPECT_EQ(ground.dirt, MapCell::kNone);
  EXPECT_EQ(ground.blocked, 0);
  EXPECT_EQ(world.CellAt({67, -11}).picture, TerrainPicture::kBuildingGround);
  EXPECT_EQ(world.CellAt({67, -11}).blocked, 1) << "offices ground is blocked";
  EXPECT_TRUE(GridBlocked({67, -11}));
}

// The false return has to come before the old items are deleted, or a failed load would empty the
// farm.
TEST_F(WorldLayoutTest, AMissingFileChangesNothing) {
  builder.PlaceItem(BuildingType::Tree, {5, 5});
  EXPECT_FALSE(world.LoadLayout(builder));
  EXPECT_EQ(world.ItemCount(), 1);
  EXPECT_TRUE(errors.reports.empty()) << "starting the match decides what to say";
}

// ItemCount leaves stall pieces out, so the count of 1 is the new tree alone. The trough must also
// leave its list by type, which would otherwise point at a deleted item.
TEST_F(WorldLayoutTest, ReadingALayoutDeletesThePlacedItemsButNotTheWalls) {
  builder.PlaceItem(BuildingType::DrinkingTrough, {5, 5});
  world.AddStallPiece(std::make_unique<WorldItem>(BuildingType::StallPiece, CellPos{8, 8}));
  WriteLayout("ALBERO(7,7)\r\n");
  ASSERT_TRUE(world.LoadLayout(builder));
  ASSERT_EQ(world.ItemCount(), 1);
  EXPECT_EQ(world.Item(0)->type, BuildingType::Tree);
  EXPECT_EQ(world.items.drinkingTroughs.Count(), 0u) << "no list keeps a deleted item";
  EXPECT_EQ(world.items.stallPieces.size(), 1u);
}

// A line that opens with a keyword and its bracket but can't be used gives exactly one report and
// has no partial effect. The last case would parse as a tree at (3, 3); its 11 + 244 = 255
// characters are refused because of the tooLong flag.
TEST_F(WorldLayoutTest, DamagedLinesAreReportedAndChangeNothing) {
  const struct {
    std::string line;
    bool tooLong;
  } cases[] = {
      {"ALBERO(1,2", false},                          // no closing bracket
      {"ALBERO(1 2)", false},                         // no comma
      {"ALBERO(1)2,3", false},                        // the comma lies past the bracket
      {"PROPRIETA(1,2,3)", false},                    // a corner short
      {"ALBERO(0,-5)", false},                        // storage row -4
      {"GIACIGLIO(150,0)", false},                    // past the last row
      {"ALBERO(99999999999999,1)", false},            // far off, and no overflow on the way
      {"STRADA(10,0,200,0)", false},                  // reaches past the last column
      {"EDIFICABILE(5,5,4,5)", false},                // right of it before left
      {"PROPRIETA(2,-20,30,20)", false},              // (2, -20) lies above the first row
      {"ALBERO(3,3)" + std::string(244, ' '), true},  // cut to the line buffer
  };
  for (const auto& c : cases) {
    // The copies are taken afresh for each line, so a difference is blamed on the line that caused
    // it.
    const std::array<MapCell, kCellCount> cells = world.cells;
    const auto rects = world.rects;
    errors.reports.clear();
    world.ApplyLayoutLine(c.line, c.tooLong, builder);
    EXPECT_TRUE(builder.placed.empty()) << c.line;
    EXPECT_TRUE(builder.areas.empty()) << c.line;
    EXPECT_EQ(std::memcmp(cells.data(), world.cells.data(), sizeof cells), 0) << c.line;
    EXPECT_EQ(std::memcmp(rects.data(), world.rects.data(), sizeof rects), 0) << c.line;
    ASSERT_EQ(errors.reports.size(), 1u) << c.line;
    EXPECT_EQ(errors.reports[0].code, kErrorFileInvalid);
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix.
    EXPECT_EQ(errors.reports[0].text.rfind("Error in Buildings.txt\n", 0), 0u) << errors.reports[0].text;
  }
}

// A keyword counts only at the start of the line and with the round bracket directly after it, so
// "SILOS (1,2)" passes as a remark and not as a damaged line.
TEST_F(WorldLayoutTest, LinesWithoutAKeywordAreSkippedSilently) {
  for (const char* line : {"", "CIAO(1,2)", "SILOS (1,2)", "XALBERO(1,2)", "ALBERO", "albero[1,2]"}) {
    world.ApplyLayoutLine(line, false, builder);
  }
  // Being too long is an error only once a keyword has matched; a long remark stays silent.
  world.ApplyLayoutLine("NOTE" + std::string(300, '!'), true, builder);
  EXPECT_TRUE(builder.placed.empty());
  EXPECT_TRUE(errors.reports.empty());
}

// A number ends at the first character that doesn't fit, so 11x reads as 11, and an empty one
// reads as 0. Spaces and a plus sign are accepted, and what follows the second number or the
// closing bracket is ignored.
TEST_F(WorldLayoutTest, NumbersAreReadAsFarAsTheyGo) {
  for (const char* line :
       {"ALBERO(11x,2)", "ALBERO(,-1)", "albero( 13 , -4 )", "Albero(+14,5)(6,7)", "ALBERO(18,9,10)"}) {
    world.ApplyLayoutLine(line, false, builder);
  }
  EXPECT_EQ(builder.placed, (std::vector<PlacedByLayout>{{BuildingType::Tree, {11, 2}},
                                                         {BuildingType::Tree, {0, -1}},
                                                         {BuildingType::Tree, {13, -4}},
                                                         {BuildingType::Tree, {14, 5}},
                                                         {BuildingType::Tree, {18, 9}}}));
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(WorldLayoutTest, TheFenceLeavesATwoCellGateOnTheX0Side) {
  BuildProperty();
  const struct {
    CellPos cell;
    int32_t picture;
  } fence[] = {
      {{20, -20}, 32}, {{48, -20}, 33}, {{48, 20}, 34}, {{20, 20}, 35}, {{30, -20}, 36}, {{48, 0}, 37},
      {{30, 20}, 38},  {{20, -19}, 39}, {{20, -5}, 39}, {{20, -2}, 39}, {{20, 19}, 39},
  };
  // A fence cell must be closed to walking in the cell and in the path grid, and covered so that
  // nothing is built on it.
  for (const auto& f : fence) {
    const MapCell& cell = world.CellAt(f.cell);
    EXPECT_EQ(cell.picture, f.picture) << f.cell.x << ", " << f.cell.y;
    EXPECT_EQ(cell.grass, MapCell::kNone);
    EXPECT_EQ(cell.blocked, 1);
    EXPECT_EQ(cell.occupied, MapCell::kCovered);
    EXPECT_TRUE(GridBlocked(f.cell));
  }
  for (const CellPos gate : {CellPos{20, -4}, CellPos{20, -3}}) {
    EXPECT_TRUE(world.IsWalkable(gate)) << gate.y;
    EXPECT_LE(world.CellAt(gate).picture, TerrainPicture::kLastGrass) << "grass, no fence";
  }
  // Screen x follows x - y and screen y follows x + y, so the rightmost corner (48, -20) and the
  // lowest corner (48, 20) both come to 68. The limits are then 68 * 32 - 483 = 1693 and 68 * 16 -
  // 506 = 582.
  EXPECT_EQ(mapView.minX, 66);
  EXPECT_EQ(mapView.maxX, (48 + 20) * 32 - 483);
  EXPECT_EQ(mapView.minY, 12);
  EXPECT_EQ(mapView.maxY, (48 + 20) * 16 - 506);

  // The gate is the only way out of the pasture.
  EXPECT_TRUE(world.IsReachable({30, 0}, {49, 0}));
  // A footprint grows toward minus y, so height 2 from (20, -3) also closes (20, -4), the other
  // gate cell.
  world.MarkBlocked({20, -3}, 1, 2, true);
  EXPECT_FALSE(world.IsReachable({30, 0}, {49, 0}));
}

TEST_F(WorldLayoutTest, BuyingLandMovesTheFenceOneColumnOn) {
  BuildProperty();
  const int pasture = CountZone(Zone::Property);
  FarmAccounts accounts;
  accounts.cash = 5000.0f;
  ASSERT_TRUE(world.ExtendProperty(accounts));

  EXPECT_FLOAT_EQ(accounts.cash, 4000.0f);
  EXPECT_EQ(world.Rect(Zone::Property).x1, 49);
  // The new column x = 49 runs from y = -20 to 20, which is 41 cells. ExtendProperty has to renew
  // the zones itself, since no RebuildZones call follows here.
  EXPECT_EQ(CountZone(Zone::Property), pasture + 41);
  // The former corners at x = 48 now lie in the middle of a side and change to side pictures.
  EXPECT_EQ(world.CellAt({48, -20}).picture, TerrainPicture::kFenceSideY0);
  EXPECT_EQ(world.CellAt({48, 20}).picture, TerrainPicture::kFenceSideY1);
  for (int32_t y = -19; y <= 19; ++y) {
    const MapCell& old = world.CellAt({48, y});
    // The old fence carried no grass, so the freed cells must be sown again, with at least 0.2 * 7
    // = 1.4 units.
    EXPECT_GE(old.grass, 0.2f * 7.0f) << y;
    EXPECT_EQ(old.picture, World::GrassPicture(old.grass)) << y;
    EXPECT_TRUE(world.IsWalkable({48, y})) << y;
    EXPECT_EQ(old.occupied, 0) << y;
    EXPECT_FALSE(GridBlocked({48, y})) << y;
    EXPECT_EQ(world.CellAt({49, y}).picture, TerrainPicture::kFenceSideX1) << y;
    EXPECT_TRUE(GridBlocked({49, y})) << y;
  }
  EXPECT_EQ(world.CellAt({49, -20}).picture, TerrainPicture::kFenceCornerX1Y0);
  EXPECT_EQ(world.CellAt({49, 20}).picture, TerrainPicture::kFenceCornerX1Y1);
  EXPECT_EQ(world.CellAt({49, 20}).occupied, MapCell::kCovered);
  EXPECT_EQ(mapView.maxX, (49 + 20) * 32 - 483);
  EXPECT_EQ(mapView.maxY, (49 + 20) * 16 - 506);
}

TEST_F(WorldLayoutTest, LandPastTheMapsEdgeIsNotSold) {
  // The corner (148, -50) is the last storage cell, so both cells of column 149 would fall off the
  // map. The cash covers the price of 1000, which leaves the edge as the reason for the refusal.
  world.Rect(Zone::Property) = {140, -51, 148, -50};
  FarmAccounts accounts;
  accounts.cash = 5000.0f;
  EXPECT_FALSE(world.ExtendProperty(accounts));
  EXPECT_EQ(world.Rect(Zone::Property).x1, 148);
  EXPECT_EQ(accounts.cash, 5000.0f);
}

}  // namespace
