/*
 * Fills the global world with a layout, cows, items, farmers and a vehicle, so that simulation
 * steps can be timed under load. LoadShippedLayout has to run first, because the other functions
 * read the zone rectangles it loads. FillHerd and FillFarm then top up to fixed counts, so
 * whatever the farm already has counts towards them. A spot that cannot be found or bought is
 * passed over.
 */
#include "game/farm/bench/FullFarm.h"

#include <utility>

#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Farmer.h"
#include "game/farm/Herd.h"
#include "game/farm/PastureCell.h"
#include "game/farm/Stall.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"

namespace benchfarm {

namespace {

// The first cell of the rectangle where the item may stand. Spaced: on every
// other column and every other row, or for trees two rows of three, so that
// walkers find their way between the items; else on any cell whose item
// leaves the free ground in one piece.
void PlaceFirstFit(FarmAccounts& accounts, BuildingType type, const ZoneRect& r, bool spaced = true) {
  // Made only to read the footprint; it is never added to the world.
  const auto probe = Building::Make(type, CellPos{0, 0});
  const bool store = probe->footprintWidth > 1 || probe->footprintHeight > 1;
  const bool tree = type == BuildingType::Tree;
  for (int32_t y = r.y0 + 1; y < r.y1; ++y) {
    // Counted from y0, trees use rows 1, 2, 4, 5 and so on, other items rows 1, 3, 5.
    if (spaced && (y - r.y0) % (tree ? 3 : 2) == 0) continue;
    for (int32_t x = r.x0 + 1; x < r.x1; x += spaced ? 2 : 1) {
      const CellPos c{x, y};
      const bool fits =
          store ? world.CanPlace(c, probe->footprintWidth, probe->footprintHeight) : world.IsFreeGround(c);
      if (fits && BuyBuilding(type, c, accounts)) return;
    }
  }
}

}  // namespace

void LoadShippedLayout(FarmAccounts& accounts) {
  GameParams::Load();
  FarmLayoutBuilder builder(accounts);
  world.ResetWorld();
  world.LoadLayout(builder);
}

CellPos StallCell(int32_t i) {
  const ZoneRect& stall = world.Rect(Zone::Stall);
  // Wraps at the width between the side walls: with x0 = 10 and x1 = 16 a row holds 5, so place 7
  // is x 13, y0 + 3. The stall must be at least three columns wide, or this divides by zero.
  return CellPos{stall.x0 + 1 + i % (stall.x1 - stall.x0 - 1), stall.y0 + 2 + i / (stall.x1 - stall.x0 - 1)};
}

void FillHerd(Farm& farm) {
  for (int32_t i = static_cast<int32_t>(farm.accounts.cowCount); i < kHerd; ++i) {
    const WorldPoint at = CellToWorld(i < kStalled ? StallCell(i) : RandomPastureCell(true));
    AddCow(farm, 1 + i % 3, 30, i % 9, false, -1, at.x, at.y);
  }
}

void FillFarm(Farm& farm) {
  FarmAccounts& accounts = farm.accounts;
  accounts.cash = 1e9f;
  const ZoneRect& ground = world.Rect(Zone::BuildingGround);
  // Stores go first, before the spaced trees break up the building ground.
  for (const BuildingType store : {BuildingType::HayBarn, BuildingType::StrawStack, BuildingType::FertilizerDepot}) {
    PlaceFirstFit(accounts, store, ground);
  }
  for (int32_t i = 0; i < 3; ++i) AddDirector(accounts);
  accounts.managedFarmers = 9;
  const std::pair<Zone, BuildingType> kinds[] = {
      {Zone::Stall, BuildingType::FodderTrough}, {Zone::Stall, BuildingType::Bed},
      {Zone::Nursery, BuildingType::Bed},        {Zone::Parlour, BuildingType::MilkingMachine},
      {Zone::Parlour, BuildingType::Freezer},    {Zone::Property, BuildingType::DrinkingTrough},
      {Zone::Property, BuildingType::Tree},      {Zone::BuildingGround, BuildingType::Tree},
      {Zone::Offices, BuildingType::Tree},       {Zone::Road, BuildingType::Tree},
  };
  // The limit on rounds ends the loop when nothing more fits.
  for (int32_t round = 0; world.ItemCount() < kFullRegistry && round < kFullRegistry; ++round) {
    for (const auto& [zone, type] : kinds) {
      // Checked per item, since a round can add ten and would overshoot the limit.
      if (world.ItemCount() < kFullRegistry) PlaceFirstFit(accounts, type, world.Rect(zone));
    }
  }
  // The last few go closer together on the pasture.
  for (int32_t left = kFullRegistry - world.ItemCount(); left > 0; --left) {
    PlaceFirstFit(accounts, BuildingType::DrinkingTrough, world.Rect(Zone::Property), false);
  }
  const WorldPoint start = CellToWorld(StallCell(0));
  while (accounts.farmerCount < kFarmers) {
    const int32_t i = static_cast<int32_t>(accounts.farmerCount);
    Farmer* farmer = AddFarmer(farm, start.x, start.y);
    if (!farmer) break;
    // Jobs run from 2 to 8 and wrap: farmer 7 gets 8, farmer 8 gets 2 again.
    if (i > 0) farmer->job = farmer->assignedJob = 2 + (i - 1) % 7;
  }
  if (!farm.tables.vehicle) farm.tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, -26.5f, -105.0f));
}

}  // namespace benchfarm
