// The cow's activity machine: its step, the choice of what to do next,
// mooing, wandering, the farmers' part, falls, and the calf that follows its
// mother.

#include <algorithm>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/engine/ShowError.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

// A led cow keeps up with its farmer.
constexpr float kLedSpeed = 0.8f;
// It follows once the farmer is more than one cell (32 units) away.
constexpr float kFollowDistanceSquared = 32.0f * 32.0f;
// A moo comes again after three to seven seconds of steps.
constexpr int32_t kLeastMooPause = 180;
constexpr int32_t kMostMooPause = 420;
// An illness in its third month may make the cow fall: one chance in a
// thousand per step, then the worse its health the likelier.
constexpr int32_t kMonthsBeforeFalls = 3;
constexpr int32_t kFallChance = 1000;
constexpr int32_t kLeastFallTime = 240;
constexpr int32_t kMostFallTime = 480;
// A calf's food per clock second: used while it rests or walks, drunk from
// its mother three times as fast as she gives it.
constexpr float kCalfHunger = 0.001f;
constexpr float kCalfSip = 0.01f;
constexpr float kCalfFeed = 0.03f;
// It wants its mother below one unit of food and leaves her at four; she
// must hold one unit of milk to be worth the walk.
constexpr float kCalfHungry = 1.0f;
constexpr float kCalfFull = 4.0f;
constexpr float kMilkForCalf = 1.0f;

}  // namespace

void Cow::Update(Farm &farm) {
  if (calendar.seconds == 0 && calendar.minutes == 0) HourlyStep(farm);
  switch (activity) {
    case kLed: LedStep(farm); break;
    case kHandMilked: HandMilkedStep(farm); break;
    case kToPutDownPlace: PutDownStep(farm); break;
    case kCollapsed: CollapsedStep(farm); break;
    case kDead: break;
    default: FreeStep(farm); break;
  }
  StepMood(farm);
  AdvancePicture();
  PlaceOnScreen();
}

void Cow::HourlyStep(Farm &farm) {
  if (!FollowsMother()) HourlyDigest(farm);
  if (activity == kLying || activity == kDead) return;
  const MapCell &cell = world.CellAt(Cell());
  if (cell.dirt >= 0.0f && !cell.blocked && RandomRange(1, 3) == 2) SoilCell();
}

void Cow::SoilCell() const {
  MapCell *cell = world.MutableCell(Cell());
  constexpr int32_t kDirtiestFloor = TerrainPicture::kCleanFloor + 3;
  if (!cell || cell->picture < TerrainPicture::kCleanFloor || cell->picture > kDirtiestFloor) return;
  if (cell->dirt > 2.0f) return;
  cell->dirt += 1.0f;
  cell->picture += 1;
}

void Cow::LedStep(Farm &farm) {
  speed = kLedSpeed;
  const Farmer *farmer = farm.FarmerAt(leader);
  if (!farmer || farmer->cowLed != listIndex) {
    ShowError(kErrorGeneral, "Anomalia: Mucca segue fattore che non l'accompagna");
    DecideActivity(farm);
    return;
  }
  const float dx = farmer->x - x;
  const float dy = farmer->y - y;
  if (dx * dx + dy * dy > kFollowDistanceSquared) {
    MoveTo(farmer->x, farmer->y);
    Step(static_cast<int32_t>(calendar.speed));
  }
  SetPicture(kWalk, directionIndex);
}

void Cow::HandMilkedStep(Farm &farm) {
  ShowFirstFrame(kWalk);
  if (udder <= 0.0f) DecideActivity(farm);
}

void Cow::PutDownStep(Farm &farm) {
  speed = kWanderSpeed;
  if (!WalkOn(farm)) return;
  PutDownRespiratoryDraw(farm);
  DecideActivity(farm);
}

void Cow::CollapsedStep(Farm &farm) {
  if (--collapseTimer <= 0) DecideActivity(farm);
}

void Cow::FreeStep(Farm &farm) {
  speed = kWanderSpeed;
  // A fallen cow waits for its timer; nothing else moves it this step.
  if (Collapses(farm)) return;
  if (FollowsMother()) {
    CalfStep(farm);
    return;
  }
  const Zone zone = world.ZoneAt(Cell());
  switch (zone) {
    case Zone::Stall:
    case Zone::Nursery: EnclosureStep(farm, zone); break;
    case Zone::Parlour: ParlourStep(farm); break;
    case Zone::BuildingGround:
    case Zone::Offices: OpenGroundStep(farm, false); break;
    default: OpenGroundStep(farm, true); break;
  }
}

