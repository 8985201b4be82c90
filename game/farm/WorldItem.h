#pragma once

// What the World knows of every building and piece of equipment placed on the
// map: its kind, registry index, anchor cell and footprint, and the stocks the
// farm books when it is sold. The building code derives its full record from
// this and the World owns each item through it.

#include <cstdint>

#include "game/farm/WorldCoords.h"

enum class BuildingType : uint32_t {
  StallPiece = 1,  // wall pieces of the stall, nursery and milking parlour
  DrinkingTrough = 2,
  FodderTrough = 3,
  FeedTrough = 4,
  Bed = 5,
  MilkingMachine = 6,
  MedicineCupboard = 7,
  Freezer = 8,
  HayBarn = 9,
  BigHayBarn = 10,  // the enlarged hay barn
  MilkSilo = 11,
  FodderSilo = 12,
  TrainingCentre = 13,
  FertilizerDepot = 14,
  BigFertilizerDepot = 15,  // the enlarged depot
  StrawStack = 16,
  Tree = 17,
  Office = 18,
};

class WorldItem {
 public:
  WorldItem(BuildingType kind, CellPos anchor) : type(kind), x(anchor.x), y(anchor.y) {}
  virtual ~WorldItem() = default;
  WorldItem(const WorldItem&) = delete;
  WorldItem& operator=(const WorldItem&) = delete;

  CellPos Anchor() const { return CellPos{x, y}; }

  BuildingType type;
  int32_t index = -1;  // position in the World's registry; -1 while unplaced
  int32_t x;           // anchor cell
  int32_t y;
  // The footprint grows from the anchor toward +x (width) and -y (height).
  int32_t footprintWidth = 1;
  int32_t footprintHeight = 1;
  uint8_t walkThrough = 0;  // 1: the footprint is not blocked (beds)
  uint8_t inUse = 0;        // 1 while a cow or farmer has claimed the item
  float food = 0.0f;
  float milk = 0.0f;
  float straw = 0.0f;
};
