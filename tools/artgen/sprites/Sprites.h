#pragma once

// The farm's 3D-rendered sprites: cows and bulls, farmers, milk vehicles,
// buildings and equipment (with their red "not allowed" copies and the
// footprints the game reads from the offsets files), stall wall pieces,
// trees and flowers.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen {

// Renders every sprite animation and hands each to the sink.
void GenerateSprites(AssetSink& sink);

// The same animations, in the order GenerateSprites hands them over, rendered
// on up to `threads` threads (0: one per core).
std::vector<AnimationSpec> RenderSprites(unsigned threads = 0);

// Footprint in map cells of a building picture folder ("Fienile1",
// "StallaA", ...): width along +x and height along -y from the anchor cell.
// {0, 0} for a name that is not a building.
struct Footprint {
  int32_t width = 0;
  int32_t height = 0;
};
Footprint BuildingFootprint(std::string_view name);

}  // namespace artgen
