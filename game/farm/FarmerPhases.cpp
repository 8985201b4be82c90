// The farmer's task phases after the idle one: walking (to a cow to lead or
// milk, or to an item he then uses), loading in the hay barn and the straw
// stack, milking by hand and sweeping the floor.

#include <algorithm>
#include <cmath>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

// He takes a cow along once within one cell of it, and milks it once within
// a quarter of a cell.
constexpr float kLeadDistanceSquared = 32.0f * 32.0f;
constexpr float kMilkDistanceSquared = 8.0f * 8.0f;
constexpr float kLeastUdderToMilk = 1.0f;
// Milking by hand, he faces the cow's side.
constexpr int32_t kMilkingTurn = 106;
// A full load takes 75 clock seconds.
constexpr float kLoadPerSecond = 0.013333334f;
// A bucket holding less than this counts as empty.
constexpr float kBucketDregs = 0.01f;
constexpr int32_t kTurnAbout = 128;
// A floor cell's picture: the clean floor, one step dirtier per dirt level
// begun.
constexpr float kDirtLevelRounding = 0.999f;

float SquaredDistance(const Creature &a, const Creature &b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return dx * dx + dy * dy;
}

}  // namespace

void Farmer::WalkStep(Farm &farm) {
  SetPicture(LoadPicture(), directionIndex);
  const Cow *led = farm.CowAt(cowLed);
  speed = led ? led->speed : walkSpeed;
  if (cowToFetch != -1) {
    if (FetchStep(farm)) return;
  } else if (cowToMilk != -1) {
    if (ReachMilkStep(farm)) return;
  }
  if (!AtTarget()) Step(static_cast<int32_t>(calendar.speed));
  if (EndedShortOfCow(farm)) {
    // He cannot get to the cow from here: his job chooses again, and the
    // cow is free for others.
    cowToFetch = -1;
    cowToMilk = -1;
    phase = kIdle;
    return;
  }
  // A walk to an item or a point that ended short, given up or not, ends
  // as any walk does: he uses the item when he is next to it.
  if (AtTarget() && cowToFetch == -1 && cowToMilk == -1) ArriveStep(farm);
}

bool Farmer::EndedShortOfCow(const Farm &farm) const {
  const int32_t index = cowToFetch != -1 ? cowToFetch : cowToMilk;
  const Cow *cow = farm.CowAt(index);
  if (!cow || !AtTarget()) return false;
  // A walk that arrived is at the cow; one that ended farther off than he
  // takes a cow over from stopped as near as the map let it, or gave up.
  const float reach = cowToFetch != -1 ? kLeadDistanceSquared : kMilkDistanceSquared;
  return SquaredDistance(*this, *cow) > reach;
}

bool Farmer::FetchStep(Farm &farm) {
  Cow *cow = farm.CowAt(cowToFetch);
  // A cow that died on the way is left where it lies.
  if (!cow || cow->IsDead()) {
    cowToFetch = -1;
    Stop();
    return true;
  }
  if (SquaredDistance(*this, *cow) <= kLeadDistanceSquared) {
    cow->LedBy(listIndex);
    cowLed = cowToFetch;
    cowToFetch = -1;
    targetX = x;
    targetY = y;
    phase = kIdle;
    return true;
  }
  if (cow->x != targetX || cow->y != targetY) MoveTo(cow->x, cow->y);
  return false;
}

bool Farmer::ReachMilkStep(Farm &farm) {
  Cow *cow = farm.CowAt(cowToMilk);
  if (cow && cow->IsDead()) cow = nullptr;
  if (cow && SquaredDistance(*this, *cow) > kMilkDistanceSquared) {
    if (cow->x != targetX || cow->y != targetY) MoveTo(cow->x, cow->y);
    return false;
  }
  if (cow && cow->udder >= kLeastUdderToMilk) {
    StartMilking(*cow);
  } else {
    // Nothing to milk: he no longer heads for it, so others may.
    cowToMilk = -1;
    phase = kIdle;
  }
  return true;
}

void Farmer::StartMilking(Cow &cow) {
  cowMilked = cowToMilk;
  cowToMilk = -1;
  // Standing to be milked, it gives up the item it used or walked to.
  cow.ReleaseTarget();
  cow.activity = Cow::kHandMilked;
  cow.leader = listIndex;
  cow.SetDirection(static_cast<uint8_t>((direction + kMilkingTurn) & 0xFF));
  targetX = x;
  targetY = y;
  SetPicture(kMilking, directionIndex);
  phase = kMilkingCow;
  constexpr int32_t kMonthsIllShowing = 2;
  milkCarriedValue = cow.monthsIll > kMonthsIllShowing ? gameParams.VALORE_LATTE_MALATE : cow.milkValue;
  ReturnLoad();
}

void Farmer::ArriveStep(Farm &farm) {
  WorldItem *item = world.Item(targetItem);
  if (item && NextToItem()) {
    UseItem(farm, *item);
  } else {
    CleanOrRest();
  }
}

