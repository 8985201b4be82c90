#pragma once

// Whether an item standing on a footprint would cut the farm's free ground
// in two: shut a room's only door, fill a one-cell passage, or wall in a
// corner, so that animals and farmers on one side could no longer reach the
// other.

#include <cstdint>

#include "game/farm/WorldCoords.h"

class World;

// How far from the footprint a way round may go. A detour through another
// room is no way round: with the stall's door filled, its herd queued at the
// nursery's door and pined away, so only the ground close by counts.
constexpr int32_t kWayRoundReach = 2;

// True when the free cells beside the footprint (x + i, y - j), i < w,
// j < h, are no longer joined to each other through free ground (cells
// joined by their four sides, within kWayRoundReach of the footprint) once
// the footprint is blocked. The search stops as soon as every one of them
// is reached, and never leaves that small region, so it is cheap enough for
// the preview of every step.
bool FootprintCutsAWay(const World& map, CellPos anchor, int32_t w, int32_t h);
