// The herd's share of a simulation step: 60 cows on the shipped farm at top
// speed, stepped as the game steps them, and the worst moment, when a change
// of the map makes every walking cow plan its way again in the same step.
// Each reports the median and the slowest step as a percentage of the
// 16.67 ms a step may take.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Herd.h"
#include "game/farm/PastureCell.h"
#include "game/farm/Stall.h"
#include "game/farm/World.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr double kStepNanoseconds = 16.666666e6;
constexpr int32_t kHerd = 60;
// A third of the herd starts in the stall, the rest on the pasture.
constexpr int32_t kStalled = kHerd / 3;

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
  ~HerdFarm() { tables.herd.Clear(accounts.cowCount); }

  static CellPos StallCell(int32_t i) {
    const ZoneRect& stall = world.Rect(Zone::Stall);
    return CellPos{stall.x0 + 1 + i % (stall.x1 - stall.x0 - 1), stall.y0 + 2 + i / (stall.x1 - stall.x0 - 1)};
  }

  // One simulation step of the herd, as the game takes it.
  void Tick() {
    calendar.Advance();
    for (int32_t i = static_cast<int32_t>(accounts.cowCount); i-- > 0;) farm.CowAt(i)->Update(farm);
    world.mapChanged = 0;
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
