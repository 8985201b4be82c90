/*
 * Takes buildings through their life in the world: bought, saved and read back, enlarged,
 * restocked, shown in the panel and sold. Buying and selling change the registry, the map cells
 * and the accounts together, so the tests look at all three and expect a refused call to leave
 * them alone. Items are found by registry index, which follows the order of purchase, and several
 * expected values rest on that order.
 */
#include "game/farm/Building.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/farm/BuildingPurchase.h"
#include "game/farm/StoreFilling.h"
#include "game/farm/World.h"
#include "game/farm/pathfind/PathFind.h"
#include "game/farm/tests/BuildingFixture.h"

namespace {

// Comparing these bytes covers every saved field at once, with no need to compare buildings member
// by member.
std::vector<uint8_t> Record(const Building& b) {
  std::vector<uint8_t> bytes;
  RecordWriter w(bytes);
  b.Write(w);
  return bytes;
}

// The fields are given distinct values before saving, so that one dropped or swapped in the record
// would show up in the bytes.
TEST_F(BuildingTest, SavedRecordReadsBackByteIdenticalAndIsPlacedWithItsFootprint) {
  Building* barn = BuyBuilding(BuildingType::HayBarn, {14, 2}, accounts);
  ASSERT_NE(barn, nullptr);
  barn->food = 321.5f;
  barn->goodShare = 37.5f;
  barn->medicine = {1.0f, 2.0f, 3.0f};
  barn->inUse = 1;
  barn->veterinarians = 2;
  barn->SetDescription(4, u"Ultima riga \u00e8");
  const std::vector<uint8_t> saved = Record(*barn);
  ASSERT_EQ(saved.size(), Building::kRecordSize);
  // Block A starts with the registry index, block B with the type.
  EXPECT_EQ(saved[0], 0);
  EXPECT_EQ(saved[Building::kBlockASize], static_cast<uint8_t>(BuildingType::HayBarn));
  // Nine bytes are compared so that the zero ending the eight-letter name is checked too.
  EXPECT_EQ(std::memcmp(&saved[Building::kBlockASize + 61], "Fienile1", 9), 0) << "name after inUse";

  // Emptying the world frees the single hay barn slot and lets the barn take index 0 again. The
  // index is part of the record, so at another index the bytes would differ.
  ClearWorld();
  RecordReader r(saved);
  const Building* read = PlaceSavedBuilding(Building::Parse(r));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(r.Consumed(), Building::kRecordSize);
  EXPECT_EQ(Record(*read), saved);
  EXPECT_EQ(read->Description(4), u"Ultima riga \u00e8");
  EXPECT_EQ(world.items.hayBarn, read);
  EXPECT_EQ(world.CellAt({14, 2}).blocked, 1);
  EXPECT_EQ(world.CellAt({14, 2}).occupied, MapCell::kCovered);
}

// The cell grid, the obstacle grid and the map-changed flag.
std::vector<uint8_t> MapImage() {
  std::vector<uint8_t> image;
  world.WriteCells(image);
  // Stride times rows covers the stored array with its border, so a stray write there would be
  // noticed too.
  image.insert(image.end(), pathGrid.Cells(), pathGrid.Cells() + pathGrid.Stride() * pathGrid.Rows());
  image.push_back(world.mapChanged);
  return image;
}

TEST_F(BuildingTest, RefusedRecordsLeaveTheMapAndTheRegistryAsTheyWere) {
  // 24 milk silos fill their list, so the last case below is refused for lack of room although its
  // record is sound.
  for (int i = 0; i < 24; ++i) ASSERT_NE(BuyBuilding(BuildingType::MilkSilo, {i, 30}, accounts), nullptr);
  // Make builds an item without registering it, which is why the count below stays at 24.
  const std::vector<uint8_t> trough = Record(*Building::Make(BuildingType::DrinkingTrough, {14, 2}));
  std::vector<uint8_t> badType = trough;
  // The first byte of block B holds the type, and 99 is none of the known ones.
  badType[Building::kBlockASize] = 99;
  std::vector<uint8_t> badName = trough;
  // Four characters and their closing zero overwrite the start of the name; the compiler reads the
  // double backslash as one.
  std::memcpy(&badName[Building::kBlockASize + 61], "..\\x", 5);
  const struct {
    const char* why;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", std::vector<uint8_t>(trough.begin(), trough.end() - 1)},
      {"unknown type", badType},
      {"name that is no picture folder", badName},
      {"the milk silos' list is full", Record(*Building::Make(BuildingType::MilkSilo, {30, 30}))},
  };
  // The purchases above may have raised the flag. It is cleared before the image is taken, or a
  // refused item that raises it again would go unnoticed.
  world.mapChanged = 0;
  const std::vector<uint8_t> before = MapImage();
  for (const auto& c : cases) {
    RecordReader r(c.bytes);
    EXPECT_EQ(PlaceSavedBuilding(Building::Parse(r)), nullptr) << c.why;
    EXPECT_EQ(world.ItemCount(), 24) << c.why;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both images in full.
    EXPECT_TRUE(MapImage() == before) << c.why << ": the refused item left its footprint on the map";
  }
}

TEST_F(BuildingTest, PurchaseTakesThePriceAndSetsTheStocksOfItsKind) {
  Building* trough = BuyBuilding(BuildingType::FodderTrough, {30, 14}, accounts);
  Building* bed = BuyBuilding(BuildingType::Bed, {31, 14}, accounts);
  Building* tree = BuyBuilding(BuildingType::Tree, {5, 5}, accounts);
  ASSERT_TRUE(trough && bed && tree);
  // The tree costs nothing. The bed's price is not set by the fixture, so it is read from the
  // parameters instead of being written as a number.
  EXPECT_FLOAT_EQ(accounts.cash, 10000.0f - 200.0f - gameParams.COSTO_GIACIGLIO);
  EXPECT_FLOAT_EQ(trough->food, 20.0f) << "a new fodder trough is full";
  // Half the price of 200 is kept as resale value.
  EXPECT_FLOAT_EQ(trough->resaleValue, 100.0f);
  EXPECT_FLOAT_EQ(bed->straw, 4.0f);
  EXPECT_EQ(tree->selectable, 0);
  EXPECT_EQ(world.items.fodderTroughs.Count(), 1u);
  // A bed is walked over, a trough is not; both cover their cell.
  EXPECT_EQ(world.CellAt({31, 14}).blocked, 0);
  EXPECT_EQ(world.CellAt({30, 14}).blocked, 1);
  EXPECT_EQ(world.CellAt({31, 14}).occupied, MapCell::kCovered);
}

TEST_F(BuildingTest, PurchaseBeyondAListOrSlotIsRefusedAndNotPaid) {
  ASSERT_NE(BuyBuilding(BuildingType::HayBarn, {14, 2}, accounts), nullptr);
  // Taken after the first barn, this is 5000. The sum after the silos starts from it, so a charge
  // for the refused second barn would show there.
  const float cash = accounts.cash;
  EXPECT_EQ(BuyBuilding(BuildingType::HayBarn, {18, 2}, accounts), nullptr);
  for (int i = 0; i < 24; ++i) ASSERT_NE(BuyBuilding(BuildingType::MilkSilo, {i, 30}, accounts), nullptr);
  const float afterSilos = accounts.cash;
  // 24 silos at 400 cost 9600, which takes the cash from 5000 to -4600: BuyBuilding does not
  // refuse a purchase for lack of money.
  EXPECT_FLOAT_EQ(afterSilos, cash - 24 * 400.0f);
  EXPECT_EQ(BuyBuilding(BuildingType::MilkSilo, {30, 30}, accounts), nullptr);
  EXPECT_FLOAT_EQ(accounts.cash, afterSilos);
  // The refused silo must not have claimed its cell either.
  EXPECT_EQ(world.CellAt({30, 30}).occupied, 0);
}

TEST_F(BuildingTest, UpgradesKeepStockAndAddHalfTheirPriceToTheResaleValue) {
  EXPECT_FALSE(UpgradeHayBarn(accounts)) << "no barn yet";
  Building* barn = BuyBuilding(BuildingType::HayBarn, {14, 2}, accounts);
  Building* depot = BuyBuilding(BuildingType::FertilizerDepot, {18, 2}, accounts);
  barn->food = 700.0f;
  barn->footprintWidth = 3;  // as its picture would give it
  depot->manure = 20.0f;
  // The upgrade changes the building in place, so the pointer, the registry index and the world's
  // hay barn slot stay valid, and so do the stock and the footprint.
  ASSERT_TRUE(UpgradeHayBarn(accounts));
  ASSERT_TRUE(UpgradeDepot(accounts));
  EXPECT_FALSE(UpgradeHayBarn(accounts)) << "already enlarged";
  // This leaves 600.
  EXPECT_FLOAT_EQ(accounts.cash, 10000.0f - 5000.0f - 800.0f - 3000.0f - 600.0f);

  EXPECT_EQ(barn->type, BuildingType::BigHayBarn);
  EXPECT_EQ(barn->Name(), "Fienile2");
  EXPECT_EQ(barn->DisplayName(), u"Fienile ampliato");
  EXPECT_FLOAT_EQ(barn->foodCapacity, 2000.0f);
  EXPECT_FLOAT_EQ(barn->food, 700.0f);
  EXPECT_EQ(barn->footprintWidth, 3);
  EXPECT_EQ(depot->type, BuildingType::BigFertilizerDepot);
  EXPECT_FLOAT_EQ(depot->manureCapacity, 120.0f);
  EXPECT_EQ(world.items.hayBarn, barn);

  // Sold: half the price and half the enlargement come back.
  const float before = accounts.cash;
  std::vector<int32_t> followed;
  // The barn is at index 0 and the depot at 1. Removing the barn moves the depot to 0, so indexes
  // held elsewhere go stale; the callback receives the removed index so that its owner can adjust
  // them.
  ASSERT_TRUE(SellBuilding(barn->index, accounts, [&](int32_t i) { followed.push_back(i); }));
  // Half of 5000 plus half of 3000 brings the cash from 600 to 4600.
  EXPECT_FLOAT_EQ(accounts.cash, before + 2500.0f + 1500.0f);
  EXPECT_EQ(followed, std::vector<int32_t>{0});
  EXPECT_EQ(world.ItemCount(), 1);
  EXPECT_EQ(world.items.hayBarn, nullptr);
  EXPECT_EQ(Placed(0).type, BuildingType::BigFertilizerDepot);
  // Index 5 lies past the last item, so nothing is sold.
  EXPECT_FALSE(SellBuilding(5, accounts, nullptr));
}

TEST_F(BuildingTest, TheOfficeGrowsWithItsDirectorsAndGoesWithTheLast) {
  // The zone has to be set before the first director, because the office is placed from it: its
  // anchor (6, 2) is made of the first and last values here.
  world.Rect(Zone::Offices) = {6, -2, 11, 2};
  ASSERT_NE(AddDirector(accounts), nullptr);
  Building* office = Office();
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->Anchor(), (CellPos{6, 2}));
  EXPECT_FLOAT_EQ(accounts.cash, 10000.0f) << "the office is free";
  // A further director joins the existing office instead of creating a second one.
  ASSERT_EQ(AddDirector(accounts), office);
  EXPECT_EQ(office->directors, 2);
  EXPECT_EQ(office->Name(), "Ufficio2");
  const std::vector<InfoLine> lines = office->InfoLines(accounts);
  EXPECT_NE(std::find(lines.begin(), lines.end(), InfoLine{488, u"Direttori: 2"}), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), InfoLine{500, u"Nessun veterinario"}), lines.end());
  // Two directors at 150 each make 300; with no veterinarian employed, nothing is added at the
  // rate of 90.
  EXPECT_NE(std::find(lines.begin(), lines.end(), InfoLine{512, u"Stipendi: 300.00"}), lines.end());
  ASSERT_NE(AddDirector(accounts), nullptr);
  EXPECT_EQ(AddDirector(accounts), nullptr) << "three directors at most";

  ASSERT_TRUE(RemoveDirector(accounts, nullptr));
  // Going from three directors to two brings back the picture name for two.
  EXPECT_EQ(office->Name(), "Ufficio2");
  ASSERT_TRUE(RemoveDirector(accounts, nullptr));
  // The last removal also takes the office out of the registry. The callback may be null even
  // then.
  ASSERT_TRUE(RemoveDirector(accounts, nullptr));
  EXPECT_EQ(Office(), nullptr);
  EXPECT_EQ(world.ItemCount(), 0);
  EXPECT_FALSE(RemoveDirector(accounts, nullptr));
}

