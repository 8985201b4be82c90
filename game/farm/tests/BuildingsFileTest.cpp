// The farm layout the game ships, read the way a new game reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/accounts/FarmAccounts.h"
#include "game/engine/PackFile.h"
#include "game/farm/World.h"
#include "game/farm/tests/WorldFixture.h"
#include "tests/kit/TempFolder.h"

namespace {

// Places one-cell items and walls the stall, nursery and parlour with one-cell
// pieces, leaving open the doors and passages their builders leave.
class WallingBuilder : public RecordingBuilder {
 public:
  // Records the call first, so that areas lists the zone, then blocks the edge cells one by one.
  // Cells inside the edge stay open, and a zone without a rule below is closed all round.
  void BuildWalledArea(Zone zone) override {
    RecordingBuilder::BuildWalledArea(zone);
    const ZoneRect& r = world.Rect(zone);
    const int32_t m = (r.x0 + r.x1) / 2;
    const int32_t n = (r.y0 + r.y1) / 2;
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      for (int32_t y = r.y0; y <= r.y1; ++y) {
        const CellPos c{x, y};
        const bool edge = x == r.x0 || x == r.x1 || y == r.y0 || y == r.y1;
        bool open = !edge;
        // A door halfway along the y0 side, and the passage to the nursery halfway along the x1
        // side.
        if (zone == Zone::Stall) open = open || c == CellPos{m, r.y0} || c == CellPos{r.x1, n};
        // The whole x0 side except its corners stays open, because the stall's x1 wall already
        // stands in the next column. Blocking it here would shut the passage.
        if (zone == Zone::Nursery) open = open || c == CellPos{m, r.y0} || (x == r.x0 && y != r.y0 && y != r.y1);
        if (zone == Zone::Parlour) open = open || c == CellPos{m, r.y1};
        if (!open) world.MarkBlocked(c, 1, 1, true);
      }
    }
  }
};

// Halves are cut off: a rectangle from 4 to 9 gives 6. In a walled zone at least three cells wide
// and deep this is a cell inside the walls.
CellPos Middle(const ZoneRect& r) { return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2}; }

class ShippedLayoutTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const std::filesystem::path shipped = std::filesystem::path(NUVO_DATA_DIR) / "Levels" / "Buildings.txt";
    std::ifstream in(shipped, std::ios::binary);
    // Skipping here also keeps the test body from running, so no test sees a world without a
    // layout.
    if (!in) GTEST_SKIP() << "no " << shipped;
    // Stream buffer iterators on a binary stream copy the bytes unchanged, line ends and spaces
    // included.
    folder.Write("Levels/Buildings.txt",
                 std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    SetGamePack(nullptr);
    world.ResetWorld();
    // Passing walls as the builder fills its areas and placed lists and blocks the walls, which
    // the tests below then read. A failure here is fatal, so the test body does not run.
    ASSERT_TRUE(world.LoadLayout(walls));
  }

  const WorkingFolder folder;
  WallingBuilder walls;
};

constexpr CellPos kFirstFarmer{25, 6};

TEST_F(ShippedLayoutTest, EveryLineIsValidAndEveryZoneIsSet) {
  // One failure for each report, so a single run shows all the bad lines.
  for (const ErrorReport& r : errors.reports) ADD_FAILURE() << r.text;
  for (const Zone zone : kZoneRectOrder) {
    EXPECT_FALSE(world.Rect(zone).IsEmpty()) << "zone " << static_cast<int>(zone);
  }
  // The layout may name the areas in another order. Comparing whole vectors also catches an area
  // built twice.
  std::sort(walls.areas.begin(), walls.areas.end());
  EXPECT_EQ(walls.areas, (std::vector<Zone>{Zone::Stall, Zone::Nursery, Zone::Parlour}));
}

TEST_F(ShippedLayoutTest, TheFirstFarmerStandsOnThePastureAndTheVehicleOnTheRoad) {
  EXPECT_EQ(world.ZoneAt(kFirstFarmer), Zone::Property);
  EXPECT_TRUE(world.IsWalkable(kFirstFarmer));
  // The vehicle drives along world y = -105 from x = -26.5 to 620: cells
  // (0 .. 19, -3), of which those from x = 3 lie inside the map's border.
  for (int32_t x = 3; x <= 19; ++x) EXPECT_EQ(world.ZoneAt({x, -3}), Zone::Road) << x;
}

