// What happens to a bovine's body over hours and months: digestion into
// milk, mood, ageing, pregnancy and birth, illness, death and the calves it
// leaves behind.

#include <algorithm>
#include <cstdint>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Herd.h"
#include "game/farm/World.h"

namespace {

constexpr float kFullHealth = 100.0f;
constexpr float kFullMood = 100.0f;
// Health an illness takes per clock second once it shows.
constexpr float kIllnessWear = 0.0001f;
// Health medicine gives back per clock second.
constexpr float kMedicineHealing = 0.0005f;
// Months an illness stays hidden; it shows from the month after.
constexpr int32_t kHiddenMonths = 2;
// Health when an illness shows.
constexpr float kHealthWhenIllnessShows = 95.0f;
// A mother feeds her calf this many months after the birth.
constexpr int32_t kLactationMonths = 3;
// A new-born calf comes with a little food in its stomach.
constexpr float kNewbornStomach = 1.05f;
// Little grass under a cow is what makes its lungs ill.
constexpr float kThinGrass = 4.0f;
// Dirt above this on a stall or nursery floor does the same.
constexpr float kDirtyFloor = 1.0f;

// x drawn from 0 to 100 against a disease's chance, in percent.
bool DrawBelow(float percent) { return RandomFloat(0.0f, 100.0f) < percent; }

}  // namespace

bool Cow::IsThirsty() const { return stomach != 0.0f && water / stomach <= gameParams.waterPerFood; }

void Cow::HourlyDigest(Farm &farm) {
  if (!isMale && IsAdult() && (IsPregnant() || status == kMother) && gameParams.UNITA_CIBO_PER_UNITA_LATTE > 0.0f) {
    udder += digested / gameParams.UNITA_CIBO_PER_UNITA_LATTE * mood * 0.01f;
    if (udder >= gameParams.MAX_LATTE_MUCCA_CONTIENE && activity != kLed && activity != kLying) Moo(farm);
  }
  // Each unit of food needs r units of water; without a ratio (a damaged
  // parameter, reported at load) water sets no limit.
  const float r = gameParams.waterPerFood;
  digested = r > 0.0f ? std::min(stomach, water / r) : stomach;
  stomach -= digested;
  water -= digested * r;
}

void Cow::StepMood(Farm &farm) {
  if (IsDead()) return;
  const float s = calendar.SpeedFactor();
  if (disease != kHealthy && monthsIll > kHiddenMonths) {
    health -= kIllnessWear * s;
    if (health <= 0.0f) {
      Die(farm, DeathCause::kIllness);
      return;
    }
  }
  const float dayChange = gameParams.VAR_UMORE_MUCCHE_GIORNO * s;
  const auto falls = [&] {
    mood -= dayChange;
    moodRising = 0;
  };
  switch (activity) {
    case kLying: {
      const WorldItem *bed = world.Item(targetItem);
      if (FollowsMother() || (bed && bed->straw > 0.0f)) {
        mood += gameParams.VAR_UMORE_MUCCHE_NOTTE * s;
        moodRising = 1;
      } else {
        falls();
      }
      break;
    }
    case kEating:
    case kDrinking:
    case kHandMilked:
    case kMachineMilked:
    case kSuckling:
      mood += dayChange;
      // The nursery's special food cheers it twice as much.
      if (activity == kEating && world.InZone(Cell(), Zone::Nursery)) mood += dayChange;
      moodRising = 1;
      break;
    case kWandering: break;
    case kLed: {
      // A gentle farmer upsets it less; one that is gone counts as plain.
      const Farmer *farmer = farm.FarmerAt(leader);
      mood -= dayChange / (farmer && farmer->affinity > 0.0f ? farmer->affinity : 1.0f);
      break;
    }
    default: falls(); break;
  }
  mood = std::min(mood, kFullMood);
  if (mood <= 0.0f) Die(farm, DeathCause::kUnhappy);
}

void Cow::MonthlyUpdate(Farm &farm) {
  if (IsDead()) return;
  ++age;
  ++monthsInStatus;
  if (static_cast<int64_t>(age) >= lifespan) {
    Die(farm, DeathCause::kOldAge);
    for (const OwnedEntity<Farmer> &farmer : farm.Farmers()) {
      if (farmer->cowToFetch != listIndex) continue;
      farmer->phase = 0;
      farmer->targetX = x;
      farmer->targetY = y;
    }
    return;
  }
  if (age == kCalfAge) {
    mother = -1;
    DecideActivity(farm);
    monthsInStatus = 0;
    status = isMale ? kYoungBull : kHeifer;
    LoadMooSound();
  } else if (age == kAdultAge) {
    monthsInStatus = 0;
    status = isMale ? kBull : kAdultCow;
    LoadMooSound();
  }
  StepStatus(farm);
  if (disease != kHealthy) {
    ++monthsIll;
    if (monthsIll == kHiddenMonths + 1) {
      health = kHealthWhenIllnessShows;
      diseaseKnown = farm.accounts.vetCount > 0 ? 1 : 0;
      farm.events.Record({.kind = FarmEvent::Kind::kIllnessShows,
                          .name = Name(),
                          .male = isMale != 0,
                          .knownDisease = diseaseKnown ? disease : 0});
    }
  }
  ScaleFromAge();
}