void Farmer::UseItem(Farm &farm, WorldItem &item) {
  switch (item.type) {
    case BuildingType::FodderTrough:
      if (foodCarried > 0.0f) {
        const float m = std::clamp(gameParams.MAX_CIBO_MANGIATOIA - item.food, 0.0f, foodCarried);
        item.food += m;
        foodCarried -= m;
        const Building *barn = AsBuilding(world.items.hayBarn);
        AsBuilding(&item)->goodShare = barn ? barn->goodShare : 0.0f;
        PlaySound(farm, kPutsFood);
      }
      phase = kIdle;
      break;
    case BuildingType::Bed:
      if (strawCarried > 0.0f) {
        const float m = std::clamp(gameParams.MAX_PAGLIA_GIACIGLIO - item.straw, 0.0f, strawCarried);
        item.straw += m;
        strawCarried -= m;
        PlaySound(farm, kPutsStraw);
      }
      CleanOrRest();
      break;
    case BuildingType::Freezer: {
      const float m = std::clamp(gameParams.MAX_LATTE_FREEZER - item.milk, 0.0f, milkCarried);
      item.milk += m;
      milkCarried -= m;
      farm.accounts.AddProducedMilk(m, milkCarriedValue);
      if (milkCarried <= kBucketDregs) milkCarried = 0.0f;
      phase = kIdle;
      break;
    }
    case BuildingType::HayBarn:
    case BuildingType::BigHayBarn:
      phase = kLoadingFood;
      ReturnLoad();
      PlaySound(farm, kTakesFood);
      break;
    case BuildingType::StrawStack:
      phase = kLoadingStraw;
      ReturnLoad();
      PlaySound(farm, kTakesStraw);
      break;
    default: phase = kIdle; break;
  }
}

void Farmer::CleanOrRest() { phase = world.CellAt(Cell()).dirt > 0.0f ? kCleaning : kIdle; }

float Farmer::LoadFrom(WorldItem *store, float &stock, float &carried, float capacity) {
  float l = 0.0f;
  if (store && stock > 0.0f && carried < capacity) {
    store->inUse = 1;
    l = std::min(capacity * kLoadPerSecond * calendar.SpeedFactor(), stock);
    // The last load tops him up exactly.
    l = std::min(l, capacity - carried);
    carried += l;
    stock -= l;
  }
  if (!store || stock <= 0.0f || carried >= capacity) {
    TurnBy(kTurnAbout);
    if (foodCarried > 0.0f || strawCarried > 0.0f) SetPicture(kCarrying, directionIndex);
    if (store) store->inUse = 0;
    phase = kIdle;
  }
  return l;
}

void Farmer::LoadFoodStep(Farm &farm) {
  Building *barn = AsBuilding(world.items.hayBarn);
  float unused = 0.0f;
  LoadFrom(barn, barn ? barn->food : unused, foodCarried, foodCapacity);
  if (!barn) return;
  const float good = barn->food * barn->goodShare * 0.01f;
  farm.accounts.stockGoodFodder = good;
  farm.accounts.stockEconomicFodder = barn->food - good;
}

void Farmer::LoadStrawStep(Farm &farm) {
  WorldItem *stack = world.items.strawStack;
  float unused = 0.0f;
  farm.accounts.stockStraw -= LoadFrom(stack, stack ? stack->straw : unused, strawCarried, strawCapacity);
}

void Farmer::MilkStep(Farm &farm) {
  Cow *cow = farm.CowAt(cowMilked);
  // A cow that died under his hands gives no more milk and takes no illness.
  if (cow && cow->IsDead()) cow = nullptr;
  if (cow && cow->udder > 0.0f && milkCarried < milkCapacity) {
    const float m = std::min({milkingSpeed * calendar.SpeedFactor(), cow->udder, milkCapacity - milkCarried});
    milkCarried += m;
    cow->udder -= m;
  }
  if (cow && cow->udder > 0.0f && milkCarried < milkCapacity) return;
  cowMilked = -1;
  if (cow) {
    cow->DecideActivity(farm);
    cow->UdderDiseaseDraw(1 + skillBars[kMilkingSkill].value);
  }
  SetPicture(kFullBucket, directionIndex);
  phase = kIdle;
}

void Farmer::CleanStep(Farm &farm) {
  Building *depot = AsBuilding(world.items.depot);
  MapCell *cell = world.MutableCell(Cell());
  if (!depot || !cell) {
    phase = kIdle;
    return;
  }
  const Animation *before = picture;
  SetPicture(kBroom, directionIndex);
  if (picture != before) PlaySound(farm, kSweeps);
  const float swept = cleaningSpeed * calendar.SpeedFactor();
  cell->dirt -= swept;
  depot->manure += swept;
  if (depot->manure > depot->manureCapacity) {
    depot->manure = depot->manureCapacity;
    phase = kIdle;
  }
  if (cell->dirt < 0.0f) {
    cell->dirt = 0.0f;
    phase = kIdle;
  }
  cell->picture = static_cast<int32_t>(std::trunc(cell->dirt + kDirtLevelRounding)) + TerrainPicture::kCleanFloor;
}
