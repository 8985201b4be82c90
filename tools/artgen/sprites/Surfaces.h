#pragma once

// Surface materials and small pieces shared by the models: planks, roof
// tiles, plaster walls with windows and doors, straw, manure, bales.

#include <cstdint>
#include <vector>

#include "tools/artgen/sprites/Model.h"

namespace artgen::sprites {

Material Steel();      // polished stainless steel
Material DarkSteel();  // painted dark metal: legs, frames, pipes
Material Plaster(Rgb colour, uint32_t seed);
Material Concrete();
// Vertical boards `width` wide along the given horizontal axis (0: x, 1: y).
Material Planks(Rgb colour, float width, int axis);
// Rows of tiles running along a roof; `along` is the axis of the ridge.
Material RoofTiles(Rgb colour, int along);
Material Straw(uint32_t seed);
Material Manure();

// A window or door drawn on one face of a box-shaped wall.
struct Opening {
  enum Face { kPlusX, kPlusY, kMinusX, kMinusY };
  Face face;
  float from, to;  // along the face: y for the x faces, x for the y faces
  float bottom, top;
  bool door = false;
};

// The walls of the box [low, high] in `wall` colour with the openings
// painted on; windows get a frame and a cross bar, doors planks.
Material Facade(const Vec3& low, const Vec3& high, Rgb wall, std::vector<Opening> openings, uint32_t seed);

// A rectangular straw bale lying with its long side along `yaw`.
void Bale(Model& m, const Vec3& centre, float yaw, uint32_t seed);

}  // namespace artgen::sprites
