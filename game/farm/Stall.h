#pragma once

// The three walled areas, built from their zone rectangles: floor pictures,
// the wall pieces in drawing order, and the doors left open in the walls.
// They are built when the layout is read and again when a saved game is
// loaded; the wall pieces themselves are never saved.

#include "game/farm/WorldLayout.h"

struct FarmAccounts;

void BuildStall();
void BuildNursery();
// The parlour's row y0 and column x0 are closed without walls: cows enter
// from the y1 side only.
void BuildParlour();

// The layout file's link to the building code: items are bought as by the
// player (from accounts) and the walled areas built as above.
class FarmLayoutBuilder : public LayoutBuilder {
 public:
  explicit FarmLayoutBuilder(FarmAccounts& accounts) : accounts_(accounts) {}

  void PlaceItem(BuildingType type, CellPos anchor) override;
  void BuildWalledArea(Zone zone) override;

 private:
  FarmAccounts& accounts_;
};
