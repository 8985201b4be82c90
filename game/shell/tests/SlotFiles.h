#pragma once

// The smallest file a slot's summary takes for a saved game: the fixed
// sections of a farm with no items, animals or flowers, then the vehicle's
// record (zeros), with the clock and the money given.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/farm/Vehicle.h"
#include "game/shell/SavedMatch.h"

struct SlotHead {
  uint32_t serial = 0;
  uint32_t month = 3, year = 2003, hours = 7, minutes = 0;
  float cash = 0.0f, goods = 0.0f;
};

inline std::string SlotHeadFile(const SlotHead& head) {
  std::vector<uint8_t> bytes(SaveLayout::kRecords + Vehicle::kRecordSize, 0);
  const auto put = [&](size_t at, const void* value) { std::memcpy(&bytes[at], value, 4); };
  std::memcpy(bytes.data(), "GSAV", 4);
  put(4, &head.serial);
  put(SaveLayout::kClock + 4, &head.minutes);
  put(SaveLayout::kClock + 8, &head.hours);
  put(SaveLayout::kClock + 16, &head.month);
  put(SaveLayout::kClock + 20, &head.year);
  put(SaveLayout::kAccounts + 56, &head.goods);
  put(SaveLayout::kAccounts + 60, &head.cash);
  return std::string(bytes.begin(), bytes.end());
}
