#pragma once

// Every picture folder under "Edifici": its footprint, its frames and the
// model that draws it; and the jobs that render their "Finito" pictures with
// the red "Negato" copies.

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/SpriteJob.h"

namespace artgen::sprites {

struct BuildingInfo {
  std::string name;   // picture folder, "Fienile1"
  int width = 1;      // footprint in cells along +x
  int height = 1;     // footprint in cells along -y
  int frames = 1;     // fill levels, empty to full, where there are several
  bool flat = false;  // lies on the ground (walked over, drawn first)
  std::function<Model(int frame)> build;
};

const std::vector<BuildingInfo>& BuildingCatalogue();

std::vector<SpriteJob> BuildingJobs();

}  // namespace artgen::sprites
