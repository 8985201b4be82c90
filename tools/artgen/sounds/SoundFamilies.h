#pragma once

// The generators of the sound effects ("wav\..."), one per family.

#include "tools/artgen/AssetSink.h"

namespace artgen {

// "wav\Muggito_..." for calves, young cattle, the bull and the three breeds.
void AddMoos(AssetSink& sink);
// "wav\Ape", "wav\Furgone", "wav\Camion" and their horns.
void AddVehicleSounds(AssetSink& sink);
// The farmers' work (broom, hay, straw) and the random farm sounds.
void AddFarmSounds(AssetSink& sink);
// The front end's hover sound, tune and chime.
void AddFrontEndSounds(AssetSink& sink);

}  // namespace artgen
