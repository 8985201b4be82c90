#pragma once

// The game's fixed isometric view in 3D: how world points fall on the map,
// where a sprite's anchor lies, and which heading each of the eight picture
// directions shows.
//
// World units: x and y along the two map axes, 32 per map cell, z up. On the
// map a step of +1 in x moves (+1, +0.5) pixels and +1 in y moves (-1, +0.5)
// pixels (tiles 64 x 31); the camera that sees the ground this way looks down
// at 30 degrees, so one unit of height rises sqrt(1.5) pixels.

#include "tools/artgen/sprites/Geometry.h"

namespace artgen::sprites {

constexpr float kCell = 32;
constexpr float kHeightPixels = 1.22474487f;  // sqrt(1.5)

struct ScreenPoint {
  float x = 0, y = 0;
};

// Map pixels of a world point, relative to the world origin's.
ScreenPoint Project(const Vec3& world);
// Unit vector from the scene toward the viewer.
Vec3 TowardViewer();
// The world point on the plane through the origin facing the viewer that
// projects to the given map pixel offset.
Vec3 OnViewPlane(float sx, float sy);

// A sprite's anchor pixel is where the game puts a thing's position
// (creatures: world point; buildings: the left corner of the anchor cell).
// The terrain tile under that position is drawn with the matching ground
// point 1.5 pixels left of and 2 pixels above the anchor pixel's centre, so
// sprites place their ground origin there to stand on the drawn ground.
constexpr float kGroundLeftOfAnchorCentre = 1.5f;
constexpr float kGroundAboveAnchorCentre = 2.0f;

// World heading (radians, atan2 of the walk direction) drawn by picture
// direction index d (0..7, the folder "\<d + 1>").
float PictureHeading(int directionIndex);
// The picture direction the game shows for a heading (its face-towards rule:
// 256 steps a turn, shifted by 90 + 16 steps, 32 steps a picture).
int DirectionIndexForHeading(float heading);

}  // namespace artgen::sprites
