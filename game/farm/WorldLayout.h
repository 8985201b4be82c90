#pragma once

// What reading the farm layout needs from the building code: placing an item
// the way a purchase does, and building the stall, the nursery and the
// milking parlour (floors and wall pieces) from their rectangles.

#include "game/farm/WorldCoords.h"
#include "game/farm/WorldItem.h"
#include "game/farm/Zones.h"

class LayoutBuilder {
 public:
  virtual ~LayoutBuilder() = default;

  // A new item of the kind with its anchor on the cell, footprint marked and
  // added to the World, as bought (the layout's cell is always on the map).
  virtual void PlaceItem(BuildingType type, CellPos anchor) = 0;
  // The floor and the wall pieces of Zone::Stall, Zone::Nursery or
  // Zone::Parlour, from the World's rectangle of that zone.
  virtual void BuildWalledArea(Zone zone) = 0;
};
