#pragma once

// The World's registry of placed items: the owning list in registry order,
// the stall's wall pieces, and the lists and single slots that find items of
// one kind. Only the two owning lists delete items.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/farm/WorldItem.h"

// Items of one kind in registry order; a fixed capacity and no ownership.
class ItemList {
 public:
  explicit ItemList(uint32_t capacity) : capacity_(capacity) { items_.reserve(capacity); }

  uint32_t Count() const { return static_cast<uint32_t>(items_.size()); }
  uint32_t Capacity() const { return capacity_; }
  bool Full() const { return items_.size() >= capacity_; }
  WorldItem* operator[](uint32_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // False when the list is full.
  bool Append(WorldItem* item) {
    if (Full()) return false;
    items_.push_back(item);
    return true;
  }
  void Clear() { items_.clear(); }

 private:
  uint32_t capacity_;
  std::vector<WorldItem*> items_;
};

struct ItemRegistry {
  static constexpr uint32_t kCapacity = 256;  // every list but the milk silos'
  static constexpr uint32_t kMilkSiloCapacity = 24;

  // The list of a kind that has one; null for the kinds kept in a single
  // slot, trees and stall pieces.
  ItemList* ListFor(BuildingType type);
  // The single slot of a kind that has one, else null.
  WorldItem** SlotFor(BuildingType type);

  // Whether an item of the kind still fits the owning list and its own list.
  bool HasRoomFor(BuildingType type) const;

  // Refills the kind lists and slots from the owning list, giving each item
  // its position there as its registry index.
  void RebuildTypeLists();
  // Every kind list and slot emptied; the items stay.
  void ClearTypeLists();
  // The milk held by every item, in registry order.
  float HeldMilk() const;

  // Every placed item except the stall pieces; an item's position is its
  // registry index.
  std::vector<std::unique_ptr<WorldItem>> all;
  // The wall pieces, kept in drawing order (by x + y of the anchor).
  std::vector<std::unique_ptr<WorldItem>> stallPieces;

  ItemList drinkingTroughs{kCapacity};
  ItemList fodderTroughs{kCapacity};
  ItemList feedTroughs{kCapacity};
  ItemList beds{kCapacity};
  ItemList freezers{kCapacity};
  ItemList milkingMachines{kCapacity};
  ItemList milkSilos{kMilkSiloCapacity};
  ItemList fodderSilos{kCapacity};
  ItemList medicineCupboards{kCapacity};

  WorldItem* hayBarn = nullptr;  // either size
  WorldItem* strawStack = nullptr;
  WorldItem* trainingCentre = nullptr;
  WorldItem* depot = nullptr;  // either size
  WorldItem* office = nullptr;
};
