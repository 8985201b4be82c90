/*
 * Changes the office's head counts and settles the cost in the farm's cash, with the office looked
 * up afresh on each hire or dismissal. Hiring also marks cows that already show illness, while a
 * diagnosis marks one cow for a fee.
 */
#include "game/farm/OfficeStaff.h"

#include <algorithm>

#include "game/data/GameParams.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/ItemReferences.h"

bool HireVeterinarian(Farm& farm) {
  Building* office = Office();
  if (!office) return false;
  office->veterinarians += 1;
  for (const OwnedEntity<Cow>& cow : farm.Cows()) {
    if (cow->IllnessShows()) cow->diseaseKnown = 1;
  }
  return true;
}

bool FireVeterinarian(FarmAccounts& accounts) {
  Building* office = Office();
  if (!office || office->veterinarians <= 0) return false;
  office->veterinarians -= 1;
  accounts.cash -= gameParams.STIPENDIO_VETERINARIO;
  return true;
}

bool FireDirector(Farm& farm) {
  Building* office = Office();
  if (!office) return false;
  FarmAccounts& accounts = farm.accounts;
  accounts.cash -= gameParams.STIPENDIO_DIRIGENTE;
  // Clamped before the cast to unsigned, where -1 would turn into a huge farmer limit.
  const int32_t directorsLeft = std::max(office->directors - 1, 0);
  accounts.managedFarmers = static_cast<uint32_t>(directorsLeft) * kFarmersPerDirector;
  FollowDirectors(farm);
  // The office goes with its last director: its veterinarians are paid off.
  if (directorsLeft == 0) {
    accounts.cash -= static_cast<float>(office->veterinarians) * gameParams.STIPENDIO_VETERINARIO;
    office->veterinarians = 0;
  }
  // Comes last because the steps above still read and write through the office pointer, and this
  // call may take the building away.
  return RemoveDirector(accounts, [&farm](int32_t removed) { FollowItemRemoval(farm, removed); });
}

void DiagnoseCow(Cow& cow, FarmAccounts& accounts) {
  cow.diseaseKnown = 1;
  accounts.cash -= gameParams.COSTO_DIAGNOSI;
}
