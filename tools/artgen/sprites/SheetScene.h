#pragma once

// A small farm put together from the rendered sprites exactly as the game
// places and orders them, to judge scale, footprints and draw order.

#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen::sprites {

void WriteScene(const std::string& path, const std::vector<AnimationSpec>& all, int zoom);

}  // namespace artgen::sprites
