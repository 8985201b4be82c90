// The World's registry operations: adding, removing and finding placed items.

#include <algorithm>

#include "game/accounts/FarmAccounts.h"
#include "game/farm/World.h"

namespace {

// Takes what the item held out of the farm's books.
void UnbookStocks(const WorldItem& item, FarmAccounts& accounts) {
  if (item.milk > 0.0f) accounts.AddProducedMilk(-item.milk, accounts.effectiveUnitValue);
  switch (item.type) {
    case BuildingType::FeedTrough:
    case BuildingType::FodderSilo: accounts.stockSpecialFodder -= item.food; break;
    case BuildingType::HayBarn:
    case BuildingType::BigHayBarn:
      accounts.stockEconomicFodder = 0.0f;
      accounts.stockGoodFodder = 0.0f;
      break;
    case BuildingType::StrawStack: accounts.stockStraw -= item.straw; break;
    default: break;
  }
}

}  // namespace

int32_t World::AddItem(std::unique_ptr<WorldItem> item) {
  // Stall pieces are refused here because they live in their own list, filled by AddStallPiece.
  // The item is taken by value, so a refused one is destroyed on return.
  if (!item || item->type == BuildingType::StallPiece || !items.HasRoomFor(item->type)) return -1;
  WorldItem* added = item.get();
  items.all.push_back(std::move(item));
  items.RebuildTypeLists();
  return added->index;
}

bool World::RemoveItem(int32_t index, FarmAccounts& accounts) {
  WorldItem* item = Item(index);
  if (!item) return false;
  // Unmarked whatever its walk-through flag: nothing else stands there.
  MarkBlocked(item->Anchor(), item->footprintWidth, item->footprintHeight, false);
  MarkOccupied(item->Anchor(), item->footprintWidth, item->footprintHeight, false);
  UnbookStocks(*item, accounts);
  // Erasing destroys the item, so the ground marks and the books, which both read it, are settled
  // before. The type lists hold plain pointers and must be rebuilt straight after. Later items
  // move down one place: with 3 removed, the old 4 is found at 3.
  items.all.erase(items.all.begin() + index);
  RebuildTypeLists(accounts);
  return true;
}

void World::RebuildTypeLists(FarmAccounts& accounts) {
  items.RebuildTypeLists();
  accounts.storedMilk = items.HeldMilk();
}

WorldItem* World::Item(int32_t index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  return items.all[index].get();
}

bool World::AddStallPiece(std::unique_ptr<WorldItem> piece) {
  if (!piece || !items.HasRoomFor(BuildingType::StallPiece)) return false;
  items.stallPieces.push_back(std::move(piece));
  return true;
}

void World::SortStallPieces() {
  // The 64-bit sum cannot overflow. Pieces with equal sums, such as (3, 4) and (5, 2), keep their
  // earlier order.
  std::stable_sort(items.stallPieces.begin(), items.stallPieces.end(),
                   [](const auto& a, const auto& b) { return int64_t{a->x} + a->y < int64_t{b->x} + b->y; });
}

void World::ReleaseItems() {
  items.ClearTypeLists();
  items.all.clear();
  items.stallPieces.clear();
}

// Nearness is the squared straight-line distance, not the length of the way: from (2, 3) to (5, 7)
// it is 9 + 16 = 25. On a tie the item earlier in the list stays. With no match the result is -1,
// which Item turns into null.
int32_t World::FindNearestFree(const ItemList& list, CellPos from,
                               const std::function<bool(const WorldItem&)>& test) const {
  int32_t nearest = -1;
  int64_t nearestDistance = 0;
  for (const WorldItem* item : list) {
    if (item->inUse || (test && !test(*item))) continue;
    const int64_t dx = int64_t{item->x} - from.x;
    const int64_t dy = int64_t{item->y} - from.y;
    const int64_t distance = dx * dx + dy * dy;
    // Only a strictly nearer item can win, so the search is spared otherwise.
    if (nearest >= 0 && distance >= nearestDistance) continue;
    // An unreachable item leaves the best so far untouched, so a farther one can still win.
    if (!IsReachable(from, item->Anchor())) continue;
    nearest = item->index;
    nearestDistance = distance;
  }
  return nearest;
}
