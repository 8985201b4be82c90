#include "game/farm/pathfind/PathFind.h"

namespace {

constexpr int32_t kWorldUnitsPerCell = 32;
constexpr int32_t kSamplesPerCell = 16;

}  // namespace

// Defined together, in this order, so the grid exists before the two that
// keep a reference to it.
ObstacleGrid pathGrid;
AStarFinder pathFinder(pathGrid);
PathSmoother pathSmoother(pathGrid, kWorldUnitsPerCell, kSamplesPerCell);

void ResetPathFind() {
  pathGrid.Reset();
  pathFinder.Reset();
}
