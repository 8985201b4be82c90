#pragma once

// Cows and bulls: four breeds, each with walk, graze, moo and sleep
// animations in the eight picture directions ("Bovini\<breed>\<set>\<d>").

#include <vector>

#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/SpriteJob.h"

namespace artgen::sprites {

enum class Breed { kToro, kBruna, kJersey, kFrisona };
enum class CowAction { kWalk, kGraze, kMoo, kSleep };

// The model of one frame, facing +x, standing on the world origin.
Model BuildCow(Breed breed, CowAction action, int frame);

std::vector<SpriteJob> CowJobs();

}  // namespace artgen::sprites
