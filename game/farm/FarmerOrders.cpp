// The farmer's orders: where each one sends him (a store, a trough, a bed, a
// freezer, a dirty floor cell or a cow) and the walks they start.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

// A trough or bed is worth the walk only when it lacks a twentieth more
// than the best one found so far.
constexpr float kWorthFilling = 0.95f;
// The cow must hold more than this to be milked by an order.
constexpr float kLeastUdderToMilk = 1.0f;

// The footprint cell farthest from the anchor.
CellPos FarCorner(const WorldItem &item) {
  return CellPos{item.x + item.footprintWidth - 1, item.y - item.footprintHeight + 1};
}

bool Reachable(CellPos from, const WorldItem &item) { return world.IsReachable(from, item.Anchor()); }

// Where a farmer walks to reach an item: its far corner, unless that cell is
// walled in (by a neighbour, a fence or a wall) so that no walk comes next to
// it; then the first cell of the footprint a walk can come next to. Walking
// toward a walled-in corner would end wherever the path finder gave up,
// beside nothing, and the errand would start again for ever.
WorldPoint ApproachPoint(const WorldItem &item, CellPos from) {
  const CellPos corner = FarCorner(item);
  if (world.IsReachable(from, corner)) return CellToWorld(corner);
  for (int32_t dx = 0; dx < item.footprintWidth; ++dx) {
    for (int32_t dy = 0; dy < item.footprintHeight; ++dy) {
      const CellPos cell{item.x + dx, item.y - dy};
      if (world.IsReachable(from, cell)) return CellToWorld(cell);
    }
  }
  return CellToWorld(corner);
}

// Of the reachable items of list, in list order, the last one whose stock was
// below kWorthFilling times the best before it (starting from full).
WorldItem *LeastStocked(const ItemList &list, CellPos from, float full, float WorldItem::*stock) {
  WorldItem *chosen = nullptr;
  float best = full;
  for (WorldItem *item : list) {
    if (item->*stock < kWorthFilling * best && Reachable(from, *item)) {
      chosen = item;
      best = item->*stock;
    }
  }
  return chosen;
}

// Why no item of the list was chosen: none lacks enough to be worth the
// walk, or those that do lie out of his reach.
OrderRefusal NoneToFill(const ItemList &list, float full, float WorldItem::*stock, OrderRefusal whenFull) {
  const bool lacking =
      std::any_of(list.begin(), list.end(), [&](const WorldItem *item) { return item->*stock < kWorthFilling * full; });
  return lacking ? OrderRefusal::kOutOfReach : whenFull;
}

int64_t CellDistance(CellPos a, CellPos b) {
  const int64_t dx = int64_t{a.x} - b.x;
  const int64_t dy = int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void Farmer::WalkTo(float px, float py) {
  targetItem = -1;
  cowToFetch = -1;
  cowToMilk = -1;
  // A walk that stays inside his own cell plans nothing: he is there.
  targetX = x;
  targetY = y;
  MoveTo(px, py);
  phase = kWalking;
}

void Farmer::WalkToItem(const WorldItem &item) {
  const WorldPoint point = ApproachPoint(item, Cell());
  WalkTo(point.x, point.y);
  targetItem = item.index;
}

Farmer::WalkTarget Farmer::TargetAt(const Farm &farm, int32_t sx, int32_t sy, WorldPoint point) {
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    if (cow->CanBeMilked() && cow->HitTest(sx, sy)) return WalkTarget{cow->listIndex, -1, point};
  }
  for (int32_t i = world.ItemCount() - 1; i >= 0; --i) {
    if (AsBuilding(world.Item(i))->HitTest(sx, sy)) return WalkTarget{-1, i, point};
  }
  return WalkTarget{-1, -1, point};
}

void Farmer::WalkToward(Farm &farm, const WalkTarget &target) {
  ReleaseMilkedCow(farm);
  // The target was picked a step earlier: what has gone since is a walk to
  // the point.
  const Cow *cow = farm.CowAt(target.cowToMilk);
  if (cow && cow->CanBeMilked()) {
    ReleaseLedCow(farm);
    WalkTo(cow->x, cow->y);
    cowToMilk = cow->listIndex;
    return;
  }
  if (target.item >= 0 && target.item < world.ItemCount()) {
    WalkToItem(*world.Item(target.item));
    return;
  }
  WalkTo(target.point.x, target.point.y);
}

OrderOutcome Farmer::GetFood() {
  const WorldItem *barn = world.items.hayBarn;
  if (!barn) return OrderRefusal::kNoHayBarn;
  if (barn->food <= 0.0f) return OrderRefusal::kHayBarnEmpty;
  WalkToItem(*barn);
  return {};
}

OrderOutcome Farmer::WalkToLeastStocked(const ItemList &list, float full, float WorldItem::*stock,
                                        OrderRefusal whenFull) {
  const WorldItem *item = LeastStocked(list, Cell(), full, stock);
  if (!item) return NoneToFill(list, full, stock, whenFull);
  WalkToItem(*item);
  return {};
}

