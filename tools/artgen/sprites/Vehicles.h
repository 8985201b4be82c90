#pragma once

// The milk collection vehicles (three-wheeler, van, tanker lorry) driving
// with turning wheels in the two directions of the road
// ("Vetture\<kind>\Cammina\4" along +x, "\8" along -x).

#include <vector>

#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/SpriteJob.h"

namespace artgen::sprites {

enum class VehicleKind { kApe, kFurgone, kCamion };

// Frames the wheels need to turn by one spacing of their hub holes.
constexpr int kWheelFrames = 4;

// The model of one frame, facing +x, centred on the world origin.
Model BuildVehicle(VehicleKind kind, int frame);

std::vector<SpriteJob> VehicleJobs();

}  // namespace artgen::sprites
