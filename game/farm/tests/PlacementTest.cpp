#include "game/farm/Placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "game/farm/BuildingPurchase.h"
#include "game/farm/World.h"
#include "game/farm/tests/BuildingFixture.h"

namespace {

// The shipped farm's zones, without walls, so every cell is free.
class PlacementTest : public BuildingTest {
 protected:
  void SetUp() override {
    BuildingTest::SetUp();
    // Both corners belong to a rectangle. The stall, nursery and parlour lie inside the property,
    // the building ground and the offices to the left of it. A cell such as (30, 8) therefore
    // counts as pasture because it is in the property but in none of those three.
    world.Rect(Zone::Property) = {24, -2, 46, 21};
    world.Rect(Zone::Stall) = {25, 12, 35, 20};
    world.Rect(Zone::Nursery) = {36, 12, 40, 20};
    world.Rect(Zone::Parlour) = {25, -1, 32, 4};
    world.Rect(Zone::BuildingGround) = {12, -2, 23, 8};
    world.Rect(Zone::Offices) = {6, -2, 11, 2};
    world.RebuildZones();
  }

  // A ghost of the command's kind with the footprint its picture would give.
  static std::unique_ptr<Building> Ghost(int32_t command, int32_t size = 1) {
    // PlacedKind has no value for a command such as 2 or 16, so Ghost may only be called with a
    // command that places something.
    const BuildingType kind = *PlacedKind(command);
    auto ghost = StartPlacing(kind, "Prova", u"Prova", {}, 10.0f);
    ghost->footprintWidth = size;
    ghost->footprintHeight = size;
    return ghost;
  }

  CellPos creature{-100, -100};
  // The lambda reads creature at each call, so a test moves the creature simply by assigning to
  // it. At (-100, -100) it stands on no cell of the farm.
  CreatureAt creatureAt = [this](CellPos c) { return c == creature; };
};

// One cell inside each zone set in SetUp; they have to move along with the rectangles.
constexpr CellPos kPasture{30, 8};
constexpr CellPos kStall{30, 15};
constexpr CellPos kNursery{38, 15};
constexpr CellPos kParlour{28, 2};
constexpr CellPos kGround{15, 0};

struct RuleCase {
  int32_t command;
  CellPos cell;
  bool allowed;
};

TEST_F(PlacementTest, EachSingleCellKindHasItsZones) {
  const RuleCase cases[] =
      {
          {3, kPasture, true},      {3, kStall, true},     {3, kParlour, false}, {3, kGround, false},
          {4, kStall, true},        {4, kNursery, false},  {4, kPasture, false}, {6, kStall, true},
          {6, kNursery, true},      {6, kPasture, false},  {7, kParlour, true},  {7, kStall, false},
          {8, kParlour, true},      {8, kGround, false},   {11, kNursery, true}, {11, kStall, false},
          {15, kNursery, true},     {15, kParlour, false}, {5, kNursery, false},  // no fodder silo beside it
          {3, {-100, -100}, false},                                               // off the map
      };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(BuildingPlaceAllowed(c.command, *Ghost(c.command), c.cell, creatureAt), c.allowed)
        << "command " << c.command << " at " << c.cell.x << "," << c.cell.y;
  }
}

// The first check proves the cell is good, and each cause of refusal is taken away before the next
// one is set. Otherwise a later check could pass because of an earlier cause.
TEST_F(PlacementTest, OccupiedDirtyOrStoodOnGroundIsRefused) {
  const auto ghost = Ghost(4);
  ASSERT_TRUE(BuildingPlaceAllowed(4, *ghost, kStall, creatureAt));
  creature = kStall;
  EXPECT_FALSE(BuildingPlaceAllowed(4, *ghost, kStall, creatureAt));
  creature = {-100, -100};
  world.MutableCell(kStall)->dirt = 1.0f;
  EXPECT_FALSE(BuildingPlaceAllowed(4, *ghost, kStall, creatureAt));
  world.MutableCell(kStall)->dirt = 0.0f;
  world.MarkOccupied(kStall, 1, 1, true);
  EXPECT_FALSE(BuildingPlaceAllowed(4, *ghost, kStall, creatureAt));
}

