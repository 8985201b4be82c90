/*
 * Finds placed items by kind without searching the owning list. ListFor and SlotFor hold the
 * mapping from kind to list or single slot, and both the room check and the rebuild go through it.
 * The lists and slots hold bare pointers into the owning list, so they must be rebuilt after an
 * item is taken out of it, before anyone follows them.
 */
#include "game/farm/ItemRegistry.h"

ItemList* ItemRegistry::ListFor(BuildingType type) {
  switch (type) {
    case BuildingType::DrinkingTrough: return &drinkingTroughs;
    case BuildingType::FodderTrough: return &fodderTroughs;
    case BuildingType::FeedTrough: return &feedTroughs;
    case BuildingType::Bed: return &beds;
    case BuildingType::MilkingMachine: return &milkingMachines;
    case BuildingType::MedicineCupboard: return &medicineCupboards;
    case BuildingType::Freezer: return &freezers;
    case BuildingType::MilkSilo: return &milkSilos;
    case BuildingType::FodderSilo: return &fodderSilos;
    default: return nullptr;
  }
}

// Both sizes of hay barn share one slot, as do both sizes of depot, so a user of the slot need not
// ask which size stands there.
WorldItem** ItemRegistry::SlotFor(BuildingType type) {
  switch (type) {
    case BuildingType::HayBarn:
    case BuildingType::BigHayBarn: return &hayBarn;
    case BuildingType::TrainingCentre: return &trainingCentre;
    case BuildingType::FertilizerDepot:
    case BuildingType::BigFertilizerDepot: return &depot;
    case BuildingType::StrawStack: return &strawStack;
    case BuildingType::Office: return &office;
    default: return nullptr;
  }
}

bool ItemRegistry::HasRoomFor(BuildingType type) const {
  // Stall pieces live in their own list, so a full registry does not keep them out, nor do they
  // use up its places.
  if (type == BuildingType::StallPiece) return stallPieces.size() < kCapacity;
  if (all.size() >= kCapacity) return false;
  // ListFor only hands out a pointer; nothing is changed through it here.
  const ItemList* list = const_cast<ItemRegistry*>(this)->ListFor(type);
  // With 24 milk silos a further one is refused even if the registry is far below 256. A kind
  // without a list is limited by the registry alone; whether its slot is taken is not looked at
  // here.
  return list == nullptr || !list->Full();
}

void ItemRegistry::ClearTypeLists() {
  for (ItemList* list : {&drinkingTroughs, &fodderTroughs, &feedTroughs, &beds, &freezers, &milkingMachines, &milkSilos,
                         &fodderSilos, &medicineCupboards}) {
    list->Clear();
  }
  for (WorldItem** slot : {&hayBarn, &strawStack, &trainingCentre, &depot, &office}) *slot = nullptr;
}

// Clearing first keeps items from being listed twice. Walking the registry in order gives each
// list that same order, and if two items share a slot the later one holds it.
void ItemRegistry::RebuildTypeLists() {
  ClearTypeLists();
  for (size_t i = 0; i < all.size(); ++i) {
    WorldItem* item = all[i].get();
    item->index = static_cast<int32_t>(i);
    if (ItemList* list = ListFor(item->type)) {
      list->Append(item);
    } else if (WorldItem** slot = SlotFor(item->type)) {
      *slot = item;
    }
  }
}

float ItemRegistry::HeldMilk() const {
  float milk = 0.0f;
  for (const auto& item : all) milk += item->milk;
  return milk;
}