TEST_F(ShippedLayoutTest, TheGateDoorsAndPassageConnectTheFarm) {
  const ZoneRect& property = world.Rect(Zone::Property);
  const int32_t m = (property.y0 + property.y1) / 2;
  // Two cells on the x0 side, a little before its middle: with y from 0 to 20, m is 10 and the
  // gate takes rows 6 and 7.
  const CellPos gate[] = {{property.x0, m - 4}, {property.x0, m - 3}};
  for (const CellPos c : gate) EXPECT_TRUE(world.IsWalkable(c)) << "gate cell " << c.y;

  const ZoneRect& stall = world.Rect(Zone::Stall);
  const ZoneRect& nursery = world.Rect(Zone::Nursery);
  EXPECT_EQ(nursery.x0, stall.x1 + 1) << "the nursery lies against the stall's x1 side";
  // The row is the one WallingBuilder leaves open in the stall's x1 wall, so it must fall within
  // the nursery's rows.
  EXPECT_TRUE(nursery.Contains({nursery.x0, (stall.y0 + stall.y1) / 2})) << "the passage opens into it";

  for (const Zone zone : {Zone::Stall, Zone::Nursery, Zone::Parlour}) {
    EXPECT_TRUE(world.IsReachable(kFirstFarmer, Middle(world.Rect(zone)))) << "zone " << static_cast<int>(zone);
  }
  // The fence is closed but for the gate.
  const CellPos outside{property.x0 - 1, m - 4};
  EXPECT_TRUE(world.IsReachable(kFirstFarmer, outside));
  // With the gate blocked, a route that still led outside would have to use another hole in the
  // fence. The check before it shows that the gate was what let the farmer out.
  for (const CellPos c : gate) world.MarkBlocked(c, 1, 1, true);
  EXPECT_FALSE(world.IsReachable(kFirstFarmer, outside));
}

TEST_F(ShippedLayoutTest, StartingEquipmentStandsWhereThePlayerCouldPlaceIt) {
  // Only the zone of the anchor cell is looked at, not the other cells an item may cover.
  for (const PlacedByLayout& item : walls.placed) {
    const Zone zone = world.ZoneAt(item.anchor);
    bool allowed = true;
    switch (item.type) {
      case BuildingType::DrinkingTrough:
        allowed = zone != Zone::None && zone != Zone::Parlour && zone != Zone::BuildingGround;
        break;
      case BuildingType::FodderTrough: allowed = zone == Zone::Stall; break;
      case BuildingType::FeedTrough:
      case BuildingType::FodderSilo: allowed = zone == Zone::Nursery; break;
      case BuildingType::Bed: allowed = zone == Zone::Stall || zone == Zone::Nursery; break;
      case BuildingType::MilkingMachine: allowed = zone == Zone::Parlour; break;
      // Trees keep the initial true and may stand anywhere.
      case BuildingType::Tree: break;
      default: allowed = zone == Zone::BuildingGround; break;
    }
    EXPECT_TRUE(allowed) << "kind " << static_cast<int>(item.type) << " at " << item.anchor.x << ", " << item.anchor.y;
  }
}

TEST_F(ShippedLayoutTest, ThePropertyCanGrowToColumn64) {
  FarmAccounts accounts;
  // The loop relies on each successful extension raising x1. A refused one ends the test through
  // the assertion below.
  while (world.Rect(Zone::Property).x1 < 64) {
    const ZoneRect before = world.Rect(Zone::Property);
    // The column just past the present edge is checked before the extension, while it still shows
    // what lay there.
    for (int32_t y = before.y0; y <= before.y1; ++y) {
      ASSERT_EQ(world.ZoneAt({before.x1 + 1, y}), Zone::None)
          << "the fence would cross another zone at " << before.x1 + 1 << ", " << y;
    }
    ASSERT_TRUE(world.ExtendProperty(accounts));
  }
}

}  // namespace
