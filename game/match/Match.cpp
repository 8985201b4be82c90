/*
 * Runs the match's step and the changes to its creature lists. Step moves the clock first, so the
 * milk sale, the night, the creatures and the buildings act on the new time, in that order.
 * Changes to the herd and the staff go through free functions, each given a FarmView of this
 * match.
 */
#include "game/match/Match.h"

#include <algorithm>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Flower.h"
#include "game/farm/Herd.h"
#include "game/farm/MilkSale.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"

namespace {

// Not owned: whoever sets it keeps the match alive, and CurrentMatch may not be called while it is
// null.
Match* current = nullptr;

}  // namespace

Match& CurrentMatch() { return *current; }

void SetCurrentMatch(Match* match) { current = match; }

void Match::Step() {
  calendar.Advance();
  Farm farm = FarmView();
  milkSold += CollectMilk(farm);
  ServeNight();
  UpdateEntities();
  UpdateAllBuildings();
}

void Match::AddFlower(float x, float y) {
  flowers.Append(flowerCount, Flower::Create(static_cast<int32_t>(flowerCount), x, y));
}

Farm Match::FarmView() { return Farm{*this, *this, farmEvents, SoundOn(), fertilizerSpread}; }

void Match::AddCow(int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale, int32_t mother, float x, float y) {
  Farm farm = FarmView();
  ::AddCow(farm, breed, age, pregnancyStage, isMale, mother, x, y);
}

void Match::RemoveCow(int32_t index) {
  Farm farm = FarmView();
  ::RemoveCow(farm, index);
}

void Match::SellCow(int32_t index) {
  const Cow* cow = herd[index];
  if (!cow) return;
  // The value is read before RemoveCow, as the pointer may not outlive the cow's place in the
  // herd.
  cash += cow->value;
  RemoveCow(index);
  MoneyChanged();
}

void Match::ServeNight() {
  if (calendar.IsDaytime()) return;
  if (IsEndOfDay()) {
    EndOfDay();
    return;
  }
  const auto cows = herd.Used(cowCount);
  // all_of is true for an empty range, so a farm without cows is offered the new day too.
  newDayOffered = std::all_of(cows.begin(), cows.end(), [](const OwnedEntity<Cow>& cow) {
    return cow->activity == Cow::kLying || cow->activity == Cow::kDead;
  });
}

void Match::AddFarmer(float x, float y) {
  Farm farm = FarmView();
  ::AddFarmer(farm, x, y);
}

void Match::RemoveFarmer(int32_t index) {
  Farm farm = FarmView();
  ::RemoveFarmer(farm, index);
}

void Match::UpdateEntities() {
  Farm farm = FarmView();
  // The test comes before the decrement, so three cows are served as 2, 1, 0 and the unsigned
  // index ends cleanly.
  for (uint32_t i = cowCount; i-- > 0;) {
    if (Cow* cow = herd[i]) cow->Update(farm);
  }
  for (uint32_t i = farmerCount; i-- > 0;) {
    if (Farmer* farmer = farmers[i]) farmer->Update(farm);
  }
  for (uint32_t i = flowerCount; i-- > 0;) {
    if (Flower* flower = flowers[i]) flower->Update();
  }
  if (vehicle) vehicle->Update(farm);
  // Every walker has re-planned around the change by now.
  world.mapChanged = 0;
}

bool Match::CreatureStandsOn(CellPos cell) const {
  // Entries are used without a null test, so the first cowCount slots must be filled.
  for (const OwnedEntity<Cow>& cow : herd.Used(cowCount)) {
    if (cow->Cell() == cell) return true;
  }
  for (const OwnedEntity<Farmer>& farmer : farmers.Used(farmerCount)) {
    if (farmer->Cell() == cell) return true;
  }
  return false;
}

bool Match::BuyCow(int32_t breed, WorldPoint at) {
  if (!MarketHasRoom(*this)) return false;
  const bool bull = breed == 0;
  // AddCow gives no result; an unchanged count means no cow came, and nothing is paid.
  const uint32_t before = cowCount;
  // Breed 2 gives a female aged 12, breed 0 a male of Cow::kAdultAge.
  AddCow(breed, bull ? Cow::kAdultAge : kBoughtCowAge, 0, bull, -1, at.x, at.y);
  if (cowCount == before) return false;
  cash -= gameParams.purchasePrice[breed];
  return true;
}
