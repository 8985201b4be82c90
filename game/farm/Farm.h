#pragma once

// The match a creature lives in: the accounts and creature tables its rules
// read and change, where it notes what the player should hear of, and the
// two settings of the game they follow. The game hands one to every
// creature step; tests build their own around a small herd.

#include <cstdint>
#include <span>

#include "game/accounts/EntityTables.h"
#include "game/accounts/FarmAccounts.h"
#include "game/farm/FarmEvents.h"

struct Farm {
  FarmAccounts& accounts;
  EntityTables& tables;
  FarmEvents& events;
  bool soundEffects = true;   // a moo is heard
  int32_t manureSpreads = 0;  // times manure was spread on the pasture this match

  // The herd's used entries, in list order.
  std::span<const OwnedEntity<Cow>> Cows() const { return tables.herd.Used(accounts.cowCount); }
  std::span<const OwnedEntity<Farmer>> Farmers() const { return tables.farmers.Used(accounts.farmerCount); }
  // The entry at index, or null outside the used entries.
  Cow* CowAt(int32_t index) const {
    return index >= 0 && static_cast<uint32_t>(index) < accounts.cowCount ? tables.herd[static_cast<uint32_t>(index)]
                                                                          : nullptr;
  }
  Farmer* FarmerAt(int32_t index) const {
    return index >= 0 && static_cast<uint32_t>(index) < accounts.farmerCount
               ? tables.farmers[static_cast<uint32_t>(index)]
               : nullptr;
  }
};
