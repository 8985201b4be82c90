#pragma once

// The model builders of everything placed on the map as a building. Each
// builds frame `frame` in footprint space: the origin is the left corner of
// the anchor cell, the footprint covers x 0 .. 32 w and y -32 h .. 0.

#include "tools/artgen/sprites/Model.h"

namespace artgen::sprites {

// The centre of a w x h footprint, where most models start.
inline Affine FootprintCentre(int width, int height) {
  return Affine::Translate({16.0f * static_cast<float>(width), -16.0f * static_cast<float>(height), 0});
}

// Equipment, one cell each. The trough and the bed show their fill level:
// frame 0 empty .. frame `frames - 1` full.
Model DrinkingTrough(int frame);
Model FodderTrough(int frame, int frames);
Model FeedTrough(int frame);
Model StrawBed(int frame, int frames);
Model MilkingMachine(int frame);
Model Freezer(int frame);
Model MedicineCupboard(int frame);
Model FeedSilo(int frame);

// Buildings on several cells.
Model HayBarn(int frame);
Model BigHayBarn(int frame);
Model MilkSilo(int frame);
Model TrainingCentre(int frame);
Model ManureDepot(int frame);
Model BigManureDepot(int frame);
Model StrawStack(int frame);
Model Office(int storeys);

// Scenery placed as a building.
Model Tree(int frame);

// Stall wall pieces: arms from the cell's centre toward +x, -x, +y, -y.
Model StallWall(bool plusX, bool minusX, bool plusY, bool minusY);

}  // namespace artgen::sprites
