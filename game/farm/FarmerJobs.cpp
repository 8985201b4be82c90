// What an idle farmer does next, by his job: stand, stroll, milk by hand,
// serve the milking parlour, clean, feed, bed the stall, or lead cows into
// the stall or out to the pasture.

#include <functional>

#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

// Random cells drawn in search of one of the wanted zone before he gives up
// for this step (the zone may have no cell inside the rectangle at all).
constexpr int32_t kPointTries = 200;
// The parlour service fetches a cow outside the parlour once it holds this.
constexpr float kUdderWorthMilking = 3.0f;
// Ill for this many months, a cow belongs in the nursery.
constexpr int32_t kMonthsIllForNursery = 3;

bool NearTheStall(Zone z) { return z == Zone::Stall || z == Zone::Nursery; }
bool PastureOrStall(Zone z) { return z == Zone::Property || z == Zone::Stall; }
bool Pasture(Zone z) { return z == Zone::Property; }

// A random cell inside the rectangle's border whose zone passes test (any
// zone when test is null), as a world point; false when none was drawn.
bool RandomPointInside(const ZoneRect &r, bool (*test)(Zone), WorldPoint &out) {
  if (r.x1 - r.x0 < 2 || r.y1 - r.y0 < 2) return false;
  for (int32_t i = 0; i < kPointTries; ++i) {
    const int32_t cx = RandomRange(r.x0 + 1, r.x1 - 1);
    const int32_t cy = RandomRange(r.y0 + 1, r.y1 - 1);
    if (!test || test(world.ZoneAt(CellPos{cx, cy}))) {
      out = CellToWorld(CellPos{cx, cy});
      return true;
    }
  }
  return false;
}

}  // namespace

void Farmer::StrollOnProperty(bool (*test)(Zone)) {
  WorldPoint p;
  if (!RandomPointInside(world.Rect(Zone::Property), test, p)) return;
  WalkTo(p.x, p.y);
  phase = kStrolling;
}

bool Farmer::WalkIntoZone(Zone zone) {
  WorldPoint p;
  // The pasture is the property's own zone, wherever the other zones lie.
  if (!RandomPointInside(world.Rect(zone), zone == Zone::Property ? Pasture : nullptr, p)) return false;
  WalkTo(p.x, p.y);
  return true;
}

void Farmer::IdleStep(Farm &farm) {
  switch (job) {
    case kFree: StrollOnProperty(nullptr); break;
    case kHandMilking: HandMilkingJob(farm); break;
    case kParlourService: ParlourServiceJob(farm); break;
    case kCleaningJob: CleaningJob(farm); break;
    case kFeeding: CarryingJob(true); break;
    case kBedding: CarryingJob(false); break;
    case kStabling: StablingJob(farm, true); break;
    case kPasturing: StablingJob(farm, false); break;
    default: StandStillStep(); break;
  }
}

void Farmer::StandStillStep() { SetPicture(LoadPicture(), directionIndex); }

void Farmer::HandMilkingJob(Farm &farm) {
  if (milkCarried > 0.0f) {
    if (DropMilk(farm)) return;
    TakeUpAssignedJob();
    if (job == kHandMilking && WalkIntoZone(Zone::Parlour)) phase = kStrolling;
    return;
  }
  TakeUpAssignedJob();
  if (job == kHandMilking && !GetMilk(farm)) StrollOnProperty(PastureOrStall);
}

void Farmer::ParlourServiceJob(Farm &farm) {
  if (const Cow *cow = farm.CowAt(cowLed)) {
    const Zone here = ZoneHere();
    if (cow->udder > 0.0f && here != Zone::Parlour) {
      WalkIntoZone(Zone::Parlour);
    } else if (cow->udder <= 0.0f && here != Zone::Property) {
      WalkIntoZone(Zone::Property);
    } else {
      ReleaseLedCow(farm);
      TakeUpAssignedJob();
    }
    return;
  }
  TakeUpAssignedJob();
  if (job != kParlourService) return;
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    if (cow->IsDead()) continue;
    const bool inParlour = world.ZoneAt(cow->Cell()) == Zone::Parlour;
    const bool wanted = inParlour ? cow->udder <= 0.0f : cow->udder >= kUdderWorthMilking;
    if (wanted && GetCow(farm, cow->listIndex)) return;
  }
  StrollOnProperty(nullptr);
}

void Farmer::CleaningJob(const Farm &farm) {
  TakeUpAssignedJob();
  if (job == kCleaningJob && !Clean(farm)) StrollOnProperty(NearTheStall);
}

void Farmer::CarryingJob(bool food) {
  const int32_t myJob = food ? kFeeding : kBedding;
  if ((food ? foodCarried : strawCarried) > 0.0f) {
    if (food ? DropFood() : DropStraw()) return;
    TakeUpAssignedJob();
    if (job == myJob) StrollOnProperty(NearTheStall);
    return;
  }
  TakeUpAssignedJob();
  if (job == myJob && !(food ? GetFood() : GetStraw())) StrollOnProperty(Pasture);
}

void Farmer::StablingJob(Farm &farm, bool toStall) {
  if (const Cow *cow = farm.CowAt(cowLed)) {
    const Zone here = ZoneHere();
    if (toStall ? NearTheStall(here) : here == Zone::Property) {
      ReleaseLedCow(farm);
      TakeUpAssignedJob();
    } else if (toStall) {
      WalkIntoZone(cow->monthsIll < kMonthsIllForNursery ? Zone::Stall : Zone::Nursery);
    } else {
      WalkIntoZone(Zone::Property);
    }
    return;
  }
  if (cowToFetch == -1) TakeUpAssignedJob();
  if (job != (toStall ? kStabling : kPasturing)) return;
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    if (WantsMoving(*cow, toStall) && GetCow(farm, cow->listIndex)) return;
    // Between candidates he keeps near the stall, unless already on his way.
    if (phase != kWalking) StrollOnProperty(NearTheStall);
  }
}

bool Farmer::WantsMoving(const Cow &cow, bool toStall) const {
  if (cow.IsDead() || cow.FollowsMother()) return false;
  const Zone zone = world.ZoneAt(cow.Cell());
  if (toStall) return !NearTheStall(zone);
  const bool illInNursery = zone == Zone::Nursery && cow.monthsIll >= kMonthsIllForNursery;
  return cow.activity != Cow::kLying && zone != Zone::Property && !illInNursery;
}
