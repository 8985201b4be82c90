// The farm's money over the days: the continuous valuation, the end of each
// day (a month of the farm: ageing, grass, salaries, prize, tax or fines, the
// score and bankruptcy) and medicine purchases.

#include <algorithm>
#include <cmath>
#include <string>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Flower.h"
#include "game/farm/InfoText.h"
#include "game/farm/World.h"
#include "game/match/Match.h"

namespace {

// The end of a day comes at this minute of the last night hour.
constexpr uint32_t kEndOfDayHour = 6;
// Together with the hour this makes 06:59; IsEndOfDay adds second 0.
constexpr uint32_t kEndOfDayMinute = 59;
// A bed loses this much straw per clock second of the night a cow spends on it.
constexpr float kStrawWearPerSecond = 0.0002f;
// Upper limit of the mood a night's rest can reach.
constexpr float kFullMood = 100.0f;


// Calves are exempt, so the age is tested before the breed. A breed number outside 1 to 3 also
// pays nothing.
float TaxOf(const Cow& cow) {
  if (cow.age < static_cast<uint32_t>(Cow::kAdultAge)) return 0.0f;
  switch (cow.breed) {
    case 1: return gameParams.TASSA_SEMESTRALE_BRUNE;
    case 2: return gameParams.TASSA_SEMESTRALE_JERSEY;
    case 3: return gameParams.TASSA_SEMESTRALE_FRISONE;
    default: return 0.0f;  // bulls pay nothing
  }
}

}  // namespace

// Holds during the single clock second 06:59:00. EndOfDay puts the seconds at 59 before it
// advances the month.
bool Match::IsEndOfDay() const {
  return calendar.hours == kEndOfDayHour && calendar.minutes == kEndOfDayMinute && calendar.seconds == 0;
}

// Recounts from zero, so it can be called repeatedly without adding anything twice. The herd's
// figures are cleared here because CountCow only adds to them; CountStaff and CountItems clear
// their own. The goods are summed last, from the fresh totals and storedMilkValue as it stands.
void Match::Revalue() {
  bullCount = brunaCount = jerseyCount = frisonaCount = 0;
  maleCalfCount = femaleCalfCount = pregnantCount = 0;
  cowsValue = 0.0f;
  CountStaff();
  for (const OwnedEntity<Cow>& cow : herd.Used(cowCount)) CountCow(*cow);
  CountItems();
  goodsValue = storedMilkValue + buildingsValue + equipmentValue + cowsValue;
  MoneyChanged();
}

// Without an office there are no directors or vets, and a negative count is taken as 0. The result
// is a figure for the month's wages; cash is left alone until PaySalaries.
void Match::CountStaff() {
  const Building* office = Office();
  directorCount = office ? static_cast<uint32_t>(std::max(office->directors, 0)) : 0;
  vetCount = office ? static_cast<uint32_t>(std::max(office->veterinarians, 0)) : 0;
  salaries = static_cast<float>(directorCount) * gameParams.STIPENDIO_DIRIGENTE +
             static_cast<float>(vetCount) * gameParams.STIPENDIO_VETERINARIO;
  for (const OwnedEntity<Farmer>& farmer : farmers.Used(farmerCount)) salaries += farmer->salary;
}

void Match::CountCow(const Cow& cow) {
  cowsValue += cow.value;
  // A calf adds its value but is counted by sex alone, and the return keeps it out of the breed
  // and pregnancy counts.
  if (cow.age < static_cast<uint32_t>(Cow::kAdultAge)) {
    ++(cow.isMale ? maleCalfCount : femaleCalfCount);
    return;
  }
  // The position in this array is the breed number, the same numbering TaxOf uses. Raising
  // Cow::kBreeds needs a matching entry here, or the index would run past the end.
  int32_t* byBreed[] = {&bullCount, &brunaCount, &jerseyCount, &frisonaCount};
  if (cow.breed >= 0 && cow.breed < Cow::kBreeds) ++*byBreed[cow.breed];
  if (cow.IsPregnant()) ++pregnantCount;
}

