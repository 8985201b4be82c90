#pragma once

// The farm the benchmarks step: the shipped layout with a herd of 60 (a third
// of it in the stall), 256 items in the registry, ten farmers, nine of them
// at work, and the milk vehicle.

#include <cstdint>

#include "game/farm/Farm.h"
#include "game/farm/WorldCoords.h"

namespace benchfarm {

constexpr int32_t kHerd = 60;
// The first cows of the herd start in the stall, the rest on the pasture.
constexpr int32_t kStalled = kHerd / 3;
// A full farm's registry.
constexpr int32_t kFullRegistry = 256;
constexpr uint32_t kFarmers = 10;

// The parameters and the shipped layout of the game folder that is the
// working folder, with its items bought from accounts.
void LoadShippedLayout(FarmAccounts& accounts);

// The i-th place of the stall, row by row.
CellPos StallCell(int32_t i);
// Cows of the three milk breeds, 30 months old and at every stage of
// pregnancy, until the herd counts kHerd.
void FillHerd(Farm& farm);
// Stores on the building ground, troughs and beds in the stall and the
// nursery, machines and freezers in the parlour, drinking troughs and trees
// on the pasture, trees wherever else they fit, until the registry is full;
// then farmers up to ten, all but the first in the seven jobs under three
// directors, and the vehicle if there is none. The farm gets the money for
// all of it.
void FillFarm(Farm& farm);

}  // namespace benchfarm
