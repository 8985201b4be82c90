// Surface patterns and small pieces of the models.
#include "tools/artgen/sprites/Surfaces.h"

#include <cmath>

#include "tools/artgen/sprites/Noise.h"

namespace artgen::sprites {
namespace {

// Makes the materials the models are painted with. The patterned ones pair a base colour with a
// function that works out the colour of a surface point from its position, so no picture files are
// needed. Seeds are fixed or come from the caller, so a pattern comes out the same on each run.
// Facade lays painted openings over Plaster, while Bale adds real geometry: a Straw box with bands
// of twine.
const Rgb kGlass = Bytes(70, 104, 140);
const Rgb kFrame = Bytes(244, 240, 228);
const Rgb kDoor = Bytes(122, 78, 46);

// Border and bar widths are fixed, so a window shows glass only if it is more than 2.7 wide and
// high: 0.9 of frame on either side plus a 0.9 bar through the middle.
Rgb PaintOpening(const Opening& o, float along, float z) {
  const float border = 0.9f;
  const bool edge = along - o.from < border || o.to - along < border || z - o.bottom < border || o.top - z < border;
  if (o.door) {
    if (edge) return Bytes(84, 52, 32);
    return Fraction((along - o.from) / 2.2f) < 0.12f ? Bytes(96, 60, 36) : kDoor;
  }
  const bool bar = std::fabs(along - (o.from + o.to) / 2) < 0.45f || std::fabs(z - (o.bottom + o.top) / 2) < 0.45f;
  return edge || bar ? kFrame : kGlass;
}

}  // namespace

Material Steel() { return Material(Bytes(204, 208, 216), 0.85f); }

Material DarkSteel() { return Material(Bytes(96, 100, 108), 0.5f); }

Material Plaster(Rgb colour, uint32_t seed) {
  return Material(colour, 0.05f, [colour, seed](const Vec3&, const Vec3& f) {
    return Scaled(colour, 0.94f + 0.08f * Fractal(f * 0.3f, seed));
  });
}

Material Concrete() { return Plaster(Bytes(178, 174, 164), 5); }

Material Planks(Rgb colour, float width, int axis) {
  return Material(colour, 0.05f, [colour, width, axis](const Vec3&, const Vec3& f) {
    const float across = axis == 0 ? f.x : f.y;
    // Rounding down, not towards zero, keeps the boards equally wide on both sides of zero. With
    // width 3, a point at 7 is on board 2, and one at 6.2 lies in the dark gap, the first tenth of
    // that board.
    const float board = std::floor(across / width);
    const float shade = 0.88f + 0.14f * HashUnit(static_cast<int>(board), 0, 0, 91);
    const bool gap = Fraction(across / width) < 0.1f;
    return Scaled(colour, gap ? 0.62f : shade);
  });
}

Material RoofTiles(Rgb colour, int along) {
  return Material(colour, 0.15f, [colour, along](const Vec3&, const Vec3& f) {
    const float run = along == 0 ? f.x : f.y;
    const float row = std::floor(f.z / 2.6f);
    // Every other row moves by half a tile: row 3 gives 0.5 * 3 = 1.5 and row 4 gives 0, so the
    // joints are staggered.
    const float offset = Fraction(row * 0.5f) * 3.0f;
    const bool rowLine = Fraction(f.z / 2.6f) < 0.18f;
    const bool joint = Fraction((run + offset) / 3.0f) < 0.1f;
    const float shade =
        0.9f + 0.12f * HashUnit(static_cast<int>(row), static_cast<int>(std::floor((run + offset) / 3)), 0, 17);
    return Scaled(colour, rowLine ? 0.7f : joint ? 0.82f : shade);
  });
}

Material Straw(uint32_t seed) {
  const Rgb light = Bytes(238, 208, 122), dark = Bytes(194, 156, 78);
  return Material(light, 0.05f, [light, dark, seed](const Vec3&, const Vec3& f) {
    // z is scaled four times less than x and y, which draws the noise out into streaks along z.
    return Mix(dark, light, ValueNoise({f.x * 1.4f, f.y * 1.4f, f.z * 0.35f}, seed));
  });
}

Material Manure() {
  const Rgb light = Bytes(124, 88, 58), dark = Bytes(78, 54, 36);
  return Material(light, 0.25f,
                  [light, dark](const Vec3&, const Vec3& f) { return Mix(dark, light, Fractal(f * 0.35f, 23)); });
}

Material Facade(const Vec3& low, const Vec3& high, Rgb wall, std::vector<Opening> openings, uint32_t seed) {
  const Material plaster = Plaster(wall, seed);
  return Material(wall, 0.05f, [low, high, openings = std::move(openings), plaster](const Vec3& u, const Vec3& f) {
    constexpr float kOnFace = 0.2f;
    for (const Opening& o : openings) {
      float along, depth;
      switch (o.face) {
        case Opening::kPlusX: along = f.y, depth = high.x - f.x; break;
        case Opening::kMinusX: along = f.y, depth = f.x - low.x; break;
        case Opening::kPlusY: along = f.x, depth = high.y - f.y; break;
        default: along = f.x, depth = f.y - low.y; break;
      }
      // The first opening in the list that holds the point wins. With high.x = 20, a point at x =
      // 19.9 has depth 0.1 and is painted, one at 19.7 stays plaster.
      if (depth < kOnFace && along >= o.from && along <= o.to && f.z >= o.bottom && f.z <= o.top)
        return PaintOpening(o, along, f.z);
    }
    return plaster.At(u, f);
  });
}

void Bale(Model& m, const Vec3& centre, float yaw, uint32_t seed) {
  const Mat3 turn = Mat3::RotateZ(yaw);
  const Material straw = Straw(seed);
  const Material twine(Bytes(150, 96, 50));
  m.OrientedBox(centre, {6, 3, 3}, turn, straw);
  // The bands are 0.08 larger than the straw across the bale, or they would be buried in it; their
  // offsets turn with the bale.
  for (float along : {-2.6f, 2.6f})
    m.OrientedBox(centre + turn * Vec3{along, 0, 0}, {0.35f, 3.08f, 3.08f}, turn, twine);
}

}  // namespace artgen::sprites
