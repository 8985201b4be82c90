#pragma once

// One animation to render: where it goes, how it plays, and a function that
// builds the model of each frame. Jobs render independently, so a batch of
// them is spread over threads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"
#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/Renderer.h"

namespace artgen::sprites {

struct SpriteJob {
  std::string folder;  // "Bovini\Bruna\Cammina\1"
  std::string prefix;  // "Cammina_"
  int frameCount = 1;
  int32_t cycleTenths = 10;
  bool pingPong = false;
  int32_t loopBackFrame = 0;
  int32_t footprintWidth = 0;
  int32_t footprintHeight = 0;
  RenderSettings settings;
  std::function<Model(int frame)> build;
  // When set, the same frames tinted red also go to this folder (the
  // "not allowed here" pictures of a building being placed).
  std::string forbiddenFolder;
};

// The eight direction jobs of one creature picture set: folder
// "<folderBase>\1" .. "\8", each turned to the heading the game shows there.
std::vector<SpriteJob> EightDirections(const SpriteJob& pattern, const std::string& folderBase);

AnimationSpec RenderJob(const SpriteJob& job);

// Renders every job (and the red copies asked for), in job order, using up to
// `threads` threads (0: one per core).
std::vector<AnimationSpec> RenderJobs(const std::vector<SpriteJob>& jobs, unsigned threads);

// The red "not allowed" version of a picture: same shape, same outline.
Image TintForbidden(const Image& image);

}  // namespace artgen::sprites
