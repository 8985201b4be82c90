/*
 * Moves bought stock into the farm's buildings and manure out of the depot, keeping building
 * contents, stock totals and cash in step. Purchases are cut to the room available before anything
 * is charged, so a full store costs nothing. Both manure operations share one withdrawal that
 * takes the full amount or none.
 */
#include "game/farm/StoreFilling.h"

#include <algorithm>

#include "game/accounts/FarmAccounts.h"
#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/World.h"

namespace {

constexpr float kUnitsPerPurchase = 100.0f;
constexpr float kPricedUnits = 100.0f;              // fodder and straw are priced per 100 units
constexpr float kSpecialFodderPerPurchase = 10.0f;  // also the units its price is for

bool TakeManure(FarmAccounts& accounts, float amount) {
  Building* depot = AsBuilding(world.items.depot);
  // Checked before either figure changes, so a refusal leaves depot and stock as they were.
  if (!depot || depot->manure < amount) return false;
  depot->manure -= amount;
  accounts.stockFertilizer -= amount;
  return true;
}

}  // namespace

float FillHayBarn(FarmAccounts& accounts, bool goodFodder) {
  Building* barn = AsBuilding(world.items.hayBarn);
  if (!barn) return 0.0f;
  const float amount = std::clamp(barn->foodCapacity - barn->food, 0.0f, kUnitsPerPurchase);
  if (amount <= 0.0f) return 0.0f;
  // Turns the percentage into units before the food grows. With 100 units at 50 percent, 50 are
  // good; adding 100 good units gives 150 of 200, or 75 percent, while 100 economy units give 25
  // percent.
  const float good = barn->goodShare * barn->food * 0.01f;
  barn->food += amount;
  barn->goodShare = (goodFodder ? good + amount : good) / barn->food * 100.0f;
  (goodFodder ? accounts.stockGoodFodder : accounts.stockEconomicFodder) += amount;
  const float price = goodFodder ? gameParams.COSTO_MANGIME_BUONO : gameParams.COSTO_MANGIME_ECONOMICO;
  accounts.cash -= amount * price / kPricedUnits;
  return amount;
}

float FillStrawStack(FarmAccounts& accounts) {
  Building* stack = AsBuilding(world.items.strawStack);
  if (!stack) return 0.0f;
  const float amount = std::clamp(stack->strawCapacity - stack->straw, 0.0f, kUnitsPerPurchase);
  if (amount <= 0.0f) return 0.0f;
  stack->straw += amount;
  accounts.stockStraw += amount;
  accounts.cash -= amount * gameParams.COSTO_PAGLIA / kPricedUnits;
  return amount;
}

float FillFodderSilos(FarmAccounts& accounts) {
  float left = kSpecialFodderPerPurchase;
  for (WorldItem* item : world.items.fodderSilos) {
    Building* silo = AsBuilding(item);
    // What one silo cannot hold passes to the next: with room for 4 in the first, 6 remain for the
    // second.
    const float taken = std::clamp(gameParams.MAX_CIBO_SILOS_MANGIMI - silo->food, 0.0f, left);
    silo->food += taken;
    accounts.stockSpecialFodder += taken;
    left -= taken;
    if (left <= 0.0f) break;
  }
  const float bought = kSpecialFodderPerPurchase - left;
  accounts.cash -= bought * gameParams.COSTO_MANGIME_SPECIALE / kSpecialFodderPerPurchase;
  return bought;
}

bool SpreadManure(FarmAccounts& accounts) { return TakeManure(accounts, kSpreadManure); }

bool DisposeManure(FarmAccounts& accounts) {
  // The fee is charged only after the manure has really left the depot.
  if (!TakeManure(accounts, kDisposedManure)) return false;
  accounts.cash -= gameParams.COSTO_SMALTIMENTO_CONCIME;
  return true;
}