TEST_F(BuildingTest, FodderSiloRefillsNearbyFeedTroughsInListOrder) {
  // The first trough is beside the silo and the second touches it diagonally, so both are within
  // one cell; the far one is two columns away.
  Building* silo = BuyBuilding(BuildingType::FodderSilo, {37, 15}, accounts);
  Building* first = BuyBuilding(BuildingType::FeedTrough, {38, 15}, accounts);
  Building* second = BuyBuilding(BuildingType::FeedTrough, {36, 14}, accounts);
  Building* far = BuyBuilding(BuildingType::FeedTrough, {39, 15}, accounts);
  // The stock of 4 is just what the two near troughs lack: 3 to lift the first from 7 to 10 and 1
  // for the second.
  silo->food = 4.0f;
  first->food = 7.0f;
  second->food = 9.0f;
  // The silo was bought first, so it is updated first and hands out its fodder during its own
  // update.
  for (int32_t i = 0; i < world.ItemCount(); ++i) Placed(i).Update();
  EXPECT_FLOAT_EQ(first->food, 10.0f);
  EXPECT_FLOAT_EQ(second->food, 10.0f);
  EXPECT_FLOAT_EQ(silo->food, 0.0f);
  EXPECT_FLOAT_EQ(far->food, 0.0f) << "two cells away";
}

