#pragma once

// A small farm for the activity machine: a pasture with a stall, a nursery,
// a milking parlour and a patch of building ground inside it, troughs, beds
// and machines placed as bought, and a clock that runs the herd step by step
// as the game does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/farm/Building.h"
#include "game/farm/tests/CowFixture.h"

class CowActivityTest : public CowTestBase {
 protected:
  static constexpr ZoneRect kPasture{20, -15, 70, 15};
  static constexpr ZoneRect kStall{25, -10, 31, -4};
  static constexpr ZoneRect kNursery{35, -10, 41, -4};
  static constexpr ZoneRect kParlour{45, -10, 51, -4};
  static constexpr ZoneRect kBuildingGround{25, 6, 35, 12};

  void SetUp() override {
    CowTestBase::SetUp();
    BuildFarm();
  }
  void TearDown() override {
    ClearHerd();
    ResetCalendar();
    CowTestBase::TearDown();
  }

  // For the next case of a table: no cows, farmers or items, a new farm.
  void ResetFarm() {
    ClearHerd();
    accounts = FarmAccounts{};
    ClearWorld();
    BuildFarm();
  }
  void ClearHerd() {
    tables.herd.Clear(accounts.cowCount);
    tables.farmers.Clear(accounts.farmerCount);
  }

  void BuildFarm() {
    Seed(1, 1, 3, 4, 5);  // the grass too comes from the seed
    gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO = 7.0f;
    gameParams.waterPerFood = 3.0f;
    gameParams.MAX_LATTE_SILOS = 100.0f;
    world.ResetWorld();
    world.Rect(Zone::Property) = kPasture;
    world.Rect(Zone::Stall) = kStall;
    world.Rect(Zone::Nursery) = kNursery;
    world.Rect(Zone::Parlour) = kParlour;
    world.Rect(Zone::BuildingGround) = kBuildingGround;
    world.RebuildZones();
    PaintFloor(kStall, TerrainPicture::kCleanFloor, 0.0f);
    PaintFloor(kNursery, TerrainPicture::kCleanFloor, 0.0f);
    PaintFloor(kParlour, TerrainPicture::kParlourFloor, MapCell::kNone);
    PaintFloor(kBuildingGround, TerrainPicture::kBuildingGround, MapCell::kNone);
    ResetCalendar();
    calendar.speed = 20;
    calendar.hours = 10;
    calendar.seconds = 20;  // no full hour at the first step
  }

  // Floors carry no grass; dirt only where it can build up.
  static void PaintFloor(const ZoneRect &r, int32_t picture, float dirt) {
    for (int32_t cx = r.x0; cx <= r.x1; ++cx) {
      for (int32_t cy = r.y0; cy <= r.y1; ++cy) {
        MapCell &cell = *world.MutableCell({cx, cy});
        cell.picture = picture;
        cell.grass = MapCell::kNone;
        cell.dirt = dirt;
      }
    }
  }

  static WorldPoint At(CellPos c) { return CellToWorld(c); }

  // An adult Bruna of the herd standing on the cell; it has already chosen
  // its first activity.
  Cow &AddBruna(CellPos c, uint32_t age = 30, int32_t mother = -1) {
    const WorldPoint p = At(c);
    Cow *cow = AddCow(farm, 1, age, 0, false, mother, p.x, p.y);
    EXPECT_NE(cow, nullptr);
    return *cow;
  }

  Farmer &AddFarmer(CellPos c) {
    const WorldPoint p = At(c);
    tables.farmers.Append(accounts.farmerCount, std::make_unique<Farmer>(p.x, p.y));
    return *farm.FarmerAt(static_cast<int32_t>(accounts.farmerCount) - 1);
  }

  // An item as bought: footprint marked, in the registry; its registry index.
  static int32_t Place(BuildingType type, CellPos at, float food = 10.0f) {
    auto item = std::make_unique<Building>(type, at);
    item->food = food;
    item->straw = 4.0f;
    item->walkThrough = type == BuildingType::Bed ? 1 : 0;
    item->MarkFootprint(true);
    return world.AddItem(std::move(item));
  }

  // The eight cells around c blocked, as a wall put up round it would.
  static void WallRound(CellPos c) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) world.MarkBlocked({c.x + dx, c.y + dy}, 1, 1, true);
      }
    }
  }

  // One simulation step of the herd: the clock, then every cow from the
  // last to the first; the map counts as unchanged afterwards.
  void Tick() {
    calendar.Advance();
    for (int32_t i = static_cast<int32_t>(accounts.cowCount) - 1; i >= 0; --i) farm.CowAt(i)->Update(farm);
    world.mapChanged = 0;
  }

  // Steps until done holds, at most maxSteps; the activities the cow went
  // through, each change once, starting with the one it had.
  std::vector<uint32_t> RunUntil(const Cow &cow, const std::function<bool()> &done, int32_t maxSteps) {
    std::vector<uint32_t> trail = {cow.activity};
    for (int32_t step = 0; step < maxSteps && !done(); ++step) {
      Tick();
      if (cow.activity != trail.back()) trail.push_back(cow.activity);
    }
    EXPECT_TRUE(done()) << "not reached in " << maxSteps << " steps";
    return trail;
  }
  void RunSteps(int32_t steps) {
    for (int32_t i = 0; i < steps; ++i) Tick();
  }
};

// Whether the activities come in this order within the trail.
inline bool InOrder(const std::vector<uint32_t> &trail, const std::vector<uint32_t> &wanted) {
  size_t next = 0;
  for (const uint32_t a : trail) {
    if (next < wanted.size() && a == wanted[next]) ++next;
  }
  return next == wanted.size();
}