bool Cow::Collapses(Farm &farm) {
  if (disease == kHealthy || monthsIll < kMonthsBeforeFalls || RandomRange(1, kFallChance) != 1) return false;
  if (RandomFloat(0.0f, 100.0f) <= health) return false;
  collapseTimer = RandomRange(kLeastFallTime, kMostFallTime);
  SetPicture(kSleep, directionIndex);
  activity = kCollapsed;
  ReleaseLeadingFarmer(farm);
  moodRising = 0;
  farm.events.Record({.kind = FarmEvent::Kind::kCollapse, .name = Name(), .male = isMale != 0});
  return true;
}

void Cow::ReleaseLeadingFarmer(Farm &farm) {
  for (const OwnedEntity<Farmer> &farmer : farm.Farmers()) {
    if (farmer->cowLed == listIndex) farmer->DropLedCow();
  }
  leader = -1;
}

void Cow::DecideActivity(Farm &farm) {
  if (IsDead()) return;
  if (FollowsMother()) {
    activity = kLying;
    SetPicture(kSleep, directionIndex);
    leader = -1;
    return;
  }
  ReleaseTarget();
  const bool udderFull = udder >= gameParams.MAX_LATTE_MUCCA_CONTIENE;
  const Zone zone = world.ZoneAt(Cell());
  switch (zone) {
    case Zone::Parlour:
      if (udder > 0.0f) {
        GoMilk(farm);
      } else {
        Moo(farm);
      }
      break;
    case Zone::Stall:
    case Zone::Nursery:
      if (udderFull) {
        Moo(farm);
      } else if (IsThirsty()) {
        GoDrink(farm, zone);
      } else {
        GoEat(farm, zone);
      }
      break;
    case Zone::BuildingGround:
    case Zone::Offices:
      if (udderFull) {
        Moo(farm);
      } else if (IsThirsty()) {
        GoDrink(farm, Zone::Property);
      } else {
        Wander();
      }
      break;
    default:
      if (udderFull) {
        Moo(farm);
      } else {
        activity = kEating;
        // A thirsty cow grazes no longer than this step.
        if (IsThirsty()) grazeTimer = 0;
      }
      break;
  }
  leader = -1;
}

void Cow::Moo(Farm &farm) {
  if (activity == kMooing || IsDead()) return;
  ReleaseTarget();
  activity = kMooing;
  SetPicture(kMoo, directionIndex);
  if (picture) picture->Rewind();
  PlayMoo(farm);
  mooTimer = RandomRange(kLeastMooPause, kMostMooPause);
}

void Cow::MooStep(Farm &farm) {
  // No frames at all count as a moo already over.
  if (picture && picture->currentFrame < picture->frameCount - 1) return;
  if (--mooTimer > 0) return;
  PlayMoo(farm);
  mooTimer = RandomRange(kLeastMooPause, kMostMooPause);
}

void Cow::PlayMoo(Farm &farm) {
  if (farm.soundEffects) mooSound.Play(false);
}

void Cow::Wander() {
  ReleaseTarget();
  timer = RandomRange(kLeastWanderTime, kMostWanderTime);
  RandomHeading();
  activity = kWandering;
}

void Cow::CalfStep(Farm &farm) {
  Cow *cow = farm.CowAt(mother);
  if (!cow) return;
  const float s = calendar.SpeedFactor();
  switch (activity) {
    case kLying:
      stomach -= kCalfHunger * s;
      if (stomach > kCalfHungry) break;
      if (cow->udder >= kMilkForCalf) {
        GoToMother(*cow);
      } else {
        Moo(farm);
      }
      break;
    case kMooing:
      MooStep(farm);
      if (cow->udder >= kMilkForCalf) GoToMother(*cow);
      break;
    case kSuckling: {
      const float sip = kCalfSip * s;
      if (cow->udder >= sip) {
        cow->udder -= sip;
        stomach += kCalfFeed * s;
      }
      if (stomach >= kCalfFull || cow->udder < sip) {
        cow->DecideActivity(farm);
        activity = kLying;
        SetPicture(kSleep, directionIndex);
      }
      break;
    }
    case kToMother:
      stomach = std::max(0.0f, stomach - kCalfHunger * s);
      if (cow->x != targetX || cow->y != targetY) MoveTo(cow->x, cow->y);
      if (WalkOn(farm)) {
        activity = kSuckling;
        SetPicture(kGraze, directionIndex);
      }
      break;
    default: break;
  }
}

void Cow::GoToMother(const Cow &cow) {
  MoveTo(cow.x, cow.y);
  activity = kToMother;
}

void Cow::ShowFirstFrame(int32_t set) {
  SetPicture(set, directionIndex);
  if (picture) picture->Rewind();
}

void Cow::AdvancePicture() {
  if (!picture) return;
  const bool still = activity == kHandMilked || activity == kMachineMilked || activity == kDead;
  // A moo plays once and rests on its last frame until the next one.
  picture->Step(1, still, false, activity != kMooing);
}
