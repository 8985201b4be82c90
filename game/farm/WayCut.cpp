/*
 * Floods the ground around a planned footprint to learn whether blocking it would part the free
 * cells that touch it. Those cells are the targets, the first is the start, and a target still
 * unreached at the end means a cut. The map is only read, so an item can be tried before it is
 * placed.
 */
#include "game/farm/WayCut.h"

#include <vector>

#include "game/farm/World.h"

namespace {

bool InFootprint(CellPos c, CellPos anchor, int32_t w, int32_t h) {
  return c.x >= anchor.x && c.x < anchor.x + w && c.y <= anchor.y && c.y > anchor.y - h;
}

// The cells that share a side with the footprint.
std::vector<CellPos> CellsBeside(CellPos anchor, int32_t w, int32_t h) {
  std::vector<CellPos> cells;
  // Diagonal neighbours are left out, since a step crosses a side: a 2 x 1 footprint at (10, 5)
  // gives (10, 4), (10, 6), (11, 4), (11, 6), (9, 5) and (12, 5).
  for (int32_t i = 0; i < w; ++i) {
    cells.push_back({anchor.x + i, anchor.y - h});
    cells.push_back({anchor.x + i, anchor.y + 1});
  }
  for (int32_t j = 0; j < h; ++j) {
    cells.push_back({anchor.x - 1, anchor.y - j});
    cells.push_back({anchor.x + w, anchor.y - j});
  }
  return cells;
}

}  // namespace

bool FootprintCutsAWay(const World& map, CellPos anchor, int32_t w, int32_t h) {
  const auto inRegion = [&](CellPos c) {
    return c.x >= anchor.x - kWayRoundReach && c.x < anchor.x + w + kWayRoundReach &&
           c.y <= anchor.y + kWayRoundReach && c.y > anchor.y - h - kWayRoundReach;
  };
  const auto isFree = [&](CellPos c) {
    return IsOnMap(c) && inRegion(c) && !map.CellAt(c).blocked && !InFootprint(c, anchor, w, h);
  };
  std::vector<CellPos> targets;
  for (CellPos c : CellsBeside(anchor, w, h)) {
    if (isFree(c)) targets.push_back(c);
  }
  // With no target at all, targets.front() below would be invalid.
  if (targets.size() < 2) return false;

  // Flood the free ground from the first of them until all are reached.
  std::vector<bool> seen(kCellCount, false);
  const auto mark = [&](CellPos c) {
    const int32_t index = StorageIndex(c);
    if (seen[index]) return false;
    seen[index] = true;
    return true;
  };
  std::vector<CellPos> queue{targets.front()};
  mark(targets.front());
  size_t left = targets.size() - 1;
  const auto isTarget = [&](CellPos c) {
    for (size_t k = 1; k < targets.size(); ++k) {
      if (targets[k] == c) return true;
    }
    return false;
  };
  for (size_t next = 0; next < queue.size() && left > 0; ++next) {
    const CellPos c = queue[next];
    const CellPos sides[] = {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}};
    for (const CellPos n : sides) {
      // isFree has to come first: it turns down cells off the map, whose index of -1 would fall
      // outside seen.
      if (!isFree(n) || !mark(n)) continue;
      if (isTarget(n)) --left;
      queue.push_back(n);
    }
  }
  return left > 0;
}
