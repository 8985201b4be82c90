// Buildings on several cells: hay barns, milk silo, training centre, manure
// depots, straw stack and the office.
#include <cmath>

#include "tools/artgen/sprites/BuildingModels.h"
#include "tools/artgen/sprites/Noise.h"
#include "tools/artgen/sprites/Surfaces.h"

namespace artgen::sprites {
namespace {

const Material kBeam(Bytes(122, 84, 52), 0.05f);
const Rgb kTerracotta = Bytes(186, 82, 56);

// A gable roof whose ridge runs along x, from z `eaves` up by `rise`.
void GableAlongX(Model& m, const Vec3& centre, float halfX, float halfY, float eaves, float rise, const Material& mat) {
  // The half sizes are given before the quarter turn, so halfY comes first. Centring at eaves +
  // rise / 2 makes the roof span exactly eaves to eaves + rise: 39 to 59 for HayBarn.
  m.Solid(Shape::Gable(), {centre.x, centre.y, eaves + rise / 2}, {halfY, halfX, rise / 2}, mat,
          Mat3::RotateZ(kPi / 2));
}

void HipRoof(Model& m, const Vec3& centre, float halfX, float halfY, float eaves, float rise, const Material& mat) {
  // The hip shape's ridge runs along its unit y: turn it to lie along the longer side.
  const bool alongX = halfX > halfY;
  // Makes (1 - ridge) times the longer half equal the shorter half, so the hipped ends take up as
  // much depth as the sides. Halves of 42 and 37 give about 0.12; equal halves give 0.
  const float ridge = alongX ? 1 - halfY / halfX : 1 - halfX / halfY;
  m.Solid(Shape::Hip(ridge), {centre.x, centre.y, eaves + rise / 2},
          alongX ? Vec3{halfY, halfX, rise / 2} : Vec3{halfX, halfY, rise / 2}, mat,
          alongX ? Mat3::RotateZ(kPi / 2) : Mat3{});
}

// Expects the origin at the footprint's centre. The slab's top at 1.2 is the height from which the
// walls and posts on it start.
void Pad(Model& m, float half) { m.Box({-half, -half, 0}, {half, half, 1.2f}, Concrete()); }

// A stack of bales in one block: straw with the seams of 12 x 6 x 6 bales.
Material BaleStack(uint32_t seed) {
  // Captured by value below, because the returned material outlives this function.
  const Material straw = Straw(seed);
  return Material(straw.colour, 0.05f, [straw](const Vec3& u, const Vec3& f) {
    const float layer = std::floor(f.z / 6);
    // Odd layers shift the joints across x by 6 * 0.5 = 3 units, so they don't line up with those
    // of the layer below.
    const bool seam = Fraction(f.z / 6) < 0.08f || Fraction((f.x + 6 * Fraction(layer * 0.5f)) / 12) < 0.05f ||
                      Fraction(f.y / 6) < 0.08f;
    const Rgb c = straw.At(u, f);
    return seam ? Scaled(c, 0.7f) : c;
  });
}

// Red boards running up the walls of a barn, whichever face they are on.
Material BarnBoards() {
  const Rgb red = Bytes(176, 56, 44);
  return Material(red, 0.05f, [red](const Vec3&, const Vec3& f) {
    // One expression serves both wall directions: on a wall of constant x only y changes along it,
    // on a wall of constant y only x does. Boards are 3.2 wide.
    const float across = (f.x + f.y) / 3.2f;
    // Tied to the size of BigHayBarn's box: only its +x wall, at x = 44, lies beyond 43.5. Narrow
    // that box and the door disappears.
    const bool door = f.x > 43.5f && std::fabs(f.y) < 16 && f.z < 34;
    if (door) {
      // a and b run 0 to 1 across and up the door, z from 1.2 to 34. The trim is then the frame at
      // the sides and top, the two diagonals a = b and a + b = 1, and the middle line a = 0.5.
      const float a = (f.y + 16) / 32, b = (f.z - 1.2f) / 32.8f;
      const bool trim = a < 0.05f || a > 0.95f || b > 0.95f || std::fabs(a - b) < 0.04f ||
                        std::fabs(a + b - 1) < 0.04f || std::fabs(a - 0.5f) < 0.03f;
      return trim ? Bytes(240, 236, 226) : Bytes(150, 44, 36);
    }
    // Hashing the board's index, not the position, gives each board one shade along its whole
    // height.
    const float shade = 0.9f + 0.12f * HashUnit(static_cast<int>(std::floor(across)), 0, 0, 7);
    return Scaled(red, Fraction(across) < 0.1f ? 0.7f : shade);
  });
}

}  // namespace

Model HayBarn(int) {
  Model m;
  m.Push(FootprintCentre(3, 3));
  Pad(m, 46);
  // Plank walls on the two far sides; the near sides stay open.
  m.Box({-43, -43, 1.2f}, {43, -41, 38}, Planks(Bytes(150, 100, 62), 3.2f, 0));
  m.Box({-43, -43, 1.2f}, {-41, 43, 38}, Planks(Bytes(150, 100, 62), 3.2f, 1));
  // Six posts, in two rows along the y edges. Their tops at 40 match the two beams laid over the
  // open sides.
  for (float x : {-42.0f, 0.0f, 42.0f})
    for (float y : {-42.0f, 42.0f}) m.Box({x - 1.6f, y - 1.6f, 1.2f}, {x + 1.6f, y + 1.6f, 40}, kBeam);
  m.Box({-44, 40.5f, 37}, {44, 43.5f, 40}, kBeam);
  m.Box({40.5f, -44, 37}, {43.5f, 44, 40}, kBeam);
  const Material bales = BaleStack(13);
  m.BeginGroup();
  // The stack steps down towards the open +y side: 30, 18 and 6 units above the pad, that is 5, 3
  // and 1 layers of 6. The blocks share the planes y = -14 and y = 4, so no gap shows.
  m.Box({-38, -38, 1.2f}, {38, -14, 31.2f}, bales);
  m.Box({-38, -14, 1.2f}, {26, 4, 19.2f}, bales);
  m.Box({-38, 4, 1.2f}, {14, 16, 7.2f}, bales);
  m.EndGroup();
  // A bale is 6 high, so its centre at 1.2 + 3 = 4.2 rests it on the pad.
  Bale(m, {30, 22, 4.2f}, 0.3f, 14);
  // The eaves at 39 lie below the post tops at 40, so posts and roof overlap instead of leaving a
  // slit.
  GableAlongX(m, {0, 0, 0}, 51, 50, 39, 20, RoofTiles(kTerracotta, 0));
  return m;
}

Model BigHayBarn(int) {
  Model m;
  m.Push(FootprintCentre(3, 3));
  Pad(m, 47);
  // BarnBoards finds its door by position, so these extents and the door test there must change
  // together.
  m.Box({-44, -44, 1.2f}, {44, 44, 46}, BarnBoards());
  const Material trim(Bytes(240, 236, 226), 0.1f);
  for (float x : {-44.0f, 44.0f})
    for (float y : {-44.0f, 44.0f}) m.Box({x - 1.5f, y - 1.5f, 1.2f}, {x + 1.5f, y + 1.5f, 46}, trim);
  GableAlongX(m, {0, 0, 0}, 50, 49, 45, 26, RoofTiles(Bytes(100, 104, 112), 0));
  // Bales waiting by the door.
  Bale(m, {36, 36, 4.2f}, 0, 15);
  Bale(m, {24, 38, 4.2f}, 0.1f, 16);
  Bale(m, {30, 37, 10.2f}, 0.05f, 17);
  return m;
}

Model MilkSilo(int) {
  Model m;
  m.Push(FootprintCentre(2, 2));
  m.Box({-30, -30, 0}, {30, 30, 1.5f}, Concrete());
  m.Rod({0, 0, 1.5f}, {0, 0, 8}, 20, 20, DarkSteel());
  // Coloured by height alone, so the blue band and the joints every 14 units run level around the
  // tank, and the pattern carries on from cylinder to dome.
  const Material shell(Steel().colour, 0.9f, [](const Vec3&, const Vec3& f) {
    if (f.z > 50 && f.z < 54) return Bytes(44, 96, 176);
    return Fraction(f.z / 14) < 0.04f ? Bytes(150, 154, 162) : Steel().colour;
  });
  m.BeginGroup();
  m.Rod({0, 0, 8}, {0, 0, 66}, 22, 22, shell);
  // Same radius as the cylinder and centred on its top, so only the upper half shows, as a dome
  // reaching z = 73. The lid starts at 71, inside it.
  m.Ellipsoid({0, 0, 66}, {22, 22, 7}, shell);
  m.EndGroup();
  m.Rod({0, 0, 71}, {0, 0, 74.5f}, 4, 4, DarkSteel());
  // Ladder up the side that faces the yard, and the outlet valve.
  const Vec3 out = Normalize({1, 1, 0});
  // The outward direction turned a quarter, level with the ground: the ladder's rails stand 1.5 to
  // either side along it, 1.2 clear of the shell's radius of 22.
  const Vec3 across = Vec3{-out.y, out.x, 0};
  for (float side : {-1.5f, 1.5f})
    m.Rod(out * 23.2f + across * side + Vec3{0, 0, 8}, out * 23.2f + across * side + Vec3{0, 0, 68}, 0.45f, 0.45f,
          DarkSteel());
  // Rungs from 12 to 64; 68 is excluded, so the last one stays below the rail tops.
  for (float z = 12; z < 68; z += 4)
    m.Rod(out * 23.2f + across * -1.5f + Vec3{0, 0, z}, out * 23.2f + across * 1.5f + Vec3{0, 0, z}, 0.3f, 0.3f,
          DarkSteel());
  m.Rod({16, -16, 12}, {25, -25, 12}, 1.5f, 1.5f, Steel());
  m.Ball({25.5f, -25.5f, 12}, 2.0f, Material(Bytes(210, 50, 40), 0.5f));
  return m;
}

Model TrainingCentre(int) {
  Model m;
  m.Push(FootprintCentre(3, 3));
  Pad(m, 46);
  // Shared by the box and its facade so that the openings fit the walls. Each opening gives a
  // face, its span along that face, its bottom and top, and true for the door, which starts at the
  // pad's top.
  const Vec3 low{-40, -36, 1.2f}, high{36, 30, 30};
  using O = Opening;
  m.Box(low, high,
        Facade(low, high, Bytes(236, 220, 184),
               {{O::kPlusX, -6, 6, 1.2f, 18, true},
                {O::kPlusX, -28, -16, 11, 23},
                {O::kPlusX, 14, 24, 11, 23},
                {O::kPlusY, -32, -20, 11, 23},
                {O::kPlusY, -10, 2, 11, 23},
                {O::kPlusY, 14, 26, 11, 23}},
               3));
  // Centred on the walls, not the footprint: (-40 + 36) / 2 = -2 and (-36 + 30) / 2 = -3. Wall
  // halves of 38 and 33 leave eaves of 4 all round.
  HipRoof(m, {-2, -3, 0}, 42, 37, 29.5f, 17, RoofTiles(kTerracotta, 0));
  // The chalkboard sign over the door.
  m.Box({36, -11, 20}, {37.2f, 11, 27}, Material(Bytes(44, 98, 66), 0.1f, [](const Vec3&, const Vec3& f) {
          // A border 0.8 wide inside the sign's box, which spans y -11 to 11 and z 20 to 27.
          const bool edge = std::fabs(f.y) > 10.2f || f.z < 20.8f || f.z > 26.2f;
          // Writing is faked with rows 1.8 apart, cut into cells of 2 units, some of them left
          // blank by the hash.
          const bool chalk =
              !edge && Fraction(f.z / 1.8f) < 0.3f &&
              HashUnit(static_cast<int>(std::floor(f.y / 2)), static_cast<int>(std::floor(f.z / 1.8f)), 0, 3) > 0.3f;
          return edge ? Bytes(140, 96, 60) : chalk ? Bytes(226, 232, 226) : Bytes(44, 98, 66);
        }));
  // A flag by the door: green, white and red.
  m.Rod({40, 38, 1.2f}, {40, 38, 54}, 0.6f, 0.5f, Material(Bytes(240, 240, 236), 0.5f));
  const Rgb colours[3] = {Bytes(30, 150, 70), Bytes(244, 244, 240), Bytes(212, 44, 48)};
  // Stripes 4 wide, side by side from the pole towards -y: 37.8 to 33.8, then to 29.8, then to
  // 25.8.
  for (int i = 0; i < 3; ++i)
    m.Box({40.5f, 37.8f - 4.0f * (i + 1), 45}, {40.9f, 37.8f - 4.0f * i, 52}, Material(colours[i], 0.1f));
  return m;
}

namespace {

// Shared by both depots. Walls close the two far sides, a shorter one stands at +x, and +y stays
// open. `heap` scales the radii but not the centres: at 1.25 the large mound reaches x = -5 - 25 =
// -30, the outer face of the wall, so a larger value would push through it.
void Depot(Model& m, float wallHeight, float heap) {
  m.Box({-30, -30, 0}, {30, 30, 1.5f}, Concrete());
  const Material wall = Concrete();
  m.BeginGroup();
  m.Box({-30, -30, 1.5f}, {-27, 30, wallHeight}, wall);
  m.Box({-30, -30, 1.5f}, {30, -27, wallHeight}, wall);
  m.Box({27, -30, 1.5f}, {30, 18, wallHeight}, wall);
  m.EndGroup();
  const Material manure = Manure();
  m.BeginGroup();
  // Centred on the slab's top, so the upper half forms the mound.
  m.Ellipsoid({-5, -6, 1.5f}, {20 * heap, 18 * heap, 12 * heap}, manure);
  m.Ellipsoid({9, 8, 1.5f}, {11 * heap, 10 * heap, 7 * heap}, manure);
  m.EndGroup();
  // A fork left leaning on the wall.
  m.Rod({24, 22, 0.5f}, {26, 12, 20}, 0.4f, 0.4f, Material(Bytes(170, 124, 74)));
}

}  // namespace

Model ManureDepot(int) {
  Model m;
  m.Push(FootprintCentre(2, 2));
  Depot(m, 10, 1);
  return m;
}

Model BigManureDepot(int) {
  Model m;
  m.Push(FootprintCentre(2, 2));
  Depot(m, 15, 1.25f);
  // The posts at -x are taller, 36 against 30, to follow the sloping roof, which spans z 29.5 to
  // 36.5.
  for (float x : {-28.5f, 28.5f})
    for (float y : {-28.5f, 28.5f}) m.Rod({x, y, 1.5f}, {x, y, x < 0 ? 36.0f : 30.0f}, 1.1f, 1.1f, DarkSteel());
  const Rgb metal = Bytes(150, 160, 168);
  m.Solid(Shape::Ramp(), {0, 0, 33}, {32, 32, 3.5f}, Material(metal, 0.6f, [metal](const Vec3&, const Vec3& f) {
            return Fraction(f.y / 3) < 0.25f ? Scaled(metal, 0.82f) : metal;
          }));
  return m;
}

Model StrawStack(int) {
  Model m;
  m.Push(FootprintCentre(2, 2));
  const Material straw = Straw(29);
  // Scales the straw's brightness between 0.78 and 1.02 in level bands, one about every 5.7 units
  // of height.
  const Material layered(straw.colour, 0.05f, [straw](const Vec3& u, const Vec3& f) {
    return Scaled(straw.At(u, f), 0.9f + 0.12f * std::sin(f.z * 1.1f));
  });
  m.Rod({0, 0, 0}, {0, 0, 1}, 27, 27, straw);
  m.BeginGroup();
  // Widens to 24 at z = 22, the radius of the ellipsoid centred there, so the two join without a
  // step.
  m.Rod({0, 0, 0.5f}, {0, 0, 22}, 21, 24, layered);
  m.Ellipsoid({0, 0, 22}, {24, 24, 27}, layered);
  m.EndGroup();
  m.Rod({0, 0, 40}, {0, 0, 60}, 1.1f, 1.0f, kBeam);
  m.Rod({0, 0, 59}, {0, 0, 62.5f}, 2.2f, 1.0f, Material(kTerracotta, 0.2f));
  // A round bale on its side: its radius equals its axis height, so it touches the ground.
  m.Rod({22, 15, 6.5f}, {22, 28, 6.5f}, 6.5f, 6.5f, straw);
  return m;
}

Model Office(int storeys) {
  Model m;
  m.Push(FootprintCentre(3, 3));
  Pad(m, 46);
  const float storey = 22;
  // Everything above the walls is placed from `top`, so the roof and chimney rise with the
  // storeys: 23.2 for one, 67.2 for three.
  const float top = 1.2f + storey * static_cast<float>(storeys);
  const Vec3 low{-40, -38, 1.2f}, high{36, 32, top};
  using O = Opening;
  std::vector<Opening> openings{{O::kPlusX, -5, 5, 1.2f, 17, true}};
  for (int s = 0; s < storeys; ++s) {
    // Windows start 8 above their floor and are 10 high: 31.2 to 41.2 when s is 1.
    const float z0 = 1.2f + storey * static_cast<float>(s) + 8, z1 = z0 + 10;
    openings.push_back({O::kPlusX, -28, -17, z0, z1});
    openings.push_back({O::kPlusX, 13, 24, z0, z1});
    // On the ground floor the door already takes this place.
    if (s > 0) openings.push_back({O::kPlusX, -5, 5, z0, z1});
    for (float x : {-30.0f, -8.0f, 14.0f}) openings.push_back({O::kPlusY, x, x + 11, z0, z1});
  }
  m.Box(low, high, Facade(low, high, Bytes(226, 180, 114), std::move(openings), 9));
  // Green shutters beside the windows facing the yard.
  const Material shutter(Bytes(62, 120, 74), 0.1f);
  // Repeats the window positions used for the openings, which have been moved away by now. Change
  // both lists together. For x = -30 the window ends at -19 and the shutters cover -33.2 to -30.4
  // and -18.6 to -15.8.
  for (int s = 0; s < storeys; ++s) {
    const float z0 = 1.2f + storey * static_cast<float>(s) + 8;
    for (float x : {-30.0f, -8.0f, 14.0f}) {
      m.Box({x - 3.2f, 32, z0}, {x - 0.4f, 32.8f, z0 + 10}, shutter);
      m.Box({x + 11.4f, 32, z0}, {x + 14.2f, 32.8f, z0 + 10}, shutter);
    }
  }
  m.Box({36, 6.5f, 10}, {36.6f, 10.5f, 13}, Material(Bytes(214, 176, 70), 0.8f));  // brass plate
  HipRoof(m, {-2, -3, 0}, 42, 39, top - 0.5f, 16, RoofTiles(kTerracotta, 0));
  // Starts inside the roof and ends 4.5 above its highest point, which is top - 0.5 + 16.
  m.Box({-24, -20, top + 4}, {-18, -14, top + 20}, Plaster(Bytes(200, 150, 100), 4));
  return m;
}

Model Tree(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  const Rgb barkColour = Bytes(116, 84, 58);
  const Material bark(barkColour, 0.05f, [barkColour](const Vec3&, const Vec3& f) {
    const float angle = std::atan2(f.y, f.x);
    return Scaled(barkColour, 0.8f + 0.25f * ValueNoise({angle * 3, f.z * 0.3f, 0}, 8));
  });
  m.BeginGroup();
  m.Rod({0, 0, 0}, {0, 0, 3}, 4.4f, 3.3f, bark);
  m.Rod({0, 0, 0}, {0, 0, 26}, 3.3f, 2.3f, bark);
  m.Limb({0, 0, 18}, {7, 3, 30}, 1.5f, 0.8f, bark);
  m.Limb({0, 0, 22}, {-6, -2, 31}, 1.4f, 0.8f, bark);
  m.EndGroup();
  // The crown: clumps of leaves around a centre, lit two-toned.
  const Material leaves(Bytes(86, 146, 58), 0.05f, [](const Vec3&, const Vec3& f) {
    const float n = Fractal(f * 0.35f, 19);
    return Mix(Bytes(52, 104, 44), Bytes(118, 176, 70), n);
  });
  const Vec3 centre{0, 0, 40};
  m.Ellipsoid(centre, {14, 14, 12}, leaves);
  for (int i = 0; i < 7; ++i) {
    // Seven clumps spaced around the trunk, each nudged by hashes of its index. The second
    // argument separates the values for angle, reach, height and radius, so they vary
    // independently yet stay the same on each run.
    const float angle = 2 * kPi * (static_cast<float>(i) + 0.3f * HashUnit(i, 0, 0, 3)) / 7;
    const float reach = 8 + 4 * HashUnit(i, 1, 0, 3);
    const Vec3 at = centre + Vec3{reach * std::cos(angle), reach * std::sin(angle), -5 + 12 * HashUnit(i, 2, 0, 3)};
    const float r = 7.5f + 3.5f * HashUnit(i, 3, 0, 3);
    m.Ellipsoid(at, {r, r, r * 0.85f}, leaves);
  }
  m.Ellipsoid(centre + Vec3{1, 1, 10}, {9, 9, 7.5f}, leaves);
  return m;
}

Model StallWall(bool plusX, bool minusX, bool plusY, bool minusY) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  const Rgb white = Bytes(236, 230, 214);
  const Material plaster(white, 0.05f, [white](const Vec3&, const Vec3& f) {
    return f.z < 2.2f ? Bytes(168, 160, 146) : Scaled(white, 0.95f + 0.06f * ValueNoise(f * 0.4f, 2));
  });
  const Material cap(Bytes(184, 86, 60), 0.15f);
  const float half = 2.3f, height = 13;
  m.BeginGroup();
  // An arm reaches 16, the edge of the cell, where it meets the neighbour's arm. Two opposite arms
  // become one box from -16 to 16; a single one starts at the centre.
  if (plusX || minusX) m.Box({minusX ? -16.0f : 0, -half, 0}, {plusX ? 16.0f : 0, half, height}, plaster);
  if (plusY || minusY) m.Box({-half, minusY ? -16.0f : 0, 0}, {half, plusY ? 16.0f : 0, height}, plaster);
  m.EndGroup();
  m.BeginGroup();
  // Without an arm on a side the cap still runs 3 past the centre, its own half width, which fills
  // the outer corner of a turn.
  if (plusX || minusX) m.Box({minusX ? -16.0f : -3, -3, height}, {plusX ? 16.0f : 3, 3, height + 1.6f}, cap);
  if (plusY || minusY) m.Box({-3, minusY ? -16.0f : -3, height}, {3, plusY ? 16.0f : 3, height + 1.6f}, cap);
  m.EndGroup();
  // A pillar where walls meet or turn.
  const bool straight = (plusX && minusX && !plusY && !minusY) || (plusY && minusY && !plusX && !minusX);
  // Corners and T-pieces get the pillar, and so does a call with no arms at all; a plain run such
  // as StallaSD doesn't.
  if (!straight) {
    m.Box({-3.6f, -3.6f, 0}, {3.6f, 3.6f, height + 3}, plaster);
    m.Box({-4.2f, -4.2f, height + 3}, {4.2f, 4.2f, height + 4.4f}, cap);
  }
  return m;
}

}  // namespace artgen::sprites