void Match::CountItems() {
  equipmentCount = buildingCount = 0;
  equipmentValue = buildingsValue = storedMilk = 0.0f;
  for (int32_t i = 0; i < world.ItemCount(); ++i) {
    WorldItem* item = world.Item(i);
    // Renews the item's own record of its position, which goes stale when items before it are
    // removed.
    item->index = i;
    // Milk is summed over the whole list, before the type decides which count and value the item
    // joins.
    storedMilk += item->milk;
    const float resale = AsBuilding(item)->resaleValue;
    if (IsEquipment(item->type)) {
      ++equipmentCount;
      equipmentValue += resale;
    } else if (IsFarmBuilding(item->type)) {
      ++buildingCount;
      buildingsValue += resale;
    }
  }
}

void Match::EndOfDay() {
  // Must be read before the clock is moved to 06:59:59, or the remaining night would be lost. With
  // 3600 seconds left, a bed loses 3600 * 0.0002 = 0.72 straw.
  const float night = static_cast<float>(calendar.SecondsUntilMorning());
  calendar.hours = kEndOfDayHour;
  calendar.minutes = kEndOfDayMinute;
  calendar.seconds = 59;
  // Comes before the grass and the tax, which both look at the month that is beginning.
  calendar.AdvanceMonth();
  AgeTheHerd(night * gameParams.VAR_UMORE_MUCCHE_NOTTE, night * kStrawWearPerSecond);
  GrowGrass();
  // Cleared only after GrowGrass has used it, so fertilizer works for one month.
  fertilizerSpread = 0;
  for (const OwnedEntity<Flower>& flower : flowers.Used(flowerCount)) flower->Replant(RandomFreeSpot());
  PaySalaries();
  PrizeTaxOrFine();
  newDayOffered = false;
  // Judges the farm after wages, tax and fines have been taken from the cash.
  CloseTheDay();
  MoneyChanged();
}

void Match::AgeTheHerd(float moodGain, float strawWear) {
  Farm farm = FarmView();
  // Runs from the end so that removing a cow doesn't make the loop skip one it has yet to visit.
  for (int32_t i = static_cast<int32_t>(cowCount); i-- > 0;) {
    Cow* cow = herd[static_cast<uint32_t>(i)];
    // Every dead cow goes, whatever it was doing when it died.
    if (cow->IsDead() || cow->activity == Cow::kDead) {
      RemoveCow(i);
      // The cow must not be touched after its removal.
      continue;
    }
    // The night spent on a bed rests it and flattens the straw.
    if (WorldItem* bed = world.Item(cow->targetItem)) {
      cow->mood = std::min(kFullMood, cow->mood + moodGain);
      bed->straw = std::max(0.0f, bed->straw - strawWear);
    }
    cow->MonthlyUpdate(farm);
    // Follows the monthly update so that the value reflects the cow's new state.
    cow->UpdateValue();
  }
}

void Match::GrowGrass() {
  const float top = gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO;
  // One growth figure serves the whole map. Holding the month to 1..12 keeps the index within
  // 0..11.
  const float growth = gameParams.CRESCITA_ERBA_CONCIME * static_cast<float>(fertilizerSpread) +
                       gameParams.CRESCITA_ERBA[std::clamp<uint32_t>(calendar.month, 1, 12) - 1];
  for (MapCell& cell : world.cells) {
    // Ground that carries no grass stays as it is.
    if (cell.grass < 0.0f) continue;
    // The lower limit of 0 matters if growth is negative: grass below 0 would mark the cell as
    // bare ground and it would not grow again. With a top of 7, 6.5 + 1 ends at 7.
    cell.grass = std::clamp(cell.grass + growth, 0.0f, top);
    cell.picture = World::GrassPicture(cell.grass);
  }
}

