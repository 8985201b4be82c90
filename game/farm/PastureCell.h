#pragma once

// Drawing a random cell of the fenced pasture, where a match puts its first
// herd and its flowers.

#include "game/farm/WorldCoords.h"

// A cell drawn inside the property's rectangle, x then y, until one lies in
// the fenced pasture and, when walkable is asked for, is not blocked. The
// rectangle's first cell inside its edge when none turns up.
CellPos RandomPastureCell(bool walkable);