// Walls along the edges of the box from (left, top) to (right, bottom),
// except at the gaps.
void WallRound(int32_t left, int32_t top, int32_t right, int32_t bottom, std::initializer_list<CellPos> gaps) {
  for (int32_t x = left; x <= right; ++x) {
    for (int32_t y = top; y <= bottom; ++y) {
      const bool edge = x == left || x == right || y == top || y == bottom;
      const bool gap = std::find(gaps.begin(), gaps.end(), CellPos{x, y}) != gaps.end();
      if (edge && !gap) world.MarkBlocked({x, y}, 1, 1, true);
    }
  }
}

TEST_F(PlacementTest, OnlyWhatCutsFreeGroundInTwoIsRefused) {
  // A stall with a door in its top and one in its bottom wall; a nursery
  // with a single door and a fodder silo; a walled yard on the building
  // ground with a two-cell gate; a pen on the pasture whose far end is
  // reached only through a one-cell passage.
  WallRound(25, 12, 35, 20, {{30, 12}, {30, 20}});
  WallRound(36, 12, 40, 20, {{38, 12}});
  ASSERT_NE(BuyBuilding(BuildingType::FodderSilo, {38, 16}, accounts), nullptr);
  ASSERT_TRUE(world.CellAt({38, 16}).blocked);
  WallRound(12, -2, 23, 8, {{23, 4}, {23, 5}});
  WallRound(41, 0, 46, 11, {{41, 2}});
  for (const int32_t x : {42, 44, 45}) world.MarkBlocked({x, 7}, 1, 3, true);  // y 5 .. 7 but x 43

  const RuleCase cases[] = {
      // Just inside one of the stall's two doors, and in that door: the way
      // round through the other door is a detour no walker takes.
      {4, {30, 13}, false}, {3, {30, 12}, false}, {6, {30, 12}, true},  // a bed in that door: the animals walk over it
      {6, {30, 16}, true},                                              // the open stall floor
      {5, {37, 16}, true},   // a feed trough between its silo and the nursery wall
      {3, {38, 12}, false},  // a trough in the nursery's only door
      {3, {38, 13}, false},  // just inside it
      {6, {38, 12}, true},   // a bed there: the animals walk over it
      {3, {38, 11}, false},  // just outside it
      {3, {37, 19}, true},   // the nursery's corner
      {3, {43, 6}, false},   // in the pen's passage
      {3, {43, 4}, false},   // at its mouth
      {3, {44, 9}, true},    // in the pen's far end
      {3, {42, 2}, false},   // just inside the pen's door
      {14, {21, 5}, false},  // a 2 x 2 stack in front of the yard's gate
      {14, {21, 2}, true},   // along the wall beside it
      {14, {18, 3}, true},   // the open yard
  };
  for (const RuleCase& c : cases) {
    const int32_t size = c.command == 14 ? 2 : 1;
    EXPECT_EQ(BuildingPlaceAllowed(c.command, *Ghost(c.command, size), c.cell, creatureAt), c.allowed)
        << "command " << c.command << " at " << c.cell.x << "," << c.cell.y;
  }
}

// All three cells tried lie in the nursery, so the distance to the silo at (37, 14) decides.
// Diagonal neighbours count as one cell away, as (38, 15) and (36, 13) show, while (39, 15) is two
// columns off.
TEST_F(PlacementTest, FeedTroughNeedsAFodderSiloWithinOneCell) {
  const auto ghost = Ghost(5);
  ASSERT_NE(BuyBuilding(BuildingType::FodderSilo, {37, 14}, accounts), nullptr);
  EXPECT_TRUE(BuildingPlaceAllowed(5, *ghost, {38, 15}, creatureAt));
  EXPECT_TRUE(BuildingPlaceAllowed(5, *ghost, {36, 13}, creatureAt));
  EXPECT_FALSE(BuildingPlaceAllowed(5, *ghost, {39, 15}, creatureAt));
}

// The anchor is the footprint's corner with the lowest x and the highest y. At (21, 2) the barn
// covers x 21 to 23 and y 0 to 2, which just fits the ground's last column, 23. At (22, 2) it
// would reach x 24, and at (15, -1) it would reach y -3, past the ground's edge at -2.
TEST_F(PlacementTest, BuildingFootprintMustLieOnFreeBuildingGround) {
  const auto barn = Ghost(9, 3);  // a 3 x 3 hay barn
  EXPECT_TRUE(BuildingPlaceAllowed(9, *barn, {21, 2}, creatureAt));
  EXPECT_FALSE(BuildingPlaceAllowed(9, *barn, {22, 2}, creatureAt)) << "one column past the ground";
  EXPECT_FALSE(BuildingPlaceAllowed(9, *barn, {15, -1}, creatureAt)) << "one row past the ground";
  // The corner farthest from the anchor, which a look at the anchor cell alone would miss.
  creature = {23, 0};
  EXPECT_FALSE(BuildingPlaceAllowed(9, *barn, {21, 2}, creatureAt)) << "a cow on the footprint";
  creature = {-100, -100};
  world.MarkOccupied({23, 0}, 1, 1, true);
  EXPECT_FALSE(BuildingPlaceAllowed(9, *barn, {21, 2}, creatureAt));
}

