// What a cow does in each zone of the farm: eating, drinking and sleeping in
// the stall and the nursery, machine milking in the parlour, grazing and
// wandering on the pasture and the building ground.

#include <algorithm>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/World.h"

namespace {

// Per clock second: food from a trough, water at a drinking trough, straw a
// lying cow flattens, milk a machine draws, grass grazed.
constexpr float kTroughBite = 0.002f;
constexpr float kSip = 0.06f;
constexpr float kStrawWear = 0.0002f;
constexpr float kMachineDraw = 0.04f;
constexpr float kGrassBite = 0.004f;
// A wanderer meeting the fence turns by this many of 256 direction steps.
constexpr int32_t kFenceTurn = 8;
// Wandering to the end on bare ground upsets it as much as ten seconds of
// an unhappy day.
constexpr float kBareGroundUpset = 10.0f;

// The first milk silo, in list order, that still takes milk.
WorldItem *SiloWithRoom() {
  for (WorldItem *silo : world.items.milkSilos) {
    if (silo->milk < gameParams.MAX_LATTE_SILOS) return silo;
  }
  return nullptr;
}

}  // namespace

void Cow::EnclosureStep(Farm &farm, Zone zone) {
  if (calendar.IsDaytime()) {
    if (activity == kLying) {
      // Only the stall's floor gets dirty when a cow gets up.
      if (zone == Zone::Stall) SoilCell();
      DecideActivity(farm);
    }
  } else if (activity != kLying && activity != kToBed) {
    NightInEnclosure(zone);
  }
  switch (activity) {
    case kLying:
      if (WorldItem *bed = world.Item(targetItem))
        bed->straw = std::max(0.0f, bed->straw - kStrawWear * calendar.SpeedFactor());
      break;
    case kEating: EatAtTrough(farm, zone); break;
    case kDrinking:
      if (Drink()) DecideActivity(farm);
      break;
    case kToTrough:
    case kToDrinkingTrough:
    case kToBed: WalkToItemStep(farm, zone); break;
    case kMooing:
      MooStep(farm);
      if (udder >= gameParams.MAX_LATTE_MUCCA_CONTIENE) break;
      if (IsThirsty()) {
        GoDrink(farm, zone);
      } else {
        GoEat(farm, zone);
      }
      break;
    default: break;
  }
}

void Cow::NightInEnclosure(Zone zone) {
  ReleaseTarget();
  activity = kToBed;
  GoToBed(zone);
}

void Cow::EatAtTrough(Farm &farm, Zone zone) {
  SetPicture(kGraze, directionIndex);
  WorldItem *trough = world.Item(targetItem);
  // The trough was taken away under its nose.
  if (!trough) {
    DecideActivity(farm);
    return;
  }
  const float bite = kTroughBite * calendar.SpeedFactor();
  stomach += bite;
  trough->food -= bite;
  if (zone == Zone::Nursery) {
    farm.accounts.stockSpecialFodder -= bite;
    TakeMedicine();
  }
  if (!IsThirsty()) {
    if (trough->food < 0.0f) {
      trough->food = 0.0f;
      DecideActivity(farm);
    }
    return;
  }
  if (zone == Zone::Stall) {
    const auto *fodder = dynamic_cast<const Building *>(trough);
    FodderParasiteDraw(fodder ? fodder->goodShare : 0.0f);
  }
  DecideActivity(farm);
}

bool Cow::Drink() {
  water += kSip * calendar.SpeedFactor();
  drinkTimer -= static_cast<int32_t>(calendar.speed);
  return drinkTimer <= 0;
}

void Cow::ParlourStep(Farm &farm) {
  switch (activity) {
    case kToDrinkingTrough: WalkToItemStep(farm, Zone::Property); break;
    case kToMilkingMachine: WalkToItemStep(farm, Zone::Parlour); break;
    case kMachineMilked: MachineMilkingStep(farm); break;
    case kMooing:
      MooStep(farm);
      if (udder > 0.0f) DecideActivity(farm);
      break;
    default: break;
  }
}

