/*
 * Checks the farm's accounts in two parts: the fixed 184-byte block they are saved as, and the
 * bookkeeping of produced milk. The block tests fill a record with distinct values, write it, and
 * compare raw bytes or read it back. The milk tests set breed counts, price and malus, call
 * AddProducedMilk and compare the totals and the average. That malus lives in the global
 * gameParams, so their fixture resets it on both sides.
 */
#include "game/accounts/FarmAccounts.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "game/data/GameParams.h"

namespace {

// Assembles the word from single bytes, low byte first, so the result depends neither on the
// host's byte order nor on alignment.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// Every field a value of its own, so a field written at the wrong offset
// shows up as the wrong value there.
FarmAccounts DistinctAccounts() {
  FarmAccounts a;
  a.cowsValue = 1.5f;
  a.salaries = 2.5f;
  a.storedMilk = 3.5f;
  a.milkUnitValue = 4.5f;
  a.effectiveUnitValue = 5.5f;
  a.storedMilkValue = 6.5f;
  a.storedMilkEffectiveValue = 7.5f;
  a.stockEconomicFodder = 8.5f;
  a.stockGoodFodder = 9.5f;
  a.stockSpecialFodder = 10.5f;
  a.stockStraw = 11.5f;
  a.stockFertilizer = 12.5f;
  a.equipmentValue = 13.5f;
  a.buildingsValue = 14.5f;
  a.goodsValue = 15.5f;
  // Negative here and in bestDailyGain, so a lost sign shows as well.
  a.cash = -16.5f;
  a.startWorth = 17.5f;
  a.daysPlayed = 18;
  a.bestDailyGain = -19;
  a.prizeWon = 0xA1;
  a.creditsRunning = 0xA2;
  a.creditsOffset = 20;
  a.cowCount = 21;
  a.farmerCount = 22;
  a.pregnantCount = 23;
  a.flowerCount = 24;
  a.bullCount = 25;
  a.frisonaCount = 26;
  a.brunaCount = 27;
  a.jerseyCount = 28;
  a.maleCalfCount = 29;
  a.femaleCalfCount = 30;
  a.directorCount = 31;
  a.vetCount = 32;
  a.equipmentCount = 33;
  a.buildingCount = 34;
  a.managedFarmers = 35;
  a.freeFarmers = 36;
  // Continues the numbering: the seven job counts get 37 to 43, expected at offsets 156 to 180.
  for (int i = 0; i < FarmAccounts::kJobKinds; ++i) a.jobCounts[i] = 37 + i;
  return a;
}

TEST(FarmAccounts, EveryFieldSitsAtItsOffsetInThe184Bytes) {
  std::vector<uint8_t> bytes = {0xEE};  // appended after what is already there
  DistinctAccounts().WriteAccounts(bytes);
  ASSERT_EQ(bytes.size(), 1 + FarmAccounts::kRecordSize);
  // Drops the leading 0xEE so that the offsets below count from the start of the block.
  bytes.erase(bytes.begin());

  const float floats[] = {1.5f,  2.5f,  3.5f,  4.5f,  5.5f,  6.5f,  7.5f,   8.5f, 9.5f,
                          10.5f, 11.5f, 12.5f, 13.5f, 14.5f, 15.5f, -16.5f, 17.5f};
  for (size_t i = 0; i < std::size(floats); ++i) {
    // Compares bit patterns, so the stored float must match exactly and not just within a
    // tolerance.
    EXPECT_EQ(WordAt(bytes, 4 * i), std::bit_cast<uint32_t>(floats[i])) << "float at offset " << 4 * i;
  }
  const struct {
    size_t offset;
    int32_t value;
  } words[] = {{68, 18},  {72, -19}, {80, 20},  {84, 21},  {88, 22},  {92, 23},  {96, 24},  {100, 25}, {104, 26},
               {108, 27}, {112, 28}, {116, 29}, {120, 30}, {132, 31}, {136, 32}, {140, 33}, {144, 34}, {148, 35},
               {152, 36}, {156, 37}, {160, 38}, {164, 39}, {168, 40}, {172, 41}, {176, 42}, {180, 43}};
  for (const auto& w : words) {
    EXPECT_EQ(static_cast<int32_t>(WordAt(bytes, w.offset)), w.value) << "offset " << w.offset;
  }
  EXPECT_EQ(bytes[76], 0xA1) << "prizeWon";
  EXPECT_EQ(bytes[77], 0xA2) << "creditsRunning";
  for (const size_t padding : {78, 79, 124, 125, 126, 127, 128, 129, 130, 131}) {
    EXPECT_EQ(bytes[padding], 0) << "padding at " << padding;
  }
}

TEST(FarmAccounts, ABlockReadBackWritesTheSameBytes) {
  std::vector<uint8_t> saved;
  DistinctAccounts().WriteAccounts(saved);
  // Nonzero padding in a file does not leak into the fields.
  saved[78] = saved[125] = 0x55;

  FarmAccounts loaded;
  ASSERT_TRUE(loaded.ReadAccounts(saved));
  EXPECT_EQ(loaded.cash, -16.5f);
  EXPECT_EQ(loaded.bestDailyGain, -19);
  EXPECT_EQ(loaded.jobCounts[6], 43);
  std::vector<uint8_t> again;
  loaded.WriteAccounts(again);
  // The writer always puts 0 in the padding, so the two altered bytes must go back to 0 before the
  // blocks can be equal.
  saved[78] = saved[125] = 0;
  EXPECT_EQ(again, saved);
}

TEST(FarmAccounts, AShortBlockChangesNothing) {
  std::vector<uint8_t> saved;
  DistinctAccounts().WriteAccounts(saved);
  saved.pop_back();
  FarmAccounts loaded;
  loaded.cash = 7.0f;
  EXPECT_FALSE(loaded.ReadAccounts(saved));
  EXPECT_EQ(loaded.cash, 7.0f);
  // cowsValue sits at offset 0, so a reader that filled fields until the bytes ran out would
  // already have changed it.
  EXPECT_EQ(loaded.cowsValue, 0.0f);
}

class ProducedMilk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the malus is set, because Reset zeroes every tuning value.
    GameParams::Reset();
    gameParams.PERC_MALUS_3_RAZZE = 10.0f;
    accounts.milkUnitValue = 2.0f;
  }
  void TearDown() override { GameParams::Reset(); }

  FarmAccounts accounts;
};

