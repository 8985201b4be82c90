// Walking on the farm map: planning a walk with the path finder, following
// it one simulation step at a time and stopping short of blocked cells.

#include <algorithm>
#include <cmath>

#include "game/farm/Creature.h"
#include "game/farm/World.h"
#include "game/farm/pathfind/PathFind.h"

namespace {

// The most tries one walk is planned with. Any two cells of the map lie
// within 142 cells of each other, so only a point asked for far off the map
// needs more, and such a point is no place to walk to.
constexpr float kMaxRetreatCells = 300.0f;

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

}  // namespace

void Creature::MoveTo(float px, float py) {
  if (!IsFinite(x, y, px, py)) {
    StandStill();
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
  StandStill();
}

bool Creature::PlanTo(float px, float py, CellPos target) {
  const PathPoint goal = ToPathGrid(target);
  const int8_t mark = pathGrid.Get(goal.x, goal.y);
  pathGrid.SetForOneSearch(goal.x, goal.y, 0);
  Path found;
  const bool ok = FindPath(pathFinder, found, ToPathGrid(Cell()), goal);
  if (ok) pathSmoother.Smooth(found, OffsetIn(Cell(), x, y), OffsetIn(target, px, py));
  pathGrid.SetForOneSearch(goal.x, goal.y, mark);
  if (ok) FollowPath(px, py, target, found);
  return ok;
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
}

CellPos Creature::Step(int32_t speedFactor) {
  if (world.mapChanged) MoveTo(targetX, targetY);
  const float s = speed * static_cast<float>(speedFactor);
  const float candidateX = x + s * std::cos(heading);
  const float candidateY = y + s * std::sin(heading);
  const CellPos candidate = WorldToCell(WorldPoint{candidateX, candidateY});
  if (IsBlocked(candidate) && candidate == CellPos{targetCellX, targetCellY}) {
    StopShort();
  } else {
    const float dx = waypointX - x, dy = waypointY - y;
    const bool reaches = dx * dx + dy * dy <= s * s;
    const float nextX = reaches ? waypointX : candidateX;
    const float nextY = reaches ? waypointY : candidateY;
    // A waypoint inside the blocked target cell, or a step overshooting
    // into one, would leave the creature standing on what it walks to.
    if (IsBlocked(WorldToCell(WorldPoint{nextX, nextY})) && !IsBlocked(Cell())) {
      if (!DetourByCellCentre()) StopShort();
    } else {
      x = nextX;
      y = nextY;
      if (reaches && !AtTarget()) NextWaypoint();
    }
  }
  UpdateCell();
  return Cell();
}

bool Creature::DetourByCellCentre() {
  // The smoothed line runs from the creature's own point, which may lie off
  // its cell's centre, and can graze a blocked corner that the line from the
  // centre clears; the centre is a waypoint of the route the search found.
  const WorldPoint centre = CellToWorld(Cell());
  const bool towardsTarget = WorldToCell(WorldPoint{waypointX, waypointY}) == CellPos{targetCellX, targetCellY};
  if ((x == centre.x && y == centre.y) || (towardsTarget && IsBlocked({targetCellX, targetCellY}))) return false;
  path.push_front(ToPathGrid(WorldToCell(WorldPoint{waypointX, waypointY})));
  waypointX = centre.x;
  waypointY = centre.y;
  FaceTowards(waypointX, waypointY);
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

void Creature::StandStill() {
  targetX = waypointX = x;
  targetY = waypointY = y;
  path.clear();
  UpdateCell();
  targetCellX = cellX;
  targetCellY = cellY;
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