void Cow::MachineMilkingStep(Farm &farm) {
  ShowFirstFrame(kWalk);
  const float d = std::min(kMachineDraw * calendar.SpeedFactor(), udder);
  if (d > 0.0f) {
    udder -= d;
    // Milk with no silo to run into is lost.
    if (WorldItem *silo = SiloWithRoom()) {
      silo->milk += d;
      farm.accounts.AddProducedMilk(d, milkValue);
    }
    return;
  }
  UdderDiseaseDraw(kMachineMilking);
  // Empty, it waits mooing to be taken back.
  Moo(farm);
}

void Cow::OpenGroundStep(Farm &farm, bool pasture) {
  if (!calendar.IsDaytime()) {
    // Out in the open at night a cow moos until morning.
    if (activity == kMooing) {
      MooStep(farm);
    } else {
      Moo(farm);
    }
    return;
  }
  switch (activity) {
    case kEating:
      if (pasture) {
        GrazeStep(farm);
      } else {
        // Nothing grows on the building ground.
        grazeTimer = 0;
        MoveOnFromGrazing(farm);
      }
      break;
    case kDrinking:
      if (Drink()) Wander();
      break;
    case kWandering: WanderStep(pasture); break;
    case kToDrinkingTrough: WalkToItemStep(farm, Zone::Property); break;
    case kMooing:
      MooStep(farm);
      if (IsThirsty()) {
        GoDrink(farm, Zone::Property);
      } else {
        DecideActivity(farm);
      }
      break;
    default: break;
  }
}

void Cow::GrazeStep(Farm &farm) {
  SetPicture(kGraze, directionIndex);
  MapCell *cell = world.MutableCell(Cell());
  if (!cell) return;
  const float bite = kGrassBite * calendar.SpeedFactor();
  if (cell->grass >= bite) {
    stomach += bite;
    cell->grass -= bite;
    cell->picture = World::GrassPicture(cell->grass);
    grazeTimer -= static_cast<int32_t>(calendar.speed);
  } else if (cell->grass >= 0.0f) {
    // What little is left.
    stomach += cell->grass;
    cell->grass = 0.0f;
    cell->picture = 0;
    grazeTimer = 0;
  } else {
    // Ground that carries no grass (a road, the farmyard) gives nothing and
    // keeps its picture.
    grazeTimer = 0;
  }
  if (grazeTimer > 0) return;
  PastureParasiteDraw();
  MoveOnFromGrazing(farm);
}

void Cow::MoveOnFromGrazing(Farm &farm) {
  if (IsThirsty()) {
    GoDrink(farm, Zone::Property);
  } else {
    Wander();
  }
}

void Cow::WanderStep(bool pasture) {
  const float s = calendar.SpeedFactor();
  const float fromX = x;
  const float fromY = y;
  x += velX * s;
  y += velY * s;
  const CellPos next = WorldToCell(WorldPoint{x, y});
  const MapCell &cell = world.CellAt(next);
  // On the pasture it keeps to grass inside the fence.
  const bool turns = cell.blocked || (pasture && (cell.grass < 0.0f || world.ZoneAt(next) != Zone::Property));
  if (turns) {
    x = fromX;
    y = fromY;
    timer = RandomRange(kLeastWanderTime, kMostWanderTime);
    TurnBy(kFenceTurn);
    HeadingVelocity();
  }
  UpdateCell();
  SetPicture(kWalk, directionIndex);
  timer -= static_cast<int32_t>(calendar.speed);
  if (timer > 0) return;
  WanderRespiratoryDraw();
  if (world.CellAt(Cell()).grass <= 0.0f) mood -= gameParams.VAR_UMORE_MUCCHE_GIORNO * s * kBareGroundUpset;
  grazeTimer = RandomRange(kLeastWanderTime, kMostWanderTime);
  activity = kEating;
  ReleaseTarget();
  SetPicture(kGraze, directionIndex);
}
