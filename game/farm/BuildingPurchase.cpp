/*
 * Carries out the purchases, upgrades and sales that change both the farm's cash and the World's
 * registry. Buying and loading end with the item owned by the registry, and callers get a plain
 * pointer to it. Upgrades and changes in the number of directors keep the same object and swap its
 * name, texts and picture. When an item leaves, the removal hook runs before the World drops it.
 */
#include "game/farm/BuildingPurchase.h"

#include <string>

#include "game/accounts/FarmAccounts.h"
#include "game/data/GameParams.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/World.h"

namespace {

// Turns the item into another picture set of the same place: name, texts
// and picture change, stock and footprint stay.
void Reshape(Building& b, BuildingType type, std::string_view pictureName) {
  const BuildingKind& kind = KindOf(type);
  // LoadPicture overwrites the footprint with the new picture's size. The old size is put back
  // because the map was marked with it and must later be cleared with it.
  const int32_t width = b.footprintWidth;
  const int32_t height = b.footprintHeight;
  b.type = type;
  b.SetName(pictureName);
  b.SetTexts(kind.displayKey, kind.descriptionKey);
  b.picture.Unload();
  b.LoadPicture();
  b.footprintWidth = width;
  b.footprintHeight = height;
}

// A null or wrong item is refused before anything changes. Capacity is left to the callers, since
// it is a different field for each kind.
bool Upgrade(Building* b, BuildingType from, BuildingType to, FarmAccounts& accounts) {
  if (!b || b->type != from) return false;
  Reshape(*b, to, KindOf(to).name);
  const float price = PriceOf(to);
  accounts.cash -= price;
  // Adds to the earlier value: an item worth 500 enlarged for 600 is then worth 800.
  b->resaleValue += price * 0.5f;
  return true;
}

std::string OfficeName(int32_t directors) { return "Ufficio" + std::to_string(directors); }

}  // namespace

bool CanAddBuilding(BuildingType type) {
  if (!world.HasRoomFor(type)) return false;
  // A null slot pointer means the kind may stand more than once; otherwise the slot must be empty.
  WorldItem** slot = world.items.SlotFor(type);
  return slot == nullptr || *slot == nullptr;
}

Building* BuyBuilding(BuildingType type, CellPos anchor, FarmAccounts& accounts) {
  if (type == BuildingType::StallPiece || !CanAddBuilding(type)) return nullptr;
  std::unique_ptr<Building> b = Building::Make(type, anchor);
  // Taken before the move below, which leaves b null.
  Building* bought = b.get();
  b->MarkFootprint(true);
  world.AddItem(std::move(b));
  accounts.cash -= PriceOf(type);
  return bought;
}

Building* PlaceSavedBuilding(std::unique_ptr<Building> b) {
  if (!b || !world.HasRoomFor(b->type)) return nullptr;
  // Must come before MarkFootprint, as the footprint is not in the record but comes from the
  // picture.
  b->LoadPicture();
  // Parse fills only the coordinates; this carries them over to the sprite.
  b->MoveTo(b->Anchor());
  Building* placed = b.get();
  // Marked only once registered: a refused item must leave no footprint.
  if (world.AddItem(std::move(b)) < 0) return nullptr;
  placed->MarkFootprint(true);
  return placed;
}

void KeepBuildingPictures() {
  // Relies on the kinds being numbered without gaps from 1, as the loop stops at the first unknown
  // number.
  for (uint32_t type = 1; IsBuildingType(type); ++type)
    Building::KeepPictures(KindOf(static_cast<BuildingType>(type)).name);
  for (int32_t directors = 1; directors <= kMaxDirectors; ++directors) Building::KeepPictures(OfficeName(directors));
}

bool UpgradeHayBarn(FarmAccounts& accounts) {
  Building* barn = AsBuilding(world.items.hayBarn);
  if (!Upgrade(barn, BuildingType::HayBarn, BuildingType::BigHayBarn, accounts)) return false;
  barn->foodCapacity = gameParams.MAX_CIBO_FIENILE2;
  return true;
}

bool UpgradeDepot(FarmAccounts& accounts) {
  Building* depot = AsBuilding(world.items.depot);
  if (!Upgrade(depot, BuildingType::FertilizerDepot, BuildingType::BigFertilizerDepot, accounts)) return false;
  depot->manureCapacity = gameParams.MAX_CONCIME_DEPOSITO2;
  return true;
}

bool SellBuilding(int32_t index, FarmAccounts& accounts, const ItemRemovalHook& followRemoval) {
  Building* b = AsBuilding(world.Item(index));
  if (!b) return false;
  // The value is read and the hook called while the item is still registered; b must not be used
  // after RemoveItem.
  accounts.cash += b->resaleValue;
  if (followRemoval) followRemoval(index);
  return world.RemoveItem(index, accounts);
}

Building* Office() { return AsBuilding(world.items.office); }

Building* AddDirector(FarmAccounts& accounts) {
  if (Building* office = Office()) {
    if (office->directors >= kMaxDirectors) return nullptr;
    office->directors += 1;
    // The name carries the new count, so going from one director to two loads Ufficio2.
    Reshape(*office, BuildingType::Office, OfficeName(office->directors));
    return office;
  }
  const ZoneRect& offices = world.Rect(Zone::Offices);
  const CellPos anchor{offices.x0, offices.y1};
  if (offices.IsEmpty() || !IsOnMap(anchor)) return nullptr;
  // The new office starts with one director, set when the building is made.
  return BuyBuilding(BuildingType::Office, anchor, accounts);
}

bool RemoveDirector(FarmAccounts& accounts, const ItemRemovalHook& followRemoval) {
  Building* office = Office();
  if (!office) return false;
  office->directors -= 1;
  // From 3 directors to 2 the office takes the Ufficio2 picture; from 1 to 0 it is removed
  // instead, as there is no picture for zero.
  if (office->directors > 0) {
    Reshape(*office, BuildingType::Office, OfficeName(office->directors));
    return true;
  }
  const int32_t index = office->index;
  if (followRemoval) followRemoval(index);
  return world.RemoveItem(index, accounts);
}