TEST_F(PlacementTest, ClickBuysOnlyWhereTheGhostShowsItIsAllowed) {
  const auto barn = Ghost(9, 3);
  EXPECT_FALSE(UpdateBuildingGhost(*barn, 9, {22, 2}, creatureAt));
  EXPECT_FALSE(barn->ShowsAllowedPicture());
  // A refused click has to leave both the item count and the cash as they were.
  EXPECT_EQ(PlaceBuilding(*barn, 9, accounts, creatureAt), nullptr);
  EXPECT_EQ(world.ItemCount(), 0);
  EXPECT_FLOAT_EQ(accounts.cash, 10000.0f);

  EXPECT_TRUE(UpdateBuildingGhost(*barn, 9, {21, 2}, creatureAt));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(barn->Anchor(), (CellPos{21, 2}));
  Building* built = PlaceBuilding(*barn, 9, accounts, creatureAt);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->type, BuildingType::HayBarn);
  EXPECT_FLOAT_EQ(accounts.cash, 5000.0f);
  // The farm has one barn: a second ghost is refused wherever it goes.
  EXPECT_FALSE(UpdateBuildingGhost(*barn, 9, {14, 6}, creatureAt));
}

TEST_F(PlacementTest, AFullListRefusesThePlacement) {
  // BuyBuilding does not apply the zone rules: these silos stand in a row at y 40, outside the
  // building ground. They fill the list and leave kGround free, so the full list is the only
  // reason for the refusal below.
  for (int32_t i = 0; i < 24; ++i) ASSERT_NE(BuyBuilding(BuildingType::MilkSilo, {i, 40}, accounts), nullptr);
  const float cash = accounts.cash;
  const auto silo = Ghost(10);
  EXPECT_FALSE(UpdateBuildingGhost(*silo, 10, kGround, creatureAt));
  EXPECT_EQ(PlaceBuilding(*silo, 10, accounts, creatureAt), nullptr);
  EXPECT_FLOAT_EQ(accounts.cash, cash);
  EXPECT_EQ(world.items.milkSilos.Count(), 24u);
}

TEST_F(PlacementTest, CowsStayOutOfTheParlourAndTheBuildingGroundFarmersDoNot) {
  const struct {
    CellPos cell;
    bool cow;
    bool farmer;
  } cases[] = {
      {kPasture, true, true}, {kStall, true, true}, {kParlour, false, true},
      {kGround, false, true}, {{8, 0}, true, true},  // offices
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CowPlaceAllowed(c.cell), c.cow) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(FarmerPlaceAllowed(c.cell), c.farmer) << c.cell.x << "," << c.cell.y;
  }
  world.MarkBlocked(kPasture, 1, 1, true);
  EXPECT_FALSE(CowPlaceAllowed(kPasture));
  EXPECT_FALSE(FarmerPlaceAllowed(kPasture));
}

TEST_F(PlacementTest, GhostCarriesItsTextsAndPrice) {
  const std::u16string_view lines[] = {u"uno", u"due"};
  const auto ghost = StartPlacing(BuildingType::MilkSilo, "Silos", u"Silos del latte", lines, 400.0f);
  EXPECT_EQ(ghost->index, -1);
  EXPECT_TRUE(ghost->ghost);
  EXPECT_EQ(ghost->Name(), "Silos");
  EXPECT_EQ(ghost->DisplayName(), u"Silos del latte");
  // Texts are counted from 0, so 1 is the second line.
  EXPECT_EQ(ghost->Description(1), u"due");
  EXPECT_FLOAT_EQ(ghost->resaleValue, 400.0f);
  // A command without a building gives an empty optional; 2 and 16 sit just outside the 3 to 15
  // used in these tests.
  EXPECT_EQ(PlacedKind(2), std::nullopt);
  EXPECT_EQ(PlacedKind(16), std::nullopt);
  EXPECT_EQ(PlacedKind(15), BuildingType::MedicineCupboard);
}

}  // namespace
