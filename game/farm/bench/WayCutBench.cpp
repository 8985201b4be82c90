// What the placement preview's way test costs each step on the shipped farm:
// on open pasture, where the flood stops at once; in one of the stall's
// doors, where the way round leads out through the nursery's; and in the
// milking parlour's only door, where the flood fills the parlour before it
// knows the way is cut.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/accounts/FarmAccounts.h"
#include "game/engine/PackFile.h"
#include "game/farm/WayCut.h"
#include "game/farm/World.h"
#include "game/farm/bench/FullFarm.h"
#include "tests/kit/DisplayFixture.h"

namespace {

struct ShippedFarm {
  FarmAccounts accounts;

  ShippedFarm() {
    std::filesystem::current_path(NUVO_GAME_FOLDER);
    StartDisplay(24);
    SetGamePack(nullptr);
    benchfarm::LoadShippedLayout(accounts);
  }
  ~ShippedFarm() { world.ReleaseItems(); }
};

void BM_WayCut(benchmark::State& state, CellPos cell) {
  static ShippedFarm farm;
  bool cut = false;
  for (auto _ : state) {
    cut = FootprintCutsAWay(world, cell, 1, 1);
    benchmark::DoNotOptimize(cut);
  }
  state.SetLabel(cut ? "cut" : "open");
}

BENCHMARK_CAPTURE(BM_WayCut, open_pasture, CellPos{36, 6});
BENCHMARK_CAPTURE(BM_WayCut, stall_door, CellPos{30, 12});
BENCHMARK_CAPTURE(BM_WayCut, parlour_door, CellPos{28, 4});

}  // namespace
