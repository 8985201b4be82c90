// Labelling the free regions of the obstacle grid, and the quick test for a
// goal out of reach.

#include "game/farm/pathfind/ConnectedRegions.h"

#include <algorithm>
#include <array>
#include <cstdlib>

bool ConnectedRegions::MayConnect(const ObstacleGrid& grid, PathPoint from, PathPoint to) {
  // A route of at most one step needs no region: start and goal may both be blocked in the labels
  // and still be neighbours.
  if (std::abs(from.x - to.x) + std::abs(from.y - to.y) <= 1) return true;
  if (!labelled || labelledVersion != grid.Version()) Label(grid);
  return ShareRegion(ObstacleGrid::StoredIndex(from.x, from.y), ObstacleGrid::StoredIndex(to.x, to.y));
}

// Floods outward from each free cell that has no label yet, giving regions the numbers 1, 2, 3 and
// so on. A cell is labelled when it is queued, not when it is taken out, so it enters the queue at
// most once and one slot per cell is enough.
void ConnectedRegions::Label(const ObstacleGrid& grid) {
  stride = grid.Stride();
  const int8_t* cells = grid.Cells();
  const size_t count = static_cast<size_t>(grid.Stride()) * grid.Rows();
  labels.assign(count, 0);
  queue.resize(count);
  int32_t next = 0;
  for (size_t seed = 0; seed < count; ++seed) {
    if (cells[seed] > 0 || labels[seed] != 0) continue;
    ++next;
    size_t head = 0, tail = 0;
    queue[tail++] = static_cast<int32_t>(seed);
    labels[seed] = next;
    // The border is blocked, so every neighbour of a free cell is on the grid.
    while (head < tail) {
      const int32_t index = queue[head++];
      for (const int32_t n : {index - 1, index + 1, index - stride, index + stride}) {
        if (cells[n] > 0 || labels[static_cast<size_t>(n)] != 0) continue;
        labels[static_cast<size_t>(n)] = next;
        queue[tail++] = n;
      }
    }
  }
  labelledVersion = grid.Version();
  labelled = true;
}

// The neighbours are looked at too because the start or the goal may be labelled 0, having been
// blocked when the regions were found. Both must be cells inside the border, or the neighbour
// indices could leave the table.
bool ConnectedRegions::ShareRegion(int32_t start, int32_t goal) const {
  const auto around = [this](int32_t index) {
    return std::array<int32_t, 5>{index, index - 1, index + 1, index - stride, index + stride};
  };
  const std::array<int32_t, 5> starts = around(start);
  for (const int32_t g : around(goal)) {
    const int32_t region = labels[static_cast<size_t>(g)];
    // Otherwise two blocked cells would pass for one region.
    if (region == 0) continue;
    if (std::any_of(starts.begin(), starts.end(),
                    [&](int32_t s) { return labels[static_cast<size_t>(s)] == region; })) {
      return true;
    }
  }
  return false;
}
