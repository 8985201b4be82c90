#pragma once

// Every asset name the game can ask for, gathered from the places that load
// them: the match's pictures, the pointer, the buttons, the buildings, cows,
// farmers, vehicles and flowers, the overlays, the sounds, the text data, and
// what the front-end script may name (FrontEndNames.h). The completeness
// check proves that each one is in a generated asset set.

#include <string>
#include <vector>

namespace artgen {

struct ManifestAnimation {
  std::string folder;  // "Bovini\Bruna\Cammina\1"
  std::string prefix;  // "Cammina_"
};

struct AssetManifest {
  std::vector<std::string> pictures;  // without ".bmp": "Screens\GameScr"
  std::vector<ManifestAnimation> animations;
  std::vector<std::string> sounds;     // without ".wav": "wav\Ape_Clacson"
  std::vector<std::string> dataFiles;  // as they are: "Params.txt"
};

// Random-effect sounds "wav\Random01" .. made; the game loads them in order
// up to the first missing number.
constexpr int kRandomSoundCount = 6;

const AssetManifest& GameAssetManifest();

// The offsets file of an animation: "Anim\<folder>\<prefix>.ofs".
std::string OffsetsName(const ManifestAnimation& animation);
// Frame k (from 1) of an animation, without ".bmp": "Anim\<folder>\<prefix>NN".
std::string FrameName(const ManifestAnimation& animation, int k);

}  // namespace artgen
