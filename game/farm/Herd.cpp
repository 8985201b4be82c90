// Adding a cow to the herd list and taking one off it.

#include "game/farm/Herd.h"

#include "game/accounts/EntityTables.h"
#include "game/accounts/FarmAccounts.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"

bool MarketHasRoom(const FarmAccounts& accounts) {
  // Widened before adding, so that the sum cannot wrap round.
  return int64_t{accounts.cowCount} + accounts.pregnantCount < int64_t{EntityTables::kHerdSize};
}

Cow* AddCow(Farm& farm, int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale, int32_t mother, float x,
            float y) {
  // Taken before Append, while the count still equals the position the new cow will get.
  const auto index = static_cast<int32_t>(farm.accounts.cowCount);
  if (farm.accounts.cowCount >= EntityTables::kHerdSize) return nullptr;
  std::unique_ptr<Cow> cow = Cow::Create(index, breed, age, pregnancyStage, isMale, mother, x, y, farm);
  if (!farm.tables.herd.Append(farm.accounts.cowCount, std::move(cow))) return nullptr;
  return farm.CowAt(index);
}

// The order matters: the mother, the calf and all references are looked up by the old numbering,
// so they are dealt with before Remove closes the gap.
void RemoveCow(Farm& farm, int32_t index) {
  Cow* leaving = farm.CowAt(index);
  if (!leaving) return;
  // Its mother is a mother no more, unless she is dead too.
  if (Cow* mother = farm.CowAt(leaving->mother); mother && !mother->IsDead()) mother->status = Cow::kAdultCow;
  // A calf is given a new mother while its reference still equals index; the search ends at the
  // first one found.
  for (const OwnedEntity<Cow>& cow : farm.Cows()) {
    if (cow->mother == index) {
      cow->FindFosterMother(farm);
      break;
    }
  }
  // With cow 3 leaving, a reference to cow 5 becomes 4, matching the place that cow is about to
  // take.
  for (const OwnedEntity<Cow>& cow : farm.Cows()) {
    if (cow.get() != leaving) FollowRemoval(cow->mother, index);
  }
  for (const OwnedEntity<Farmer>& farmer : farm.Farmers()) {
    for (int32_t* reference : {&farmer->cowToFetch, &farmer->cowLed, &farmer->cowToMilk, &farmer->cowMilked}) {
      FollowRemoval(*reference, index);
    }
  }
  leaving->ReleaseTarget();
  // The callback gives each moved cow its new place as listIndex, keeping the two equal. The
  // leaving cow is not used after this call.
  farm.tables.herd.Remove(farm.accounts.cowCount, static_cast<uint32_t>(index),
                          [](Cow& cow, uint32_t newIndex) { cow.listIndex = static_cast<int32_t>(newIndex); });
}
