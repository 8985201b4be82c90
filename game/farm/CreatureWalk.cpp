// Walking on the farm map: planning a walk with the path finder, following
// it one simulation step at a time and stopping short of blocked cells.

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/farm/Creature.h"
#include "game/farm/StraightWalk.h"
#include "game/farm/World.h"
#include "game/farm/pathfind/PathFind.h"

namespace {

// The most tries one walk is planned with. Any two cells of the map lie
// within 142 cells of each other, so only a point asked for far off the map
// needs more, and such a point is no place to walk to.
constexpr float kMaxRetreatCells = 300.0f;

// What a walk may cover beyond its route's length before it gives up: the
// route is walked exactly, so this only absorbs the rounding of float steps.
// A walk of route length L at step length s therefore ends, arrived or given
// up, within ceil((L + kWalkSlack) / s) steps plus one per leg (the step that
// ends a leg may be shorter than s).
constexpr float kWalkSlack = kWorldUnitsPerCell;

bool IsFinite(float a, float b, float c, float d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// The point's place inside cell c, in world units from the cell's centre,
// held to the cell.
CellOffset OffsetIn(CellPos c, float px, float py) {
  const WorldPoint origin = CellToWorld(c);
  const float half = kWorldUnitsPerCell / 2.0f;
  return CellOffset{static_cast<int32_t>(std::clamp(px - origin.x, -half, half)),
                    static_cast<int32_t>(std::clamp(py - origin.y, -half, half))};
}

// The points the walk still goes through: where the creature stands, the
// waypoint, the queued cells (the last one is the target's, whose own point
// is walked to instead) and the target.
std::vector<WorldPoint> RoutePoints(const Creature& c) {
  std::vector<WorldPoint> points{{c.x, c.y}, {c.waypointX, c.waypointY}};
  for (size_t k = 0; k + 1 < c.path.size(); ++k) points.push_back(CellToWorld(FromPathGrid(c.path[k])));
  points.push_back({c.targetX, c.targetY});
  return points;
}

}  // namespace

void Creature::MoveTo(float px, float py) {
  gaveUp = false;
  if (!IsFinite(x, y, px, py)) {
    GiveUp();
    return;
  }
  const float a0 = std::atan2(py - y, px - x);
  const float backX = kWorldUnitsPerCell * std::cos(a0);
  const float backY = kWorldUnitsPerCell * std::sin(a0);
  // The point steps back one cell per try and stops once it has come back
  // to the creature: a creature boxed in never finds a walk, and the point
  // must not walk on past it for ever.
  const float distance = std::min(std::hypot(px - x, py - y) / kWorldUnitsPerCell, kMaxRetreatCells);
  for (int32_t back = 0; static_cast<float>(back) <= distance; ++back) {
    if (PlanTo(px, py, WorldToCell(WorldPoint{px, py}))) return;
    px -= backX;
    py -= backY;
  }
  GiveUp();
}

bool Creature::PlanTo(float px, float py, CellPos target) {
  const PathPoint goal = ToPathGrid(target);
  const int8_t mark = pathGrid.Get(goal.x, goal.y);
  pathGrid.SetForOneSearch(goal.x, goal.y, 0);
  Path route;
  const bool ok = FindPath(pathFinder, route, ToPathGrid(Cell()), goal);
  Path smoothed = route;
  if (ok) pathSmoother.Smooth(smoothed, OffsetIn(Cell(), x, y), OffsetIn(target, px, py));
  pathGrid.SetForOneSearch(goal.x, goal.y, mark);
  if (!ok) return false;
  FollowPath(px, py, target, smoothed);
  // The smoother samples its lines and sees the cells half a unit off where
  // the map has them, so a smoothed line may clip the corner of a wall; the
  // route as found, pulled straight with the map's own cells, never does.
  if (!RouteIsClear()) {
    Path pulled = PullStraight(route, WorldPoint{x, y}, WorldPoint{px, py}, target);
    FollowPath(px, py, target, pulled);
  }
  return true;
}

void Creature::FollowPath(float px, float py, CellPos target, Path& found) {
  if (found.size() < 2) return;
  targetCellX = target.x;
  targetCellY = target.y;
  targetX = px;
  targetY = py;
  if (found.size() == 2) {
    path.clear();
    waypointX = px;
    waypointY = py;
  } else {
    found.pop_front();  // the cell the creature stands on
    const WorldPoint next = CellToWorld(FromPathGrid(found.front()));
    found.pop_front();
    path = std::move(found);
    waypointX = next.x;
    waypointY = next.y;
  }
  FaceTowards(waypointX, waypointY);
  AllowForRoute();
}

void Creature::AllowForRoute() { allowance = RouteLength() + kWalkSlack; }

bool Creature::RouteIsClear() const {
  // A blocked target is walked toward until the step that would enter it.
  const CellPos target{targetCellX, targetCellY};
  const std::vector<WorldPoint> points = RoutePoints(*this);
  for (size_t k = 1; k < points.size(); ++k) {
    if (!StraightWalkIsClear(points[k - 1], points[k], target)) return false;
  }
  return true;
}

float Creature::RouteLength() const {
  const std::vector<WorldPoint> points = RoutePoints(*this);
  float length = 0.0f;
  for (size_t k = 1; k < points.size(); ++k) {
    length += std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y);
  }
  return length;
}

