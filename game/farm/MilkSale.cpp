// The milk sale to the parked collection vehicle.

#include "game/farm/MilkSale.h"

#include <algorithm>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/farm/Farm.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"

namespace {

// A full tank takes 1500 clock seconds to fill.
constexpr float kCapacityPerSecond = 0.00066666666f;

// The stored milk's books after amount has left at the current price: its
// values follow the smaller store, and the price moves a share of the way
// toward what the stored milk is worth.
void BookSale(FarmAccounts& a, float amount) {
  a.cash += amount * a.milkUnitValue;
  a.storedMilk -= amount;
  a.storedMilkValue = a.storedMilk * a.milkUnitValue;
  a.storedMilkEffectiveValue = a.storedMilk * a.effectiveUnitValue;
  a.milkUnitValue += (a.effectiveUnitValue - a.milkUnitValue) * gameParams.PERC_VARIAZIONE_VALORE_LATTE * 0.01f;
}

// Takes up to amount out of the containers in list order; returns what is
// left to take.
float EmptyContainers(const ItemList& containers, float amount) {
  for (WorldItem* container : containers) {
    const float taken = std::min(container->milk, amount);
    container->milk -= taken;
    amount -= taken;
  }
  return amount;
}

}  // namespace

float CollectMilk(Farm& farm) {
  Vehicle* vehicle = farm.tables.vehicle.get();
  if (!vehicle || !vehicle->IsParked()) return 0.0f;
  FarmAccounts& a = farm.accounts;
  const float flow = static_cast<float>(calendar.speed) * vehicle->capacity * kCapacityPerSecond;
  // A full tank takes no more, whatever time is left before it leaves.
  const float room = vehicle->capacity - vehicle->load;
  const float amount = std::min({flow, a.storedMilk, room});
  if (amount <= 0.0f) return 0.0f;
  vehicle->load += amount;
  BookSale(a, amount);
  EmptyContainers(world.items.freezers, EmptyContainers(world.items.milkSilos, amount));
  return amount;
}
