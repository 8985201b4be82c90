/*
 * Builds the walls and floors of the stall, the nursery and the parlour, then checks the wall
 * pieces laid, the map cells they mark and the openings left free. A test sets a zone's rectangle
 * in the shared world before it builds, because the walls are laid along that rectangle. The
 * results are read from two places, the list of wall pieces and the map cells. The later tests go
 * through narrow shapes, down to one column or row, and through the shipped layout file.
 */
#include "game/farm/Stall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "game/farm/Building.h"
#include "game/farm/World.h"
#include "game/farm/tests/BuildingFixture.h"
#include "tests/kit/TempFolder.h"

namespace {

// A name met for the first time starts at 0 before the increment, so the map holds just the names
// in use and comparing whole maps also catches a piece of an unexpected name.
std::map<std::string, int> PiecesByName() {
  std::map<std::string, int> count;
  for (const auto& piece : world.items.stallPieces) {
    ++count[std::string(static_cast<const Building&>(*piece).Name())];
  }
  return count;
}

// The sum x + y may stay equal from one piece to the next but may not fall: (12, -3) and (13, -4)
// both give 9 and can come in either order. Starting at 1 lets an empty list pass.
bool PiecesSorted() {
  const auto& pieces = world.items.stallPieces;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i - 1]->x + pieces[i - 1]->y > pieces[i]->x + pieces[i]->y) return false;
  }
  return true;
}

using StallTest = BuildingTest;

TEST_F(StallTest, StallWallsLeaveTheDoorAndThePassageOpen) {
  world.Rect(Zone::Stall) = {12, -4, 20, 4};
  BuildStall();
  // A 9 by 9 rectangle has 32 edge cells; the door and the passage leave 30.
  EXPECT_EQ(world.items.stallPieces.size(), 30u);
  EXPECT_EQ(
      PiecesByName(),
      (std::map<std::string, int>{
          {"StallaA", 1}, {"StallaSD", 13}, {"StallaTDS", 1}, {"StallaDS", 13}, {"StallaTSD", 1}, {"StallaS", 1}}));
  EXPECT_TRUE(PiecesSorted());
  EXPECT_EQ(world.CellAt({16, -4}).blocked, 0) << "door";
  EXPECT_EQ(world.CellAt({20, 0}).blocked, 0) << "passage to the nursery";
  EXPECT_EQ(world.CellAt({15, -4}).blocked, 1);
  EXPECT_EQ(world.CellAt({20, 1}).occupied, MapCell::kCovered);

  const MapCell& inside = world.CellAt({15, 0});
  EXPECT_EQ(inside.picture, TerrainPicture::kCleanFloor);
  // A dirt of 0 is a clean floor that can still get dirty, unlike the kNone of the parlour's
  // floor.
  EXPECT_EQ(inside.dirt, 0.0f);
  EXPECT_EQ(inside.grass, MapCell::kNone);
  EXPECT_EQ(world.CellAt({12, -4}).picture, 16);
  EXPECT_EQ(world.CellAt({20, -4}).picture, 20);
  EXPECT_EQ(world.CellAt({20, 4}).picture, 22);
  EXPECT_EQ(world.CellAt({12, 4}).picture, 19);
  EXPECT_EQ(world.CellAt({12, 0}).picture, 23);
}

TEST_F(StallTest, NurseryIsOpenTowardTheStall) {
  world.Rect(Zone::Nursery) = {11, -4, 15, 4};
  BuildNursery();
  // 3 + 1 + 7 + 1 + 4 pieces: the door at (13, -4), no wall on the x0 side.
  EXPECT_EQ(world.items.stallPieces.size(), 16u);
  EXPECT_EQ(world.CellAt({13, -4}).blocked, 0);
  // Rows -4 and 4 are left out because the walls along those two sides reach this column.
  for (int32_t y = -3; y <= 3; ++y) EXPECT_EQ(world.CellAt({11, y}).blocked, 0) << y;
  EXPECT_EQ(world.CellAt({15, -4}).picture, 17);
  EXPECT_EQ(world.CellAt({15, 0}).picture, 21);
  EXPECT_EQ(world.CellAt({15, 4}).picture, 18);
  EXPECT_EQ(world.CellAt({11, 4}).picture, 22);
}

TEST_F(StallTest, ParlourIsEnteredFromItsY1SideOnly) {
  world.Rect(Zone::Parlour) = {25, -1, 32, 4};
  BuildParlour();
  EXPECT_EQ(world.items.stallPieces.size(), 12u);
  for (int32_t y = -1; y <= 4; ++y) EXPECT_EQ(world.CellAt({25, y}).blocked, 1) << y;
  for (int32_t x = 25; x <= 32; ++x) EXPECT_EQ(world.CellAt({x, -1}).occupied, MapCell::kCovered) << x;
  EXPECT_EQ(world.CellAt({28, 4}).blocked, 0) << "door";
  const MapCell& floor = world.CellAt({28, 1});
  EXPECT_EQ(floor.picture, TerrainPicture::kParlourFloor);
  EXPECT_EQ(floor.dirt, MapCell::kNone) << "never gets dirty";
  EXPECT_EQ(world.CellAt({24, -2}).picture, 40) << "outer rim";
  EXPECT_EQ(world.CellAt({25, -1}).picture, 44);
  EXPECT_EQ(world.CellAt({32, 4}).picture, 26);
}

