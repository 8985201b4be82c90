// The searches for the nearest free trough, bed or milking machine of a
// zone, and the walk there: searched again when the item is gone or taken,
// claimed and used on arrival.

#include <functional>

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
  if (HeadForNearest(world.items.drinkingTroughs, AnchoredIn(zone))) {
    activity = kToDrinkingTrough;
  } else {
    Moo(farm);
  }
}

void Cow::GoEat(Farm &farm, Zone zone) {
  // The stall's troughs hold fodder, the nursery's the special feed.
  const ItemList &troughs = zone == Zone::Nursery ? world.items.feedTroughs : world.items.fodderTroughs;
  if (HeadForNearest(troughs,
                     [zone](const WorldItem &item) { return item.food > 0.0f && world.InZone(item.Anchor(), zone); })) {
    activity = kToTrough;
  } else {
    Moo(farm);
  }
}

void Cow::GoToBed(Zone zone) {
  if (HeadForNearest(world.items.beds, AnchoredIn(zone))) {
    activity = kToBed;
  } else {
    activity = kLying;
    SetPicture(kSleep, directionIndex);
  }
}

void Cow::GoMilk(Farm &farm) {
  if (HeadForNearest(world.items.milkingMachines, AnchoredIn(Zone::Parlour))) {
    activity = kToMilkingMachine;
  } else {
    Moo(farm);
  }
}

bool Cow::HeadForNearest(const ItemList &list, const std::function<bool(const WorldItem &)> &test) {
  const int32_t found = world.FindNearestFree(list, Cell(), test);
  if (found < 0) return false;
  targetItem = found;
  const WorldPoint anchor = CellToWorld(world.Item(found)->Anchor());
  MoveTo(anchor.x, anchor.y);
  return true;
}

void Cow::WalkToItemStep(Farm &farm, Zone zone) {
  WorldItem *item = world.Item(targetItem);
  if (!item || item->inUse) {
    SearchAgain(farm, zone);
    return;
  }
  if (!WalkOn(farm)) return;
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
    case kToTrough: GoEat(farm, zone); break;
    case kToDrinkingTrough: GoDrink(farm, zone); break;
    case kToBed: GoToBed(zone); break;
    default: GoMilk(farm); break;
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

bool Cow::WalkOn(Farm &farm) {
  if (!AtTarget()) Step(static_cast<int32_t>(calendar.speed));
  SetPicture(kWalk, directionIndex);
  if (!AtTarget()) return false;
  // Wherever a walk gave up, it is not where the cow was going.
  if (GaveUp()) {
    DecideActivity(farm);
    return false;
  }
  return true;
}
