// Hash-based value noise with smoothstep interpolation.
#include "tools/artgen/sprites/Noise.h"

#include <cmath>

namespace artgen::sprites {
namespace {

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }
float Blend(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float HashUnit(int x, int y, int z, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates hash the same everywhere. The
  // rotations between coordinates make their order matter.
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h = (h << 17) | (h >> 15);
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the result stays below 1; converting all 32 could
  // round up to it.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float ValueNoise(const Vec3& p, uint32_t seed) {
  // Floor, unlike a plain cast, is right below zero: -0.3 falls in cell -1 with fraction 0.7.
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy), tz = Smooth(p.z - fz);
  float corners[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) corners[i][j][k] = HashUnit(x + i, y + j, z + k, seed);
  const float y0 =
      Blend(Blend(corners[0][0][0], corners[1][0][0], tx), Blend(corners[0][1][0], corners[1][1][0], tx), ty);
  const float y1 =
      Blend(Blend(corners[0][0][1], corners[1][0][1], tx), Blend(corners[0][1][1], corners[1][1][1], tx), ty);
  return Blend(y0, y1, tz);
}

float Fractal(const Vec3& p, uint32_t seed) {
  // The weights 4, 2 and 1 sum to 7, keeping the result in range. Factors slightly off 2 and 4
  // stop the octaves' lattices from coinciding throughout.
  return (ValueNoise(p, seed) * 4 + ValueNoise(p * 2.03f, seed + 1) * 2 + ValueNoise(p * 4.07f, seed + 2)) / 7;
}

}  // namespace artgen::sprites
