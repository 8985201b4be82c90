// Feeds arbitrary bytes to the saved-game reader: it must never crash, hang
// or touch memory outside its buffers, and a file it takes must hold exactly
// the records its counts promise, none beyond the farm's tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/accounts/EntityTables.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Flower.h"
#include "game/farm/Vehicle.h"
#include "game/shell/SavedMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The seeds are saved on a computer whose serial is 0.
  SavedMatch staged;
  if (ParseSavedMatch({data, size}, 0, staged) != SaveFault::kNone) return 0;
  const FarmAccounts& a = staged.accounts;
  const size_t items = staged.items.all.size();
  if (a.cowCount > EntityTables::kHerdSize || a.farmerCount > EntityTables::kFarmerSize ||
      a.flowerCount > EntityTables::kFlowerSize || items > ItemRegistry::kCapacity) {
    std::abort();
  }
  if (staged.cows.size() != a.cowCount || staged.farmers.size() != a.farmerCount ||
      staged.flowers.size() != a.flowerCount || !staged.vehicle) {
    std::abort();
  }
  const size_t records = items * Building::kRecordSize + a.cowCount * Cow::kRecordSize +
                         a.farmerCount * Farmer::kRecordSize + a.flowerCount * Flower::kRecordSize +
                         Vehicle::kRecordSize;
  if (size != SaveLayout::kRecords + records) std::abort();
  return 0;
}
