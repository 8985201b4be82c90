#pragma once

// The farm's money, stocks and counts: the block at the head of the game
// state that a saved game stores as 184 bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct FarmAccounts {
  // Bytes of the saved block; the field comments give each one's offset.
  static constexpr size_t kRecordSize = 184;
  // Managed farmers per job 2 to 8, in the management panel's order.
  static constexpr int kJobKinds = 7;

  float cowsValue = 0.0f;                 // 0
  float salaries = 0.0f;                  // 4: due per day
  float storedMilk = 0.0f;                // 8: held in the farm's containers
  float milkUnitValue = 0.0f;             // 12: current price of one unit
  float effectiveUnitValue = 0.0f;        // 16: average value of the stored units
  float storedMilkValue = 0.0f;           // 20: storedMilk at the current price
  float storedMilkEffectiveValue = 0.0f;  // 24: at the values it was produced with
  float stockEconomicFodder = 0.0f;       // 28
  float stockGoodFodder = 0.0f;           // 32
  float stockSpecialFodder = 0.0f;        // 36
  float stockStraw = 0.0f;                // 40
  float stockFertilizer = 0.0f;           // 44
  float equipmentValue = 0.0f;            // 48: kinds 2 to 8
  float buildingsValue = 0.0f;            // 52: kinds 9 to 16
  float goodsValue = 0.0f;                // 56
  float cash = 0.0f;                      // 60
  float startWorth = 0.0f;                // 64: cash + goods at the start of the match
  int32_t daysPlayed = 0;                 // 68
  int32_t bestDailyGain = 0;              // 72: the score shown is 50 times this
  uint8_t prizeWon = 0;                   // 76
  uint8_t creditsRunning = 0;             // 77; 78..79 padding
  int32_t creditsOffset = 0;              // 80: pixels
  uint32_t cowCount = 0;                  // 84
  uint32_t farmerCount = 0;               // 88
  int32_t pregnantCount = 0;              // 92
  uint32_t flowerCount = 0;               // 96
  int32_t bullCount = 0;                  // 100: adults of breed 0
  int32_t frisonaCount = 0;               // 104: adults of breed 3
  int32_t brunaCount = 0;                 // 108: adults of breed 1
  int32_t jerseyCount = 0;                // 112: adults of breed 2
  int32_t maleCalfCount = 0;              // 116: under 24 months
  int32_t femaleCalfCount = 0;            // 120; 124..131 reserved
  uint32_t directorCount = 0;             // 132
  uint32_t vetCount = 0;                  // 136
  int32_t equipmentCount = 0;             // 140
  int32_t buildingCount = 0;              // 144
  uint32_t managedFarmers = 0;            // 148: 3 per director
  int32_t freeFarmers = 0;                // 152
  int32_t jobCounts[kJobKinds] = {};      // 156

  // Appends the 184-byte block.
  void WriteAccounts(std::vector<uint8_t>& out) const;
  // Replaces every field from the front of bytes. False, with nothing
  // changed, when fewer than 184 bytes are given.
  bool ReadAccounts(std::span<const uint8_t> bytes);

  // Books milk that reaches (or, negative, leaves) the farm's containers at
  // unitValue per unit. While cows of all three milk breeds live on the farm
  // every unit is booked at PERC_MALUS_3_RAZZE percent less.
  void AddProducedMilk(float amount, float unitValue);
};
