#pragma once

// Straight walks over the map's own cells (as WorldToCell draws them, not
// as the path finder's smoother samples them): whether one keeps off every
// blocked cell, and a found route pulled straight with that test.

#include "game/farm/WorldCoords.h"
#include "game/farm/pathfind/Path.h"

// True when no point of the segment from a to b lies in, or within half a
// world unit of, a blocked cell other than `allowed`. Both points lie on the
// path finder's grid.
bool StraightWalkIsClear(WorldPoint a, WorldPoint b, CellPos allowed);

// The route from FindPath (grid cells, from the walker's cell to the
// target's) with every cell dropped that the walk from `from` to `to` can go
// straight past: what remains is walked from `from` through the centres of
// the cells between the ends to `to`. Only legs the test above passes are
// added; the others are a walker's step into a neighbouring cell, which
// never leaves the two cells.
Path PullStraight(const Path& route, WorldPoint from, WorldPoint to, CellPos allowed);
