/*
 * Tests how the world keeps its items: one numbered registry that owns them, with a list or a
 * single slot for some kinds pointing into it. An item's index is its place in the registry, so a
 * removal moves the later ones down, and indexes held elsewhere must be passed through
 * FollowRemoval afterwards. Removal also frees the item's cells and takes its contents out of the
 * accounts, which is why the fixture's accounts go into each call. Wall pieces are kept apart from
 * the registry and sorted for drawing.
 */
#include "game/farm/ItemRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/accounts/EntityTables.h"
#include "game/accounts/FarmAccounts.h"
#include "game/farm/World.h"
#include "game/farm/tests/WorldFixture.h"

namespace {

class ItemRegistryTest : public WorldTest {
 protected:
  // Placed as a purchase places it: footprint marked, then registered.
  WorldItem* Buy(BuildingType type, CellPos anchor, int32_t w = 1, int32_t h = 1) {
    auto item = std::make_unique<WorldItem>(type, anchor);
    item->footprintWidth = w;
    item->footprintHeight = h;
    // The plain pointer is taken before the move, which leaves item empty. The world owns the item
    // from then on, so the pointer is good only until the item is removed.
    WorldItem* raw = item.get();
    world.MarkBlocked(anchor, w, h, true);
    world.MarkOccupied(anchor, w, h, true);
    EXPECT_GE(world.AddItem(std::move(item)), 0);
    return raw;
  }

  // Copies the list so that one comparison covers its members, their number and their order.
  static std::vector<WorldItem*> Listed(const ItemList& list) { return {list.begin(), list.end()}; }