OrderOutcome Farmer::DropFood() {
  return WalkToLeastStocked(world.items.fodderTroughs, gameParams.MAX_CIBO_MANGIATOIA, &WorldItem::food,
                            OrderRefusal::kTroughsFull);
}

OrderOutcome Farmer::GetStraw() {
  const WorldItem *stack = world.items.strawStack;
  if (!stack) return OrderRefusal::kNoStrawStack;
  WalkToItem(*stack);
  return {};
}

OrderOutcome Farmer::DropStraw() {
  return WalkToLeastStocked(world.items.beds, gameParams.MAX_PAGLIA_GIACIGLIO, &WorldItem::straw,
                            OrderRefusal::kBedsFull);
}

OrderOutcome Farmer::GetMilk(Farm &farm) {
  const Cow *chosen = nullptr;
  float largest = kLeastUdderToMilk;
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    if (cow->udder <= largest || !cow->CanBeMilked()) continue;
    const bool taken = std::any_of(farm.Farmers().begin(), farm.Farmers().end(), [&](const OwnedEntity<Farmer> &f) {
      return f.get() != this && f->cowToMilk == cow->listIndex;
    });
    if (taken || !world.IsReachable(Cell(), cow->Cell())) continue;
    chosen = cow.get();
    largest = cow->udder;
  }
  if (!chosen) return OrderRefusal::kNothingToMilk;
  WalkTo(chosen->x, chosen->y);
  cowToMilk = chosen->listIndex;
  return {};
}

OrderOutcome Farmer::DropMilk(Farm &farm) {
  ReleaseMilkedCow(farm);
  const WorldItem *chosen = nullptr;
  for (const WorldItem *freezer : world.items.freezers) {
    const float least = chosen ? chosen->milk : gameParams.MAX_LATTE_FREEZER;
    if (freezer->milk < least && Reachable(Cell(), *freezer)) chosen = freezer;
  }
  if (!chosen) {
    const ItemList &freezers = world.items.freezers;
    const bool room = std::any_of(freezers.begin(), freezers.end(),
                                  [](const WorldItem *f) { return f->milk < gameParams.MAX_LATTE_FREEZER; });
    return room ? OrderRefusal::kOutOfReach : OrderRefusal::kFreezersFull;
  }
  WalkToItem(*chosen);
  return {};
}

OrderOutcome Farmer::Clean(const Farm &farm) {
  const Building *depot = AsBuilding(world.items.depot);
  if (!depot) return OrderRefusal::kNoDepot;
  if (depot->manure >= depot->manureCapacity) return OrderRefusal::kDepotFull;
  const ZoneRect &stall = world.Rect(Zone::Stall);
  const ZoneRect &nursery = world.Rect(Zone::Nursery);
  const auto claimed = [&](CellPos c) {
    return std::any_of(farm.Farmers().begin(), farm.Farmers().end(), [&](const OwnedEntity<Farmer> &f) {
      return f.get() != this && (f->phase == kWalking || f->phase == kCleaning) &&
             CellPos{f->targetCellX, f->targetCellY} == c;
    });
  };
  bool found = false;
  CellPos best{};
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  // The stall and the nursery lie side by side: one sweep covers both floors.
  for (int32_t cx = stall.x0 + 1; cx <= nursery.x1 - 1; ++cx) {
    for (int32_t cy = stall.y0 + 1; cy <= stall.y1 - 1; ++cy) {
      const CellPos c{cx, cy};
      const int64_t distance = CellDistance(Cell(), c);
      if (distance >= bestDistance || world.CellAt(c).dirt <= 0.0f || claimed(c)) continue;
      if (!world.IsReachable(Cell(), c)) continue;
      found = true;
      best = c;
      bestDistance = distance;
    }
  }
  if (!found) return OrderRefusal::kNothingToClean;
  const WorldPoint p = CellToWorld(best);
  WalkTo(p.x, p.y);
  return {};
}

OrderOutcome Farmer::GetCow(Farm &farm, int32_t cowIndex) {
  ReleaseMilkedCow(farm);
  Cow *cow = farm.CowAt(cowIndex);
  if (!cow) return OrderRefusal::kNoCowThere;
  // Woken to be taken away, it sulks.
  if (cow->activity == Cow::kLying) {
    cow->mood -= 1.0f;
    if (cow->mood <= 0.0f) cow->Die(farm, DeathCause::kUnhappy);
  }
  const uint32_t a = cow->activity;
  if (cow->IsDead() || a == Cow::kDead) return OrderRefusal::kCowDead;
  if (a == Cow::kLed) return OrderRefusal::kCowLed;
  if (a == Cow::kHandMilked || a == Cow::kMachineMilked) return OrderRefusal::kCowBeingMilked;
  const bool fetched = std::any_of(farm.Farmers().begin(), farm.Farmers().end(), [&](const OwnedEntity<Farmer> &f) {
    return f.get() != this && f->cowToFetch == cowIndex;
  });
  if (fetched) return OrderRefusal::kCowFetchedByAnother;
  WalkTo(cow->x, cow->y);
  cowToFetch = cowIndex;
  return {};
}

void Farmer::DropCow(Farm &farm) { ReleaseLedCow(farm); }
