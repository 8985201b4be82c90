#pragma once

// The software renderer that turns a Model into one sprite frame: an
// orthographic ray cast per sub-pixel sample into a depth buffer, daylight
// shading, contour lines where one mass passes in front of another, a dark
// outline around the whole sprite, and the offsets that put the model's
// ground origin on the game's anchor point.

#include "tools/artgen/AssetSink.h"
#include "tools/artgen/sprites/Geometry.h"
#include "tools/artgen/sprites/Model.h"

namespace artgen::sprites {

struct RenderSettings {
  // Model space -> world space (the heading a creature faces).
  Affine placement;
  // Samples per pixel along each axis.
  int supersample = 3;
  // A part at least this much (world units) behind its neighbour of another
  // group gets a contour line along the edge.
  float contourDepth = 2.5f;
  // Things that stand on the ground darken a little toward it; flat things
  // lying on the ground switch it off.
  bool groundShade = true;
};

// Warm dark brown of outlines and contour lines: reads as black on screen
// but is never the transparent colour key.
Rgb OutlineColour();

// Shades one surface point lit by the game's daylight (the sun high in the
// upper left of the screen, a cool sky from above).
Rgb Shade(const Rgb& albedo, const Vec3& normal, float shine);

// Renders the model. The picture is cropped to what was drawn; its offsets
// place the model's world origin on the anchor point.
Frame RenderFrame(const Model& model, const RenderSettings& settings = {});

}  // namespace artgen::sprites