CellPos Creature::Step(int32_t speedFactor) {
  if (world.mapChanged && !AtTarget()) MoveTo(targetX, targetY);
  const float s = speed * static_cast<float>(speedFactor);
  if (!Advance(s)) {
    // The plan keeps off blocked cells, so the map has changed unnoticed
    // since it was made: plan again, once.
    MoveTo(targetX, targetY);
    if (!Advance(s)) GiveUp();
  }
  UpdateCell();
  return Cell();
}

bool Creature::Advance(float s) {
  // Aimed at the waypoint afresh every step: along a heading kept from the
  // last waypoint, rounding far out on the map can swallow a step's tiny
  // sideways part every time, and the walker passes beside the waypoint
  // for ever.
  const float dx = waypointX - x;
  const float dy = waypointY - y;
  const float d = std::hypot(dx, dy);
  const bool reaches = d <= s;
  const WorldPoint next = reaches ? WorldPoint{waypointX, waypointY} : WorldPoint{x + s * dx / d, y + s * dy / d};
  const CellPos cell = WorldToCell(next);
  if (IsBlocked(cell) && cell == CellPos{targetCellX, targetCellY}) {
    StopShort();
    return true;
  }
  if (IsBlocked(cell) && !IsBlocked(Cell())) return false;
  x = next.x;
  y = next.y;
  allowance -= reaches ? d : s;
  if (reaches && !AtTarget()) NextWaypoint();
  if (!AtTarget() && allowance < 0.0f) GiveUp();
  return true;
}

void Creature::NextWaypoint() {
  if (path.size() <= 1) {
    path.clear();
    waypointX = targetX;
    waypointY = targetY;
  } else {
    const WorldPoint next = CellToWorld(FromPathGrid(path.front()));
    path.pop_front();
    waypointX = next.x;
    waypointY = next.y;
  }
  FaceTowards(waypointX, waypointY);
}

void Creature::StopShort() {
  x = targetX = waypointX = lastFreeX;
  y = targetY = waypointY = lastFreeY;
  path.clear();
  UpdateCell();
  targetCellX = cellX;
  targetCellY = cellY;
}

void Creature::GiveUp() {
  targetX = waypointX = x;
  targetY = waypointY = y;
  path.clear();
  UpdateCell();
  targetCellX = cellX;
  targetCellY = cellY;
  gaveUp = true;
}

void Creature::UpdateCell() {
  const CellPos c = WorldToCell(WorldPoint{x, y});
  cellX = c.x;
  cellY = c.y;
  if (!IsBlocked(c)) {
    lastFreeX = x;
    lastFreeY = y;
  }
}

bool Creature::IsBlocked(CellPos c) { return world.CellAt(c).blocked != 0; }

bool Creature::NextToItem() const {
  const WorldItem* item = world.Item(targetItem);
  if (!item) return false;
  // The footprint runs from the anchor toward +x and -y.
  return cellX >= item->x - 1 && cellX <= item->x + item->footprintWidth && cellY >= item->y - item->footprintHeight &&
         cellY <= item->y + 1;
}
