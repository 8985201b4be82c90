// Adding a farmer to the list and taking one off it.

#include "game/farm/FarmerList.h"

#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"

namespace {

// A farmer in the directors' reach who has no job from them becomes a
// managed farmer without work. One still busy with what he did before keeps
// at it until he stops, as one taken off a job does.
void MakeFree(Farmer& farmer, FarmAccounts& accounts) {
  if (farmer.job == Farmer::kNoJob) farmer.job = Farmer::kFree;
  farmer.assignedJob = Farmer::kFree;
  accounts.freeFarmers += 1;
}

// Farmers 1 to managedFarmers work under the directors; farmer 0 is the
// player's own.
bool UnderDirectors(const FarmAccounts& accounts, int32_t index) {
  return index >= 1 && static_cast<uint32_t>(index) <= accounts.managedFarmers;
}

}  // namespace

void FollowDirectors(Farm& farm) {
  for (const OwnedEntity<Farmer>& farmer : farm.Farmers()) {
    const bool managed = farmer->assignedJob != Farmer::kNoJob;
    if (UnderDirectors(farm.accounts, farmer->listIndex) == managed) continue;
    if (managed) {
      farmer->Unassign(farm.accounts);
    } else {
      MakeFree(*farmer, farm.accounts);
    }
  }
}

Farmer* AddFarmer(Farm& farm, float x, float y) {
  const auto index = static_cast<int32_t>(farm.accounts.farmerCount);
  if (farm.accounts.farmerCount >= EntityTables::kFarmerSize) return nullptr;
  std::unique_ptr<Farmer> farmer = Farmer::Create(index, x, y, farm);
  if (!farm.tables.farmers.Append(farm.accounts.farmerCount, std::move(farmer))) return nullptr;
  FollowDirectors(farm);
  return farm.FarmerAt(index);
}

void RemoveFarmer(Farm& farm, int32_t index) {
  Farmer* leaving = farm.FarmerAt(index);
  if (!leaving) return;
  if (Cow* led = farm.CowAt(leaving->cowLed)) {
    led->DecideActivity(farm);
  } else if (Cow* milked = farm.CowAt(leaving->cowMilked)) {
    milked->DecideActivity(farm);
  }
  // Only the store he is loading in is held by him; any other target item
  // may be held by a cow.
  const bool loading = leaving->phase == Farmer::kLoadingFood || leaving->phase == Farmer::kLoadingStraw;
  if (WorldItem* store = world.Item(leaving->targetItem); store && loading) store->inUse = 0;
  leaving->Unassign(farm.accounts);
  farm.tables.farmers.Remove(farm.accounts.farmerCount, static_cast<uint32_t>(index),
                             [&farm](Farmer& farmer, uint32_t newIndex) {
                               farmer.listIndex = static_cast<int32_t>(newIndex);
                               for (const int32_t cow : {farmer.cowLed, farmer.cowMilked}) {
                                 if (Cow* c = farm.CowAt(cow)) c->leader = farmer.listIndex;
                               }
                             });
  // The farmers moving up may come into the directors' reach, and the one
  // moving into place 0 leaves it.
  FollowDirectors(farm);
}

void DismissFarmer(Farm& farm, int32_t index) {
  const Farmer* leaving = farm.FarmerAt(index);
  if (!leaving) return;
  farm.accounts.cash -= leaving->salary;
  RemoveFarmer(farm, index);
}

bool GiveJob(Farm& farm, int32_t job) {
  if (job < Farmer::kHandMilking || job > Farmer::kPasturing) return false;
  for (const OwnedEntity<Farmer>& farmer : farm.Farmers()) {
    if (farmer->assignedJob != Farmer::kFree) continue;
    farm.accounts.freeFarmers -= 1;
    farm.accounts.jobCounts[job - Farmer::kHandMilking] += 1;
    farmer->assignedJob = job;
    // A free farmer takes up a job only when he stops; one that is strolling or
    // has not yet chosen his next stroll would otherwise keep strolling.
    if (farmer->phase == Farmer::kStrolling || farmer->phase == Farmer::kIdle) farmer->Stop();
    return true;
  }
  return false;
}

bool TakeFromJob(Farm& farm, int32_t job) {
  if (job < Farmer::kHandMilking || job > Farmer::kPasturing) return false;
  int32_t& count = farm.accounts.jobCounts[job - Farmer::kHandMilking];
  if (count <= 0) return false;
  for (const OwnedEntity<Farmer>& farmer : farm.Farmers()) {
    if (farmer->assignedJob != job) continue;
    count -= 1;
    farm.accounts.freeFarmers += 1;
    // He finishes what he is doing and then strolls, free for the next job.
    farmer->assignedJob = Farmer::kFree;
    return true;
  }
  return false;
}

bool PromoteFarmer(Farm& farm, int32_t index) {
  if (!farm.FarmerAt(index)) return false;
  const Building* office = AddDirector(farm.accounts);
  if (!office) return false;
  farm.accounts.managedFarmers = static_cast<uint32_t>(office->directors) * kFarmersPerDirector;
  // Leaving the list also brings the farmers now within the directors'
  // reach under their management.
  RemoveFarmer(farm, index);
  return true;
}