// The cash may fall below zero here; CloseTheDay decides whether the farm can bear it. Farmers are
// paid even when there is no office.
void Match::PaySalaries() {
  if (const Building* office = Office()) {
    cash -= static_cast<float>(office->directors) * gameParams.STIPENDIO_DIRIGENTE;
    cash -= static_cast<float>(office->veterinarians) * gameParams.STIPENDIO_VETERINARIO;
  }
  for (const OwnedEntity<Farmer>& farmer : farmers.Used(farmerCount)) cash -= farmer->salary;
}

// At most one verdict falls per night, and the order of the branches decides which. Winning the
// prize spares the farm that night's tax or fine, and the tax in month 1 replaces the milk fines.
// Milk exactly at the minimum or maximum costs nothing.
void Match::PrizeTaxOrFine() {
  // Cleared first so that a night without a verdict doesn't show the previous one.
  lastNight = NightVerdict::kNone;
  lastNightCharge = 0.0f;
  if (!prizeWon && storedMilk >= gameParams.PRODUZIONE_LATTE_PREMIO &&
      effectiveUnitValue >= gameParams.VALORE_LATTE_PREMIO) {
    TellNight(TextTable::Get("YOU_WON_THE_GAME="));
    prizeWon = 1;
    lastNight = NightVerdict::kPrize;
  } else if (calendar.month == 1) {
    float tax = 0.0f;
    for (const OwnedEntity<Cow>& cow : herd.Used(cowCount)) tax += TaxOf(*cow);
    cash -= tax;
    TellNight(Figure("TAX_PAYMENT=", "%.02f", tax));
    lastNight = NightVerdict::kTax;
    lastNightCharge = tax;
  } else if (storedMilk < gameParams.PRODUZIONE_LATTE_MINIMA) {
    cash -= gameParams.MULTA_POCO_LATTE;
    TellNight(Figure("LOW_MILK_PENALTY=", "%.02f", gameParams.MULTA_POCO_LATTE));
    lastNight = NightVerdict::kLowMilkFine;
    lastNightCharge = gameParams.MULTA_POCO_LATTE;
  } else if (storedMilk > gameParams.PRODUZIONE_LATTE_MASSIMA) {
    cash -= gameParams.MULTA_TROPPO_LATTE;
    TellNight(Figure("HIGH_MILK_PENALTY=", "%.02f", gameParams.MULTA_TROPPO_LATTE));
    lastNight = NightVerdict::kHighMilkFine;
    lastNightCharge = gameParams.MULTA_TROPPO_LATTE;
  }
}

// Debt alone doesn't end the match: cash of -3000 with goods worth 5000 leaves 2000 and play goes
// on.
void Match::CloseTheDay() {
  const double worth = double{cash} + goodsValue;
  if (worth < 0.0) {
    matchOver = true;
    paused = false;
    Lost();
    // Leaves before the day is counted, so a lost day changes neither daysPlayed nor the best
    // gain.
    return;
  }
  ++daysPlayed;
  // The day is counted first, so the first division is by 1 and not by 0. Starting from 10000, a
  // worth of 10999.6 on day 3 gives 1000 / 3 = 333 per day.
  const auto gain = static_cast<int64_t>(std::trunc(worth + 0.5 - startWorth)) / daysPlayed;
  if (gain > bestDailyGain) bestDailyGain = static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX));
}

// Buys one unit, spread over the cupboards in list order. With room for 0.25 in the first and 2 in
// the second, they take 0.25 and 0.75.
void Match::BuyMedicine(int32_t kind) {
  if (kind < 0 || kind > 2) return;
  float left = 1.0f;
  for (WorldItem* item : world.items.medicineCupboards) {
    Building* cupboard = AsBuilding(item);
    // An overfull cupboard counts as having no room; a negative room would take medicine out and
    // increase what is left.
    const float room = std::max(0.0f, cupboard->medicineCapacity - cupboard->medicine[static_cast<size_t>(kind)]);
    const float taken = std::min(left, room);
    cupboard->medicine[static_cast<size_t>(kind)] += taken;
    left -= taken;
  }
  // Charges for the part that found room, so full cupboards cost nothing.
  cash -= (1.0f - left) * gameParams.MedicinePrice(kind);
  MoneyChanged();
}