struct WallCase {
  const char* shape;
  Zone zone;
  ZoneRect rect;
  size_t pieces;  // one per cell the walls call for
};

// Where a narrow area's walls meet, a shared cell takes one piece, and a wall
// whose run between the corners is empty lays nothing.
TEST_F(StallTest, EveryAreaShapeGetsItsWallPiecesInsideItsRectangleOnce) {
  // A stall two rows high is all edge, 9 * 2 = 18 cells, and one opening makes it 17. With a
  // single row both long walls fall on the same 9 cells, and each cell still holds one piece.
  const WallCase cases[] = {
      {"stall", Zone::Stall, {12, -4, 20, 4}, 30},
      {"stall one column wide", Zone::Stall, {12, -4, 12, 4}, 9},
      {"stall two columns wide", Zone::Stall, {12, -4, 13, 4}, 17},
      {"stall one row high", Zone::Stall, {12, 0, 20, 0}, 9},
      {"stall two rows high", Zone::Stall, {12, 0, 20, 1}, 17},
      {"nursery", Zone::Nursery, {11, -4, 15, 4}, 16},
      {"nursery one column wide", Zone::Nursery, {11, -4, 11, 4}, 9},
      {"nursery two columns wide", Zone::Nursery, {11, -4, 12, 4}, 10},
      {"nursery one row high", Zone::Nursery, {11, 0, 15, 0}, 5},
      {"nursery two rows high", Zone::Nursery, {11, 0, 15, 1}, 9},
      {"parlour", Zone::Parlour, {25, -1, 32, 4}, 12},
      {"parlour one column wide", Zone::Parlour, {25, -1, 25, 4}, 6},
      {"parlour two columns wide", Zone::Parlour, {25, -1, 26, 4}, 7},
      {"parlour one row high", Zone::Parlour, {25, 0, 32, 0}, 7},
      {"parlour two rows high", Zone::Parlour, {25, 0, 32, 1}, 8},
  };
  FarmLayoutBuilder layout(accounts);
  for (const WallCase& c : cases) {
    // The checks below read the whole list, so pieces of the previous shape would be counted and
    // reported as outside the new rectangle.
    world.items.stallPieces.clear();
    world.Rect(c.zone) = c.rect;
    layout.BuildWalledArea(c.zone);
    // Counting by cell finds a doubled piece even when a gap elsewhere makes the total come out
    // right.
    std::map<std::pair<int32_t, int32_t>, int> piecesAt;
    for (const auto& piece : world.items.stallPieces) {
      EXPECT_TRUE(c.rect.Contains(piece->Anchor()))
          << c.shape << ": a piece at " << piece->x << "," << piece->y << " outside the rectangle";
      ++piecesAt[{piece->x, piece->y}];
    }
    for (const auto& [cell, count] : piecesAt) {
      EXPECT_EQ(count, 1) << c.shape << ": pieces laid twice at " << cell.first << "," << cell.second;
    }
    EXPECT_EQ(world.items.stallPieces.size(), c.pieces) << c.shape;
    EXPECT_TRUE(PiecesSorted()) << c.shape;
  }
}

TEST_F(StallTest, TheShippedLayoutBuildsItsAreasAndEquipment) {
  const std::filesystem::path shipped = std::filesystem::path(NUVO_DATA_DIR) / "Levels" / "Buildings.txt";
  std::ifstream in(shipped, std::ios::binary);
  ASSERT_TRUE(in) << shipped;
  const WorkingFolder folder;
  // LoadLayout is given no path, so the shipped file is copied to the name it is read by under the
  // working folder. Binary mode keeps its bytes unchanged.
  folder.Write("Levels/Buildings.txt", std::string(std::istreambuf_iterator<char>(in), {}));
  FarmLayoutBuilder layout(accounts);
  ASSERT_TRUE(world.LoadLayout(layout));
  for (const ErrorReport& r : errors.reports) {
    EXPECT_EQ(r.code, kErrorFileNotFound) << "only the pictures are missing here: " << r.text;
  }
  EXPECT_EQ(world.items.stallPieces.size(), 34u + 16u + 12u);
  EXPECT_TRUE(PiecesSorted());
  EXPECT_EQ(world.items.fodderTroughs.Count(), 4u);
  EXPECT_EQ(world.items.drinkingTroughs.Count(), 5u);
  EXPECT_EQ(world.items.beds.Count(), 6u);
  // The 62 wall pieces are not part of this count: 4 + 5 + 6 + 19 is 34 items, the last 19 being
  // of other kinds than the three above.
  EXPECT_EQ(world.ItemCount(), 4 + 5 + 6 + 19);
  EXPECT_EQ(world.CellAt({30, 12}).blocked, 0) << "stall door";
  EXPECT_EQ(world.CellAt({35, 16}).blocked, 0) << "passage into the nursery";
  EXPECT_EQ(world.CellAt({28, 4}).blocked, 0) << "parlour door";
  EXPECT_EQ(world.CellAt({27, 19}).blocked, 0) << "a bed";

  // A loaded game builds the walls again from the saved rectangles.
  world.items.stallPieces.clear();
  // Only the stall is built again, so its 34 pieces are all that the emptied list holds
  // afterwards.
  world.BuildZoneGround(Zone::Stall, layout);
  EXPECT_EQ(world.items.stallPieces.size(), 34u);
}

}  // namespace
