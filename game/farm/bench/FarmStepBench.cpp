// The creatures' share of a simulation step at top speed on the shipped farm:
// 60 cows alone, stepped as the game steps them; the worst moment, when a
// change of the map makes every walking cow plan its way again in the same
// step; and a full farm of 60 cows, 10 farmers at work, 256 items and the
// milk vehicle. Each reports the median and the slowest step as a
// percentage of the 16.67 ms a step may take.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"
#include "game/farm/MilkSale.h"
#include "game/farm/Vehicle.h"
#include "game/farm/PastureCell.h"
#include "game/farm/World.h"
#include "game/farm/bench/FullFarm.h"
#include "game/farm/bench/StepTiming.h"
#include "tests/kit/DisplayFixture.h"

namespace {

using benchfarm::kHerd;
using benchfarm::kStalled;

struct HerdFarm {
  FarmAccounts accounts;
  EntityTables tables;
  FarmEvents events;
  Farm farm{accounts, tables, events, false, 0};

  HerdFarm() {
    std::filesystem::current_path(NUVO_GAME_FOLDER);
    StartDisplay(24);
    SetGamePack(nullptr);
    benchfarm::LoadShippedLayout(accounts);
    Seed(1, 1, 3, 4, 5);
    calendar.hours = 9;
    calendar.speed = 20;
    benchfarm::FillHerd(farm);
  }
  ~HerdFarm() {
    tables.herd.Clear(accounts.cowCount);
    tables.farmers.Clear(accounts.farmerCount);
    tables.vehicle.reset();
    world.ReleaseItems();
  }

  // One simulation step of the creatures, as the game takes it.
  void Tick() {
    calendar.Advance();
    CollectMilk(farm);
    for (int32_t i = static_cast<int32_t>(accounts.cowCount); i-- > 0;) farm.CowAt(i)->Update(farm);
    for (int32_t i = static_cast<int32_t>(accounts.farmerCount); i-- > 0;) farm.FarmerAt(i)->Update(farm);
    if (tables.vehicle) tables.vehicle->Update(farm);
    world.mapChanged = 0;
    // The game takes what the farm noted once a step.
    events.Clear();
  }
};

void BM_FullFarmStep(benchmark::State& state) {
  HerdFarm full;
  benchfarm::FillFarm(full.farm);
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
      const WorldPoint far = CellToWorld(i < kStalled ? RandomPastureCell(true) : benchfarm::StallCell(i));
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
