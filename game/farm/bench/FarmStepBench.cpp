// The creatures' share of a simulation step at top speed on the shipped farm:
// 60 cows alone, stepped as the game steps them; the worst moment, when a
// change of the map makes every walking cow plan its way again in the same
// step; and a full farm of 60 cows, 10 farmers at work, 256 items and the
// milk vehicle. Each reports the median and the slowest step as a
// percentage of the 16.67 ms a step may take.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Herd.h"
#include "game/farm/MilkSale.h"
#include "game/farm/Vehicle.h"
#include "game/farm/PastureCell.h"
#include "game/farm/Stall.h"
#include "game/farm/World.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr double kStepNanoseconds = 16.666666e6;
constexpr int32_t kHerd = 60;
// A third of the herd starts in the stall, the rest on the pasture.
constexpr int32_t kStalled = kHerd / 3;
// A full farm's registry.
constexpr int32_t kFullRegistry = 256;

struct HerdFarm {
  FarmAccounts accounts;
  EntityTables tables;
  Farm farm{accounts, tables, false, 0};

  HerdFarm() {
    std::filesystem::current_path(NUVO_GAME_FOLDER);
    StartDisplay(24);
    SetGamePack(nullptr);
    GameParams::Load();
    FarmLayoutBuilder builder(accounts);
    world.ResetWorld();
    world.LoadLayout(builder);
    Seed(1, 1, 3, 4, 5);
    calendar.hours = 9;
    calendar.speed = 20;
    for (int32_t i = 0; i < kHerd; ++i) {
      const WorldPoint at = CellToWorld(i < kStalled ? StallCell(i) : RandomPastureCell(true));
      AddCow(farm, 1 + i % 3, 30, i % 9, false, -1, at.x, at.y);
    }
  }
  ~HerdFarm() {
    tables.herd.Clear(accounts.cowCount);
    tables.farmers.Clear(accounts.farmerCount);
    tables.vehicle.reset();
    world.ReleaseItems();
  }

  static CellPos StallCell(int32_t i) {
    const ZoneRect& stall = world.Rect(Zone::Stall);
    return CellPos{stall.x0 + 1 + i % (stall.x1 - stall.x0 - 1), stall.y0 + 2 + i / (stall.x1 - stall.x0 - 1)};
  }

  // One simulation step of the creatures, as the game takes it.
  void Tick() {
    calendar.Advance();
    CollectMilk(farm);
    for (int32_t i = static_cast<int32_t>(accounts.cowCount); i-- > 0;) farm.CowAt(i)->Update(farm);
    for (int32_t i = static_cast<int32_t>(accounts.farmerCount); i-- > 0;) farm.FarmerAt(i)->Update(farm);
    if (tables.vehicle) tables.vehicle->Update(farm);
    world.mapChanged = 0;
  }

