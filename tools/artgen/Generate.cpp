/*
 * Runs the table of asset generators on a group of threads that share one sink. The workers draw
 * table positions from a common atomic counter, so a free thread takes the next entry and each
 * generator runs once per call. The calling thread works too, then returns after joining the
 * others.
 */
#include "tools/artgen/Generate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/artgen/Generators.h"
#include "tools/artgen/sprites/Sprites.h"
#include "tools/artgen/sounds/SoundFamilies.h"

namespace artgen {

namespace {

// The slowest first, so that the threads finish together.
constexpr GeneratorEntry kGenerators[] = {
    {"sprites", GenerateSprites},
    {"buttons", GenerateButtons},
    {"front end", GenerateFrontEnd},
    {"moos", AddMoos},
    {"vehicle sounds", AddVehicleSounds},
    {"farm sounds", AddFarmSounds},
    {"front-end sounds", AddFrontEndSounds},
    {"screens", GenerateScreens},
    {"extras", GenerateExtras},
    {"terrain", GenerateTerrain},
    {"pointers", GeneratePointers},
};

}  // namespace

std::span<const GeneratorEntry> AllGenerators() { return kGenerators; }

void RunGenerators(AssetSink& sink, int threads, std::ostream* timings) {
  std::atomic<size_t> next{0};
  std::mutex logMutex;
  auto worker = [&] {
    for (size_t i = next++; i < std::size(kGenerators); i = next++) {
      const auto start = std::chrono::steady_clock::now();
      kGenerators[i].run(sink);
      if (!timings) continue;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      // Held for the whole line, so that the timings of two threads do not mix.
      std::lock_guard lock(logMutex);
      *timings << "  " << kGenerators[i].name << ": " << ms.count() << " ms\n";
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the caller is itself a worker: 4 means 3 threads started here, 0 or less
  // none.
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace artgen
