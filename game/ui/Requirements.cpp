/*
 * Turns a requirement code into the text that tells what the farm lacks, or null when it lacks
 * nothing. The code indexes the text table, and a check with one case per told code looks at the
 * live world and the player's selection. The diagnosis check is shared: code 14 uses it, and it
 * can be called alone. Nothing is stored between calls, so an answer holds only for that moment.
 */
#include "game/ui/Requirements.h"

#include "game/data/TextTable.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/World.h"
#include "game/ui/PlayScreenHost.h"

namespace {

// Whether the farm has what the code asks for.
bool Present(uint32_t code) {
  const ItemRegistry& items = world.items;
  switch (code) {
    case 1: return items.office != nullptr;
    case 2: return items.milkSilos.Count() > 0;
    case 3: return items.fodderSilos.Count() > 0;
    case 4: return items.hayBarn != nullptr;
    case 5: return items.hayBarn != nullptr && items.hayBarn->type == BuildingType::BigHayBarn;
    case 6: return items.strawStack != nullptr;
    case 7: return items.depot != nullptr;
    case 8: return items.medicineCupboards.Count() > 0;
    case 9: return items.trainingCentre != nullptr;
    case 10: {
      const Farmer* farmer = Host().SelectedFarmer();
      return farmer && farmer->trainingBar.value == farmer->trainingBar.maximum;
    }
    case 11: return items.freezers.Count() > 0;
    case 12: return items.fodderTroughs.Count() > 0;
    case 13: return items.beds.Count() > 0;
    case 14: return DiagnosisWanted();
    case 15: return world.LandForSale();
    // A code without a case counts as met.
    default: return true;
  }
}

constexpr const char* kTexts[] = {
    nullptr,
    "REQUIRES_OFFICE=",
    "REQUIRES_MILK_SILOS=",
    "REQUIRES_FODDER_SILOS=",
    "REQUIRES_GRANARY1=",
    "REQUIRES_GRANARY2=",
    "REQUIRES_STRAWSTACK=",
    "REQUIRES_FERTILIZER_DEPOT=",
    "REQUIRES_CUPBOARD=",
    "REQUIRES_SCHOOL=",
    "REQUIRES_UPGRADES=",
    "REQUIRES_FREEZER=",
    "REQUIRES_FODDERTROUGH1=",
    "REQUIRES_PALLET=",
    "REQUIRES_SICK_COW=",
    "REQUIRES_FREE_LAND=",
};

}  // namespace

const char16_t* MissingRequirement(uint32_t code) {
  // The range test must come first, since it guards the array index: code 16 is already past the
  // end.
  if (code >= std::size(kTexts) || !kTexts[code] || Present(code)) return nullptr;
  return TextTable::Get(kTexts[code]);
}

bool DiagnosisWanted() {
  const Cow* cow = Host().SelectedCow();
  return cow && cow->IllnessShows() && !cow->diseaseKnown;
}