  // Fills the farm: stores on the building ground, troughs and beds in the
  // stall and the nursery, machines and freezers in the parlour, drinking
  // troughs and trees on the pasture, trees wherever else they fit, until the registry holds 256 items; then ten
  // farmers, nine of them in the seven jobs, and the vehicle.
  void FillFarm() {
    accounts.cash = 1e9f;
    const ZoneRect& ground = world.Rect(Zone::BuildingGround);
    for (const BuildingType store : {BuildingType::HayBarn, BuildingType::StrawStack, BuildingType::FertilizerDepot}) {
      PlaceFirstFit(store, ground);
    }
    for (int32_t i = 0; i < 3; ++i) AddDirector(accounts);
    accounts.managedFarmers = 9;
    const std::pair<Zone, BuildingType> kinds[] = {
        {Zone::Stall, BuildingType::FodderTrough},   {Zone::Stall, BuildingType::Bed},
        {Zone::Nursery, BuildingType::Bed},           {Zone::Parlour, BuildingType::MilkingMachine},
        {Zone::Parlour, BuildingType::Freezer},       {Zone::Property, BuildingType::DrinkingTrough},
        {Zone::Property, BuildingType::Tree},         {Zone::BuildingGround, BuildingType::Tree},
        {Zone::Offices, BuildingType::Tree},          {Zone::Road, BuildingType::Tree},
    };
    for (int32_t round = 0; world.ItemCount() < kFullRegistry && round < kFullRegistry; ++round) {
      for (const auto& [zone, type] : kinds) {
        if (world.ItemCount() < kFullRegistry) PlaceFirstFit(type, world.Rect(zone));
      }
    }
    const WorldPoint start = CellToWorld(StallCell(0));
    for (int32_t i = 0; i < 10; ++i) {
      Farmer* farmer = AddFarmer(farm, start.x, start.y);
      if (farmer && i > 0) farmer->job = farmer->assignedJob = 2 + (i - 1) % 7;
    }
    tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, -26.5f, -105.0f));
  }

  // The first cell of the rectangle where the item may stand, on every other
  // column and every other row, or for trees two rows of three, so that
  // walkers find their way between the items.
  void PlaceFirstFit(BuildingType type, const ZoneRect& r) {
    const auto probe = Building::Make(type, CellPos{0, 0});
    const bool store = probe->footprintWidth > 1 || probe->footprintHeight > 1;
    const bool tree = type == BuildingType::Tree;
    for (int32_t y = r.y0 + 1; y < r.y1; ++y) {
      if ((y - r.y0) % (tree ? 3 : 2) == 0) continue;
      for (int32_t x = r.x0 + 1; x < r.x1; x += 2) {
        const CellPos c{x, y};
        const bool fits = store ? world.CanPlace(c, probe->footprintWidth, probe->footprintHeight)
                                : world.IsFreeGround(c);
        if (fits && BuyBuilding(type, c, accounts)) return;
      }
    }
  }
};

void ReportShares(benchmark::State& state, std::vector<double>& stepNanoseconds) {
  if (stepNanoseconds.empty()) return;
  std::sort(stepNanoseconds.begin(), stepNanoseconds.end());
  state.counters["median_%"] = 100.0 * stepNanoseconds[stepNanoseconds.size() / 2] / kStepNanoseconds;
  state.counters["worst_%"] = 100.0 * stepNanoseconds.back() / kStepNanoseconds;
}

// Times one step by the steady clock, as the benchmark's own time too.
template <class Step>
void TimeStep(benchmark::State& state, std::vector<double>& times, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  times.push_back(took);
  state.SetIterationTime(took * 1e-9);
}

void BM_FullFarmStep(benchmark::State& state) {
  HerdFarm full;
  full.FillFarm();
  state.counters["items"] = world.ItemCount();
  state.counters["farmers"] = full.accounts.farmerCount;
  std::vector<double> times;
  for (auto _ : state) TimeStep(state, times, [&] { full.Tick(); });
  ReportShares(state, times);
}
BENCHMARK(BM_FullFarmStep)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_HerdStep(benchmark::State& state) {
  HerdFarm herd;
  std::vector<double> times;
  for (auto _ : state) TimeStep(state, times, [&] { herd.Tick(); });
  ReportShares(state, times);
}
BENCHMARK(BM_HerdStep)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Every cow walks to the far side of the farm (pasture cows into the stall,
// stalled cows out to pasture) and the map changes before each step.
void BM_HerdReplansAtOnce(benchmark::State& state) {
  HerdFarm herd;
  const auto sendAway = [&] {
    for (int32_t i = 0; i < kHerd; ++i) {
      Cow* cow = herd.farm.CowAt(i);
      const WorldPoint far = CellToWorld(i < kStalled ? RandomPastureCell(true) : HerdFarm::StallCell(i));
      cow->ReleaseTarget();
      cow->activity = Cow::kToPutDownPlace;
      cow->MoveTo(far.x, far.y);
    }
  };
  sendAway();
  std::vector<double> times;
  for (auto _ : state) {
    world.mapChanged = 1;
    TimeStep(state, times, [&] { herd.Tick(); });
    // Cows that arrived decide what to do next; send them away again.
    state.PauseTiming();
    sendAway();
    state.ResumeTiming();
  }
  ReportShares(state, times);
}
BENCHMARK(BM_HerdReplansAtOnce)->Iterations(300)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
