#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/Image.h"

namespace artgen {

// One frame of an animation: its picture and where the picture's top-left
// corner lies relative to the thing's anchor point (the offsets file's x and
// y offsets).
struct Frame {
  Image image;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};

// Everything one offsets file "Anim\<folder>\<prefix>.ofs" and its frames
// "Anim\<folder>\<prefix>NN.bmp" hold.
struct AnimationSpec {
  std::string folder;  // backslashes: "Bovini\Bruna\Cammina\1"
  std::string prefix;  // "Cammina_"
  std::vector<Frame> frames;
  int32_t cycleTenths = 10;  // one pass through all frames, in tenths of a second
  bool pingPong = false;
  int32_t loopBackFrame = 0;
  int32_t footprintWidth = 0;   // map cells (buildings)
  int32_t footprintHeight = 0;  // map cells (buildings)
};

// Mono 16-bit PCM at the given rate.
struct Sound {
  int32_t sampleRate = 22050;
  std::vector<int16_t> samples;
};

// Where generators put what they make; the writer turns it into BMP, offsets
// and WAV files in the asset tree (true-colour or 8-bit). Names use
// backslashes and no extension: "Screens\GameScr", "wav\Ape_Clacson".
class AssetSink {
 public:
  virtual ~AssetSink() = default;
  virtual void Picture(const std::string& name, const Image& image) = 0;
  virtual void Animation(const AnimationSpec& animation) = 0;
  virtual void Sound(const std::string& name, const artgen::Sound& sound) = 0;
  // A file copied into the tree as it is (text data).
  virtual void File(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
};

}  // namespace artgen
