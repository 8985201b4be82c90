#pragma once

// Replays played back headless, and scenarios recorded as replays.

#include <filesystem>
#include <ostream>
#include <vector>

#include "tools/nuvoplay/Player.h"
#include "tools/nuvoplay/Scenario.h"

// Plays the replay in file back from its start to its last record, comparing
// every checkpoint. Prints the match's summary line and then one line of
// JSON: {"replay":"complete"|"cut","ticks":N,"volumeSerial":V,"scaledScore":S}
// when the match followed the replay to its end ("cut": the file ends
// without its end record), or {"replay":"differs","step":N} at the first
// step where it did not. 0 when it followed, 1 when it differed, 2 when the
// file is not a replay.
int PlayReplay(PlayOptions options, const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// Plays the scenario and records its match into file. Steps that set up the
// match behind the player's back (a cow, cash, a date, manure, an illness,
// a promotion, a speed) have no place in a replay: such a scenario is
// refused, 2, with the line of the first. Else as PlayScenario.
int RecordScenario(PlayOptions options, const std::vector<ScenarioStep>& steps, const std::filesystem::path& file,
                   std::ostream& out, std::ostream& err);
