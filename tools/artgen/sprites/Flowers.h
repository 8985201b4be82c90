#pragma once

// The two flower pictures lying on the grass ("Fiori\Fiore1", "Fiori\Fiore2").

#include <vector>

#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/SpriteJob.h"

namespace artgen::sprites {

// Red poppies (kind 1) or white daisies (kind 2), centred on the origin.
Model BuildFlowers(int kind);

std::vector<SpriteJob> FlowerJobs();

}  // namespace artgen::sprites
