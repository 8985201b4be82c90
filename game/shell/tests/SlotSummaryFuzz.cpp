// Feeds arbitrary bytes, as a slot's whole file, to the reader of the slot
// lists: it must never crash or read outside the bytes, and a slot it calls
// saved must have a date a match can reach and a value that is a number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/shell/SaveSlots.h"
#include "game/shell/SavedMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The seeds are saved on a computer whose serial is 0; the lists read
  // only the fixed sections of a file.
  const std::span<const uint8_t> file{data, size};
  const SaveSlots::Summary summary =
      SaveSlots::SummaryOf(file.first(std::min<size_t>(size, SaveLayout::kRecords)), size, 0);
  const bool saved = summary.state == SaveSlots::Summary::State::kSaved;
  if (saved && (!std::isfinite(summary.farmValue) || summary.clock.month < 1 || summary.clock.month > 12)) {
    std::abort();
  }
  if (saved && SaveSlots::DateText(summary).empty()) std::abort();
  SaveSlots::ValueText(summary);
  return 0;
}
