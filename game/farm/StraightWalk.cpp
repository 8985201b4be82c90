// Straight walks tested against the blocked cells they pass, column by
// column of cells, and routes pulled straight with that test.

#include "game/farm/StraightWalk.h"

#include <algorithm>
#include <cmath>

#include "game/farm/World.h"

namespace {

constexpr float kCell = kWorldUnitsPerCell;
// Every point WorldToCell puts in a cell of the grid lies within 16.5 world
// units of the cell's world point along each axis (the cells sit half a unit
// off centre and cell 0 of y is a unit narrower; only cell 0 of x reaches
// further, off the grid's left edge). Half a unit more covers the rounding of
// a walker's float steps, which follow the segment only that closely.
constexpr float kReach = 16.5f + 0.5f;
// Far beyond the map: a segment reaching there is no walk of the grid.
constexpr float kFarOff = 1.0e5f;

struct CellSpan {
  int32_t first;
  int32_t last;
};

// The cells along one axis whose widened extent meets [lo, hi].
CellSpan CellsMeeting(float lo, float hi) {
  return {static_cast<int32_t>(std::ceil((lo - kReach) / kCell)),
          static_cast<int32_t>(std::floor((hi + kReach) / kCell))};
}

// The segment's y where it crosses x (a and b differ in x).
float YAt(WorldPoint a, WorldPoint b, float x) { return a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x)); }

}  // namespace

bool StraightWalkIsClear(WorldPoint a, WorldPoint b, CellPos allowed) {
  for (const float v : {a.x, a.y, b.x, b.y}) {
    if (!(std::fabs(v) < kFarOff)) return false;
  }
  const float left = std::min(a.x, b.x);
  const float right = std::max(a.x, b.x);
  const CellSpan columns = CellsMeeting(left, right);
  for (int32_t cx = columns.first; cx <= columns.last; ++cx) {
    // The piece of the segment inside this column's widened extent, and the
    // rows it meets there: a straight piece meets a cell's box exactly when
    // its y range meets the box's.
    const float from = std::max(left, static_cast<float>(cx) * kCell - kReach);
    const float to = std::min(right, static_cast<float>(cx) * kCell + kReach);
    const float y0 = a.x == b.x ? a.y : YAt(a, b, from);
    const float y1 = a.x == b.x ? b.y : YAt(a, b, to);
    const CellSpan rows = CellsMeeting(std::min(y0, y1), std::max(y0, y1));
    for (int32_t cy = rows.first; cy <= rows.last; ++cy) {
      const CellPos c{cx, cy};
      if (c != allowed && world.CellAt(c).blocked) return false;
    }
  }
  return true;
}

Path PullStraight(const Path& route, WorldPoint from, WorldPoint to, CellPos allowed) {
  if (route.size() < 3) return route;
  const auto pointOf = [&](size_t k) { return k + 1 == route.size() ? to : CellToWorld(FromPathGrid(route[k])); };
  Path kept{route.front()};
  WorldPoint anchor = from;
  for (size_t k = 2; k < route.size(); ++k) {
    if (!StraightWalkIsClear(anchor, pointOf(k), allowed)) {
      kept.push_back(route[k - 1]);
      anchor = pointOf(k - 1);
    }
  }
  kept.push_back(route.back());
  return kept;
}
