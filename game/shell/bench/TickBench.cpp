// The whole simulation step of a match, Game::Tick, on a full farm at top
// speed: 60 cows, ten farmers at work, 256 items and the milk vehicle on the
// shipped layout, started as a match starts. 20000 steps at 20 clock seconds
// each cross several nights, so the end of the day is among them. Reports
// the median and the slowest step as a percentage of the 16.67 ms a step may
// take, and how many assets the steps opened.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Asset.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/farm/World.h"
#include "game/farm/bench/FullFarm.h"
#include "game/farm/bench/StepTiming.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "tests/kit/DisplayFixture.h"

namespace {

// The pointer rests in the middle of the map, where it scrolls nothing.
constexpr int32_t kPointerX = 300;
constexpr int32_t kPointerY = 280;

// A match on the generated game folder's loose files, filled up.
struct FullMatch {
  FullMatch() {
    std::filesystem::current_path(NUVO_GAME_FOLDER);
    ResetGameState();
    StartDisplay(24);
    SetGamePack(nullptr);
    GameParams::Load();
    TextTable::Load();
    Seed(1, 1, 3, 4, 5);
    started = game.StartMatch();
    Farm farm = game.FarmView();
    benchfarm::FillHerd(farm);
    benchfarm::FillFarm(farm);
    calendar.speed = Calendar::kMatchTopSpeed;
    game.RefreshSpeedText();
    shell.mouse.x = kPointerX;
    shell.mouse.y = kPointerY;
  }
  ~FullMatch() { ResetGameState(); }
  bool started = false;
};

void BM_FullMatchTick(benchmark::State& state) {
  FullMatch match;
  if (!match.started) {
    state.SkipWithError("the match did not start: build the target game_folder_loose first");
    return;
  }
  state.counters["cows"] = game.cowCount;
  state.counters["farmers"] = game.farmerCount;
  state.counters["items"] = world.ItemCount();
  std::vector<double> times;
  const uint64_t opened = AssetOpenCount();
  for (auto _ : state) TimeStep(state, times, [] { game.Tick(); });
  state.counters["days"] = game.daysPlayed;
  // Files read by the steps: none, or a step waited on the disk.
  state.counters["assets_opened"] = static_cast<double>(AssetOpenCount() - opened);
  ReportShares(state, times);
}
BENCHMARK(BM_FullMatchTick)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
