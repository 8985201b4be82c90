#pragma once

// Balance runs: a strategy plays the farm for some months at top speed and
// each month's end is written as a line of CSV.

#include <cstdint>
#include <ostream>

#include "tools/nuvoplay/Player.h"
#include "tools/nuvoplay/Strategy.h"

// The CSV header line, without the line end.
extern const char* const kBalanceCsvHeader;

// Plays months game months (fewer when the farm goes bankrupt) with the
// strategy acting once a game hour, and writes the header and one line per
// closed month to csv. The exit status of PlayScenario.
int PlayBalance(PlayOptions options, Strategy& strategy, uint32_t months, std::ostream& csv, std::ostream& err);