TEST_F(BuildingTest, SpecialFodderFillsTheSilosInRegistryOrderAndIsPaidForWhatFoundRoom) {
  gameParams.COSTO_MANGIME_SPECIALE = 30.0f;  // for 10 units
  const struct {
    const char* what;
    float firstFood, secondFood;
    float firstAfter, secondAfter, bought;
  } cases[] = {
      {"8 free in each", 32.0f, 32.0f, 40.0f, 34.0f, 10.0f},
      {"4 free in all", 38.0f, 38.0f, 40.0f, 40.0f, 4.0f},
      {"both full", 40.0f, 40.0f, 40.0f, 40.0f, 0.0f},
  };
  Building* first = BuyBuilding(BuildingType::FodderSilo, {37, 15}, accounts);
  Building* second = BuyBuilding(BuildingType::FodderSilo, {37, 18}, accounts);
  // One call buys at most 10 units at 30 / 10 = 3 each. With 8 free in each silo, the first takes
  // 8 and the second the remaining 2, for 30 in all; with 2 free in each, only 4 are bought, for
  // 12.
  for (const auto& c : cases) {
    first->food = c.firstFood;
    second->food = c.secondFood;
    accounts.cash = 1000.0f;
    // The accounts keep their own total of the fodder, which must start equal to the silos'
    // contents for the sums below to match.
    accounts.stockSpecialFodder = c.firstFood + c.secondFood;
    EXPECT_FLOAT_EQ(FillFodderSilos(accounts), c.bought) << c.what;
    EXPECT_FLOAT_EQ(first->food, c.firstAfter) << c.what;
    EXPECT_FLOAT_EQ(second->food, c.secondAfter) << c.what;
    EXPECT_FLOAT_EQ(accounts.stockSpecialFodder, c.firstAfter + c.secondAfter) << c.what;
    EXPECT_FLOAT_EQ(accounts.cash, 1000.0f - c.bought * 3.0f) << c.what;
  }
}

TEST_F(BuildingTest, PanelOfANewFeedTrough) {
  Building* trough = BuyBuilding(BuildingType::FeedTrough, {38, 15}, accounts);
  trough->resaleValue = 0.0f;
  const std::vector<InfoLine> lines = trough->DrawInfo(accounts);
  // The title, five description lines and one stock line make seven.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], (InfoLine{300, u"Mangimaia"}));
  EXPECT_EQ(lines[1], (InfoLine{404, u"Mangime speciale"}));
  // The text table has only the first description line; the others are still listed, as empty
  // text, so the positions stay fixed.
  EXPECT_EQ(lines[5], (InfoLine{452, u""}));
  // Unlike a fodder trough, a new feed trough starts empty.
  EXPECT_EQ(lines[6], (InfoLine{500, u"Mangime: 0.0/10.0"}));

  trough->ghost = true;
  trough->resaleValue = 12.5f;
  const std::vector<InfoLine> placing = trough->InfoLines(accounts);
  // The count stays at seven because the value line takes the place of the stock line.
  ASSERT_EQ(placing.size(), 7u) << "a ghost shows its price, not its stock";
  EXPECT_EQ(placing[6], (InfoLine{512, u"Valore: 12.50"}));
}

}  // namespace
