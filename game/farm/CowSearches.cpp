// The searches for the nearest free trough, bed or milking machine of a
// zone, and the walk there: searched again when the item is gone or taken,
// claimed and used on arrival.

#include "game/accounts/Calendar.h"
#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/World.h"

namespace {

// Clock seconds at a drinking trough.
constexpr int32_t kLeastDrinkTime = 100;
constexpr int32_t kMostDrinkTime = 150;

// The search test: the item's anchor cell lies in the zone.
auto AnchoredIn(Zone zone) {
  return [zone](const WorldItem &item) { return world.InZone(item.Anchor(), zone); };
}

}  // namespace

void Cow::GoDrink(Farm &farm, Zone zone) {
  const int32_t found = world.FindNearestFree(world.items.drinkingTroughs, Cell(), AnchoredIn(zone));
  if (found < 0) {
    Moo(farm);
    return;
  }
  HeadFor(found);
  activity = kToDrinkingTrough;
}

void Cow::GoEat(Farm &farm, Zone zone) {
  // The stall's troughs hold fodder, the nursery's the special feed.
  const ItemList &troughs = zone == Zone::Nursery ? world.items.feedTroughs : world.items.fodderTroughs;
  const int32_t found = world.FindNearestFree(
      troughs, Cell(), [zone](const WorldItem &item) { return item.food > 0.0f && world.InZone(item.Anchor(), zone); });
  if (found < 0) {
    Moo(farm);
    return;
  }
  HeadFor(found);
  activity = kToTrough;
}

void Cow::GoToBed(Zone zone) {
  const int32_t found = world.FindNearestFree(world.items.beds, Cell(), AnchoredIn(zone));
  if (found < 0) {
    activity = kLying;
    SetPicture(kSleep, directionIndex);
    return;
  }
  HeadFor(found);
  activity = kToBed;
}

void Cow::GoMilk(Farm &farm) {
  const int32_t found = world.FindNearestFree(world.items.milkingMachines, Cell(), AnchoredIn(Zone::Parlour));
  if (found < 0) {
    Moo(farm);
    return;
  }
  HeadFor(found);
  activity = kToMilkingMachine;
}

void Cow::HeadFor(int32_t item) {
  targetItem = item;
  const WorldPoint anchor = CellToWorld(world.Item(item)->Anchor());
  MoveTo(anchor.x, anchor.y);
}

void Cow::WalkToItemStep(Farm &farm, Zone zone) {
  WorldItem *item = world.Item(targetItem);
  if (!item || item->inUse) {
    SearchAgain(farm, zone);
    return;
  }
  if (!WalkOn()) return;
  // A walk cut short by a wall ends away from the item: it cannot be used
  // from there.
  if (!NextToItem()) {
    SearchAgain(farm, zone);
    return;
  }
  ArriveAtItem(*item);
}

void Cow::SearchAgain(Farm &farm, Zone zone) {
  targetItem = -1;
  switch (activity) {
    case kToTrough:
      GoEat(farm, zone);
      break;
    case kToDrinkingTrough:
      GoDrink(farm, zone);
      break;
    case kToBed:
      GoToBed(zone);
      break;
    default:
      GoMilk(farm);
      break;
  }
}

void Cow::ArriveAtItem(WorldItem &item) {
  item.inUse = 1;
  switch (activity) {
    case kToTrough:
      activity = kEating;
      SetPicture(kGraze, directionIndex);
      break;
    case kToDrinkingTrough:
      drinkTimer = RandomRange(kLeastDrinkTime, kMostDrinkTime);
      activity = kDrinking;
      SetPicture(kGraze, directionIndex);
      break;
    case kToBed:
      activity = kLying;
      SetPicture(kSleep, directionIndex);
      break;
    default:
      activity = kMachineMilked;
      ShowFirstFrame(kWalk);
      break;
  }
}

bool Cow::WalkOn() {
  if (!AtTarget()) Step(static_cast<int32_t>(calendar.speed));
  SetPicture(kWalk, directionIndex);
  return AtTarget();
}
