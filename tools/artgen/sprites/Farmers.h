#pragma once

// Farmers: walking empty-handed, with hay, with an empty or a full bucket,
// sweeping and milking, in the eight picture directions ("Fattori\<set>\<d>").

#include <vector>

#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/SpriteJob.h"

namespace artgen::sprites {

enum class FarmerAction { kWalk, kCarryHay, kEmptyBucket, kFullBucket, kBroom, kMilk };

// The model of one frame, facing +x, standing on the world origin.
Model BuildFarmer(FarmerAction action, int frame);

std::vector<SpriteJob> FarmerJobs();

}  // namespace artgen::sprites
