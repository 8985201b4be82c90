#pragma once

// The farm's one route planner: the obstacle grid, the finder searching it
// and the smoother straightening its routes, shared by the World and every
// walker.

#include "game/farm/pathfind/AStarFinder.h"
#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/PathSmoother.h"

extern ObstacleGrid pathGrid;
extern AStarFinder pathFinder;
extern PathSmoother pathSmoother;

// Every cell free again and the last search forgotten.
void ResetPathFind();