TEST_F(ProducedMilk, TwoBreedsBookTheFullValue) {
  accounts.brunaCount = 2;
  accounts.frisonaCount = 1;
  accounts.AddProducedMilk(10.0f, 1.0f);
  // The effective value adds up quantity times unit value, 10 * 1 + 10 * 2 = 30, and the average
  // is 30 / 20 = 1.5. The stored value ignores those and uses milkUnitValue: 20 * 2 = 40.
  accounts.AddProducedMilk(10.0f, 2.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilk, 20.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilkEffectiveValue, 30.0f);
  EXPECT_FLOAT_EQ(accounts.effectiveUnitValue, 1.5f);
  EXPECT_FLOAT_EQ(accounts.storedMilkValue, 40.0f) << "at the current price";
}

TEST_F(ProducedMilk, AllThreeBreedsLowerTheValueBooked) {
  accounts.brunaCount = accounts.jerseyCount = accounts.frisonaCount = 1;
  // With all three breeds present the 10 percent malus applies: 10 * 1 * 0.9 = 9, and 9 / 10 gives
  // the average 0.9.
  accounts.AddProducedMilk(10.0f, 1.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilkEffectiveValue, 9.0f);
  EXPECT_FLOAT_EQ(accounts.effectiveUnitValue, 0.9f);
}

TEST_F(ProducedMilk, TakingAllMilkOutKeepsTheLastAverage) {
  accounts.AddProducedMilk(4.0f, 3.0f);
  // Milk leaves as a negative quantity at the current average: 4 * 3 - 4 * 3 brings stock and
  // value to 0, and the average stays at 3.
  accounts.AddProducedMilk(-4.0f, accounts.effectiveUnitValue);
  EXPECT_FLOAT_EQ(accounts.storedMilk, 0.0f);
  EXPECT_FLOAT_EQ(accounts.effectiveUnitValue, 3.0f) << "no division by an empty stock";
  EXPECT_FLOAT_EQ(accounts.storedMilkValue, 0.0f);
}

}  // namespace
