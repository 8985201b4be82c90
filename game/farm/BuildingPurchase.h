#pragma once

// Buying, enlarging and selling buildings and equipment, placing those of a
// saved game, and the office that grows with each director.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/farm/Building.h"

struct FarmAccounts;

// Told the registry index of an item taken off the farm, so that the cows'
// and farmers' references to items follow the removal.
using ItemRemovalHook = std::function<void(int32_t removedIndex)>;

// Whether one more item of the kind fits the farm: the registry's lists
// (256 items, 24 milk silos, ...) and, for the kinds the farm has only once
// (hay barn, straw stack, training centre, depot, office), an empty slot.
bool CanAddBuilding(BuildingType type);

// Buys an item of the kind with its anchor on the cell: the price leaves
// cash, the footprint is marked and the item joins the registry. Null, with
// nothing paid or marked, when the farm has no room for it.
Building* BuyBuilding(BuildingType type, CellPos anchor, FarmAccounts& accounts);

// Puts one item of a saved game (Building::Parse) into the registry with its
// picture loaded and its footprint marked. Null, with the map and the
// registry as they were, when the registry has no room for it.
Building* PlaceSavedBuilding(std::unique_ptr<Building> b);

// The hay barn becomes the enlarged one (stock and footprint stay) for
// COSTO_MIGLIORA_FIENILE. False, with nothing paid, when there is no small
// barn.
bool UpgradeHayBarn(FarmAccounts& accounts);

// The pictures of every kind one may buy, enlarge to or grow the office into,
// into the animation keep: no purchase of a match reads a file.
void KeepBuildingPictures();
// The same for the fertilizer depot, for COSTO_MIGLIORA_DEPOSITO_CONCIME.
bool UpgradeDepot(FarmAccounts& accounts);

// Sells the item at the registry index: its resale value goes to cash, the
// references follow and the World takes it off the map. False when there is
// no such item.
bool SellBuilding(int32_t index, FarmAccounts& accounts, const ItemRemovalHook& followRemoval);

// The office has a picture for each number of directors up to this.
constexpr int32_t kMaxDirectors = 3;
// Each director manages this many farmers.
constexpr uint32_t kFarmersPerDirector = 3;

// A farmer becomes a director: the office is built (free) on the offices'
// (x0, y1) cell with one director, or the office gains one and its picture
// grows. Null when the office already has its 3 directors or cannot be built.
Building* AddDirector(FarmAccounts& accounts);
// One director leaves: the office shrinks, and goes when the last one has
// left (severance and staff changes are the employment command's). False
// when there is no office.
bool RemoveDirector(FarmAccounts& accounts, const ItemRemovalHook& followRemoval);

// The office, or null.
Building* Office();
