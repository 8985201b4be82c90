#pragma once

// The kinds of building and equipment: picture folder, texts, price and the
// stocks each one is bought with.

#include <cstdint>

#include "game/data/GameParams.h"
#include "game/farm/WorldItem.h"

struct BuildingKind {
  BuildingType type;
  const char* name;            // picture folder, e.g. "Abbeveratoio"
  const char* displayKey;      // text table key of the display name; null: none
  const char* descriptionKey;  // list key of the five lines, "DESC_...(%i)="; null: none
  float GameParams::*price;    // null: free (trees, the office, wall pieces)
};

// The kind's row; every BuildingType has one.
const BuildingKind& KindOf(BuildingType type);
// Whether the number names a kind (1 .. 18).
bool IsBuildingType(uint32_t value);
// What the kind costs to buy; 0 for the free ones.
float PriceOf(BuildingType type);
// Whether creatures walk over the kind's footprint (beds): it blocks no cell.
constexpr bool IsWalkThrough(BuildingType type) { return type == BuildingType::Bed; }
