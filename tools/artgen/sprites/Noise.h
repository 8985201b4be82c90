#pragma once

// Deterministic smooth 3D value noise for surface patterns (coat patches,
// bark, foliage, straw), the same on every machine and every run.

#include <cstdint>

#include "tools/artgen/sprites/Geometry.h"

namespace artgen::sprites {

// Smooth noise in 0..1 with features about one unit apart.
float ValueNoise(const Vec3& p, uint32_t seed);
// Three octaves of ValueNoise, in 0..1.
float Fractal(const Vec3& p, uint32_t seed);
// A hash of a lattice point in 0..1, for scattered details.
float HashUnit(int x, int y, int z, uint32_t seed);

}  // namespace artgen::sprites