void Cow::StepStatus(Farm &farm) {
  if (status >= kFirstPregnantMonth && status < kLastPregnantMonth) {
    ++status;
  } else if (status == kLastPregnantMonth) {
    GiveBirth(farm);
  } else if (status == kMother && monthsInStatus == kLactationMonths) {
    status = kAdultCow;
    monthsInStatus = 0;
  } else if (status == kAdultCow) {
    const auto herd = farm.Cows();
    const bool bull =
        std::any_of(herd.begin(), herd.end(), [](const OwnedEntity<Cow> &c) { return c->status == kBull; });
    // Conceptions of this month are not counted yet: the herd's room is
    // judged by last month's count of pregnancies.
    const int64_t expected = int64_t{farm.accounts.cowCount} + farm.accounts.pregnantCount;
    if (bull && expected < EntityTables::kHerdSize) {
      status = kFirstPregnantMonth;
      monthsInStatus = 0;
      calfIsMale = static_cast<uint8_t>(RandomRange(0, 1));
    }
  }
}

void Cow::GiveBirth(Farm &farm) {
  status = kMother;
  monthsInStatus = 0;
  // A full herd has no place for the calf: it is not born.
  Cow *calf = AddCow(farm, calfIsMale ? 0 : breed, 0, 0, calfIsMale != 0, listIndex, x, y);
  if (!calf) return;
  calf->stomach = kNewbornStomach;
  calf->DecideActivity(farm);
  farm.events.Record({.kind = FarmEvent::Kind::kBirth, .name = calf->Name(), .male = calf->isMale != 0});
}

void Cow::Die(Farm &farm, DeathCause cause) {
  if (IsDead()) return;
  // Told before the calf it leaves, which may die of it.
  farm.events.Record({.kind = FarmEvent::Kind::kDeath, .name = Name(), .male = isMale != 0, .cause = cause});
  ReleaseLeadingFarmer(farm);
  if (status == kMother) {
    for (const OwnedEntity<Cow> &calf : farm.Cows()) {
      if (calf->mother == listIndex) {
        calf->FindFosterMother(farm);
        break;
      }
    }
  }
  activity = kDead;
  ShowActivityPicture();
  health = mood = stomach = digested = water = udder = value = 0.0f;
  moodRising = 0;
  status = isMale ? kDeadBull : kDeadCow;
}

void Cow::FindFosterMother(Farm &farm) {
  mother = -1;
  if (IsDead()) return;
  const int64_t months = age;
  for (const OwnedEntity<Cow> &cow : farm.Cows()) {
    if (cow->IsPregnant() && cow->monthsInStatus >= months - 3 && cow->monthsInStatus <= months + 5) {
      mother = cow->listIndex;
      return;
    }
  }
  Die(farm, DeathCause::kNoMilk);
}

void Cow::SetDisease(int32_t d) {
  disease = d;
  monthsIll = 0;
}

void Cow::UdderDiseaseDraw(int32_t i) {
  if (i < 1 || i > kMachineMilking) return;
  if (disease == kHealthy && RandomFloat(0.0f, 100.0f) <= gameParams.PROB_MALATTIA_MAMMELLE[i - 1]) {
    SetDisease(kUdderDisease);
  }
}

void Cow::PastureParasiteDraw() {
  if (disease == kHealthy && DrawBelow(gameParams.PROB_PARASSITOSI_PASCOLO)) SetDisease(kParasites);
}

void Cow::FodderParasiteDraw(float troughGoodShare) {
  const float chance =
      gameParams.PROB_PARASSITOSI_MANGIME_SCARSO - gameParams.DECR_PROB_PARASSITOSI_MANGIME_BUONO * troughGoodShare;
  if (disease == kHealthy && DrawBelow(chance)) SetDisease(kParasites);
}

void Cow::WanderRespiratoryDraw() {
  if (disease == kHealthy && world.CellAt(Cell()).grass < kThinGrass &&
      DrawBelow(gameParams.PROB_MALATTIA_RESPIRATORIA)) {
    SetDisease(kRespiratoryDisease);
  }
}

void Cow::PutDownRespiratoryDraw(const Farm &farm) {
  if (disease != kHealthy) return;
  const MapCell &cell = world.CellAt(Cell());
  const Zone zone = world.ZoneAt(Cell());
  const bool pasture = zone == Zone::Property;
  const bool dirtyFloor = (zone == Zone::Stall || zone == Zone::Nursery) && cell.dirt > kDirtyFloor;
  if (!(pasture && cell.grass < kThinGrass) && !dirtyFloor) return;
  // Manure spread on the pasture makes its air worse each time.
  float chance = gameParams.PROB_MALATTIA_RESPIRATORIA;
  if (pasture) chance += gameParams.INCR_PROB_MALATTIA_RESPIRATORIA_CONCIME * static_cast<float>(farm.manureSpreads);
  if (DrawBelow(chance)) SetDisease(kRespiratoryDisease);
}

void Cow::TakeMedicine() {
  if (disease == kHealthy || !diseaseKnown) return;
  const float dose = gameParams.QUANT_FARMACO_SOMMINISTRATA * calendar.SpeedFactor();
  const auto kind = static_cast<size_t>(disease - 1);
  for (WorldItem *item : world.items.medicineCupboards) {
    auto *cupboard = dynamic_cast<Building *>(item);
    if (!cupboard || kind >= cupboard->medicine.size() || cupboard->medicine[kind] < dose) continue;
    cupboard->medicine[kind] -= dose;
    health = std::min(kFullHealth, health + kMedicineHealing * calendar.SpeedFactor());
    if (health >= kFullHealth) {
      SetDisease(kHealthy);
      // The next illness has to be found again.
      diseaseKnown = 0;
    }
    return;
  }
}
