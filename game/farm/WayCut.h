#pragma once

// Whether an item standing on a footprint would cut the farm's free ground
// in two: shut a room's only door, fill a one-cell passage, or wall in a
// corner, so that animals and farmers on one side could no longer reach the
// other.

#include <cstdint>

#include "game/farm/WorldCoords.h"

class World;

// True when the free cells beside the footprint (x + i, y - j), i < w,
// j < h, are no longer joined to each other through free ground (cells
// joined by their four sides) once the footprint is blocked. The search
// stops as soon as every one of them is reached, so open ground costs a
// few dozen cells; only a real cut explores the whole side it shuts in.
bool FootprintCutsAWay(const World& world, CellPos anchor, int32_t w, int32_t h);