  // Each test gets a fresh fixture object, so its bookings start from new accounts.
  FarmAccounts accounts;
};

// The kinds are mixed on purpose. The second trough is item 3 in the registry but second in its
// list, which shows that the two orders are kept separately.
TEST_F(ItemRegistryTest, ItemsGoToTheirKindsListOrSlotInRegistryOrder) {
  WorldItem* trough = Buy(BuildingType::DrinkingTrough, {1, 1});
  WorldItem* tree = Buy(BuildingType::Tree, {2, 2});
  WorldItem* barn = Buy(BuildingType::BigHayBarn, {3, 3});
  WorldItem* secondTrough = Buy(BuildingType::DrinkingTrough, {4, 4});
  WorldItem* office = Buy(BuildingType::Office, {5, 5});
  WorldItem* depot = Buy(BuildingType::FertilizerDepot, {6, 6});

  EXPECT_EQ(world.ItemCount(), 6);
  EXPECT_EQ(tree->index, 1);
  EXPECT_EQ(secondTrough->index, 3);
  EXPECT_EQ(Listed(world.items.drinkingTroughs), (std::vector<WorldItem*>{trough, secondTrough}));
  EXPECT_EQ(world.items.hayBarn, barn) << "the enlarged barn keeps the barn's slot";
  EXPECT_EQ(world.items.office, office);
  EXPECT_EQ(world.items.depot, depot);
  for (ItemList* list : {&world.items.fodderTroughs, &world.items.beds, &world.items.milkSilos}) {
    EXPECT_EQ(list->Count(), 0u) << "trees have no list of their own";
  }
}

TEST_F(ItemRegistryTest, RemovingItemThreeOfFiveRenumbersTheRest) {
  std::vector<WorldItem*> troughs;
  for (int32_t i = 0; i < 5; ++i) troughs.push_back(Buy(BuildingType::FodderTrough, {10 + i, 0}));
  int32_t cowHeadingForThree = 3;
  int32_t cowHeadingForFour = 4;

  ASSERT_TRUE(world.RemoveItem(3, accounts));
  // Stand-alone indexes have to follow the removal. One that named the removed item becomes -1,
  // one above it drops by one, so 4 becomes 3 and still means the same trough.
  FollowRemoval(cowHeadingForThree, 3);
  FollowRemoval(cowHeadingForFour, 3);

  EXPECT_EQ(world.ItemCount(), 4);
  EXPECT_EQ(world.Item(3), troughs[4]);
  EXPECT_EQ(troughs[4]->index, 3);
  EXPECT_EQ(Listed(world.items.fodderTroughs),
            (std::vector<WorldItem*>{troughs[0], troughs[1], troughs[2], troughs[4]}));
  EXPECT_EQ(cowHeadingForThree, -1);
  EXPECT_EQ(cowHeadingForFour, 3);
  EXPECT_EQ(world.CellAt({13, 0}).blocked, 0) << "footprint unmarked";
  EXPECT_EQ(world.CellAt({13, 0}).occupied, 0);
  EXPECT_FALSE(GridBlocked({13, 0}));
  // The last trough has a new index but has not moved, so its cell must stay blocked. Clearing by
  // the new index instead of the position would free the wrong cell.
  EXPECT_TRUE(GridBlocked({14, 0}));

  // Four items are left, so 3 is the last valid index and 4 is just past the end.
  EXPECT_FALSE(world.RemoveItem(4, accounts));
  EXPECT_FALSE(world.RemoveItem(-1, accounts));
}

TEST_F(ItemRegistryTest, AWalkThroughFootprintIsClearedAsWell) {
  auto bed = std::make_unique<WorldItem>(BuildingType::Bed, CellPos{5, 5});
  bed->walkThrough = 1;
  bed->footprintWidth = 2;
  // Only occupied is marked, as cows may walk over the bed. The block set by hand below is on its
  // second cell, so the removal has to clear both marks over the full width.
  world.MarkOccupied({5, 5}, 2, 1, true);
  world.AddItem(std::move(bed));
  world.MarkBlocked({6, 5}, 1, 1, true);  // however that came about, the sale frees it
  ASSERT_TRUE(world.RemoveItem(0, accounts));
  EXPECT_EQ(world.CellAt({6, 5}).blocked, 0);
  EXPECT_EQ(world.CellAt({6, 5}).occupied, 0);
}

TEST_F(ItemRegistryTest, SellingTakesWhatTheItemHeldOutOfTheBooks) {
  accounts.milkUnitValue = 1.0f;
  WorldItem* silo = Buy(BuildingType::MilkSilo, {1, 0});
  WorldItem* freezer = Buy(BuildingType::Freezer, {2, 0});
  silo->milk = 30.0f;
  freezer->milk = 10.0f;
  // Books the same 40 units that the silo and the freezer hold, at an effective value of 2 each.
  accounts.AddProducedMilk(40.0f, 2.0f);
  Buy(BuildingType::FodderSilo, {3, 0})->food = 6.0f;
  Buy(BuildingType::FeedTrough, {4, 0})->food = 2.0f;
  Buy(BuildingType::HayBarn, {5, 0});
  Buy(BuildingType::StrawStack, {6, 0})->straw = 5.0f;
  accounts.stockSpecialFodder = 8.0f;
  accounts.stockEconomicFodder = 3.0f;
  accounts.stockGoodFodder = 4.0f;
  accounts.stockStraw = 9.0f;

  ASSERT_TRUE(world.RemoveItem(0, accounts));
  // Taking out the silo leaves 40 - 30 = 10 units. They are worth 10 times 2 = 20 by effective
  // value and 10 times 1 = 10 by price.
  EXPECT_FLOAT_EQ(accounts.storedMilk, 10.0f) << "the milk left in the freezer";
  EXPECT_FLOAT_EQ(accounts.storedMilkEffectiveValue, 20.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilkValue, 10.0f);

  // Index 1 is removed four times because the later items move down each time. That takes the
  // fodder silo, feed trough, barn and stack in turn and leaves the freezer at 0.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(world.RemoveItem(1, accounts));
  // The special fodder falls by what each held, 8 - 6 - 2 = 0.
  EXPECT_FLOAT_EQ(accounts.stockSpecialFodder, 0.0f);
  // The test put no food in the barn, yet both kinds of fodder drop to nothing. Selling the barn
  // clears these two stocks whatever it held.
  EXPECT_FLOAT_EQ(accounts.stockEconomicFodder, 0.0f);
  EXPECT_FLOAT_EQ(accounts.stockGoodFodder, 0.0f);
  // Straw is taken off by amount, 9 - 5 = 4, unlike the barn's two stocks.
  EXPECT_FLOAT_EQ(accounts.stockStraw, 4.0f);
  EXPECT_EQ(world.items.hayBarn, nullptr);
  EXPECT_EQ(world.items.strawStack, nullptr);
  EXPECT_EQ(world.ItemCount(), 1);
}

// A saved game brings its accounts and its items separately; the milk booked
// as stored is the milk the items hold once the lists are rebuilt.
TEST_F(ItemRegistryTest, AfterARebuildStoredMilkIsTheMilkTheItemsHold) {
  Buy(BuildingType::MilkSilo, {1, 0})->milk = 30.0f;
  Buy(BuildingType::Freezer, {2, 0})->milk = 10.0f;
  Buy(BuildingType::DrinkingTrough, {3, 0});
  Buy(BuildingType::MilkSilo, {4, 0})->milk = 5.5f;
  accounts.storedMilk = 123.0f;  // out of step with the items
  accounts.effectiveUnitValue = 2.0f;
  accounts.storedMilkEffectiveValue = 80.0f;
  accounts.storedMilkValue = 40.0f;

  world.RebuildTypeLists(accounts);
  // The sum is 30 + 10 + 5.5 from the silos and the freezer. The wrong 123 is replaced, not
  // corrected by a difference.
  EXPECT_FLOAT_EQ(accounts.storedMilk, 45.5f) << "after reading the items";
  EXPECT_FLOAT_EQ(accounts.effectiveUnitValue, 2.0f) << "the saved values of the milk stay";
  EXPECT_FLOAT_EQ(accounts.storedMilkEffectiveValue, 80.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilkValue, 40.0f);

  // The books are put wrong again to show that a removal also counts afresh. Taking 10 off 7 would
  // give -3, while the two silos left hold 30 + 5.5 = 35.5.
  accounts.storedMilk = 7.0f;
  ASSERT_TRUE(world.RemoveItem(1, accounts));
  EXPECT_FLOAT_EQ(accounts.storedMilk, 35.5f) << "after the freezer is removed";
}

TEST_F(ItemRegistryTest, FullListsRefuseTheItem) {
  for (uint32_t i = 0; i < ItemRegistry::kMilkSiloCapacity; ++i) {
    ASSERT_GE(world.AddItem(std::make_unique<WorldItem>(BuildingType::MilkSilo, CellPos{1, 1})), 0);
  }
  EXPECT_FALSE(world.HasRoomFor(BuildingType::MilkSilo));
  EXPECT_EQ(world.AddItem(std::make_unique<WorldItem>(BuildingType::MilkSilo, CellPos{1, 1})), -1);
  // A tree has no list of its own, so a full silo list does not stop it. Only the limit of the
  // whole registry does.
  EXPECT_TRUE(world.HasRoomFor(BuildingType::Tree));

  // Fills what the silos left free. The items share one cell, which AddItem accepts, so placing
  // them sensibly is up to the caller.
  while (world.ItemCount() < static_cast<int32_t>(ItemRegistry::kCapacity)) {
    ASSERT_GE(world.AddItem(std::make_unique<WorldItem>(BuildingType::Tree, CellPos{1, 1})), 0);
  }
  EXPECT_FALSE(world.HasRoomFor(BuildingType::Tree));
  EXPECT_EQ(world.AddItem(std::make_unique<WorldItem>(BuildingType::Tree, CellPos{1, 1})), -1);
  EXPECT_EQ(world.AddItem(std::make_unique<WorldItem>(BuildingType::StallPiece, CellPos{1, 1})), -1)
      << "wall pieces have a list of their own";
  EXPECT_EQ(world.ItemCount(), 256);
}

TEST_F(ItemRegistryTest, TheNearestFreeReachableItemWinsAndTiesGoToTheEarlier) {
  WorldItem* farEast = Buy(BuildingType::DrinkingTrough, {20, 0});
  WorldItem* north = Buy(BuildingType::DrinkingTrough, {10, 3});
  WorldItem* south = Buy(BuildingType::DrinkingTrough, {10, -3});
  const CellPos cow{10, 0};

  // North and south are both 3 cells away and the far trough 10. North was bought before south and
  // so has the lower index, which settles the tie.
  EXPECT_EQ(world.FindNearestFree(world.items.drinkingTroughs, cow), north->index) << "north comes first";
  north->inUse = 1;
  EXPECT_EQ(world.FindNearestFree(world.items.drinkingTroughs, cow), south->index);
  // An extra condition can rule out items that are free. With north in use and south refused, only
  // the trough 10 cells away is left.
  auto notSouth = [&](const WorldItem& item) { return &item != south; };
  EXPECT_EQ(world.FindNearestFree(world.items.drinkingTroughs, cow, notSouth), farEast->index);

  // Walls all round the far trough.
  world.MarkBlocked({19, 1}, 3, 3, true);
  // North is in use, south is refused by the condition and the far one can no longer be reached,
  // so no index is left to return.
  EXPECT_EQ(world.FindNearestFree(world.items.drinkingTroughs, cow, notSouth), -1);
  EXPECT_EQ(world.FindNearestFree(world.items.beds, cow), -1) << "an empty list";
}

TEST_F(ItemRegistryTest, WallPiecesAreKeptInDrawingOrder) {
  std::vector<WorldItem*> pieces;
  for (const CellPos c : {CellPos{5, 5}, CellPos{1, 1}, CellPos{3, 7}, CellPos{0, 2}, CellPos{9, 0}}) {
    auto piece = std::make_unique<WorldItem>(BuildingType::StallPiece, c);
    // Sorting moves the owning pointers and not the pieces themselves, so these plain pointers
    // still name the same pieces afterwards.
    pieces.push_back(piece.get());
    ASSERT_TRUE(world.AddStallPiece(std::move(piece)));
  }
  world.SortStallPieces();
  std::vector<WorldItem*> order;
  for (const auto& piece : world.items.stallPieces) order.push_back(piece.get());
  // Sums 10, 2, 10, 2, 9: equal sums keep the order they were added in.
  EXPECT_EQ(order, (std::vector<WorldItem*>{pieces[1], pieces[3], pieces[4], pieces[0], pieces[2]}));
  EXPECT_EQ(world.ItemCount(), 0) << "wall pieces are no registry items";
}

}  // namespace
