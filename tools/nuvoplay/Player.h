#pragma once

// The headless player: the real game (start-up, front end, match) on the
// headless backend, with a fake clock that jumps over every wait, driven by a
// scenario.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "tools/nuvoplay/Scenario.h"

struct PlayOptions {
  // The game folder the game runs in, or a pack alone (the run then takes
  // place in a scratch folder that holds only it, as "Nuvo.dat").
  std::filesystem::path folder;
  std::optional<std::filesystem::path> pack;
  // Simulation steps per drawn frame while a run goes on: 1 plays as the game
  // does at 60 frames a second; more draws less and runs faster.
  uint32_t framesEvery = 1;
  // The fake clock's value at start; the match's seed comes from it.
  uint32_t startClock = 0;
  // False: the machine has no sound card, so the game opens no sound output.
  bool soundCard = true;
  // Called whenever the loop waits during a match (every framesEvery steps
  // while a run goes on): balance runs act and record there.
  std::function<void()> duringMatch;
  // Called once the game's globals are reset, before it starts: a replay to
  // play back or a file to record into is set there.
  std::function<void()> setUp;
};

// Starts the game, carries out the steps, closes the window as a player
// would and waits for the game to end. Summaries go to out, problems to err.
// 0 when every step was carried out; 1 when start-up failed or a step could
// not be. Every global of the game is reset before and after, so runs in one
// process do not see each other.
int PlayScenario(const PlayOptions& options, const std::vector<ScenarioStep>& steps, std::ostream& out,
                 std::ostream& err);
