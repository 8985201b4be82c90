// One-cell equipment: troughs, bed, milking machine, freezer, medicine
// cupboard and the feed silo.
#include <algorithm>
#include <cmath>

#include "tools/artgen/sprites/BuildingModels.h"
#include "tools/artgen/sprites/Noise.h"
#include "tools/artgen/sprites/Surfaces.h"

namespace artgen::sprites {
namespace {

// Each builder pushes the centre of a one-by-one footprint first, so later coordinates are local
// to the item with the ground at z 0, then adds simple solids and returns the Model. Patterned
// materials take a callback that picks a colour from the surface point, so stripes, crosses and
// the milk level are painted, not modelled. The fodder trough and the straw bed turn their frame
// into a fill level through Fill; the other items ignore it.
const Material kHose(Bytes(34, 34, 38), 0.4f);
const Material kWhite(Bytes(238, 240, 240), 0.4f);

// A box of the given wall thickness open at the top, from z0 to z1.
void OpenBox(Model& m, const Vec3& half, float z0, float z1, float wall, const Material& material) {
  // Floor and walls overlap at the corners, so the shell has no gaps. The cavity is `half` less
  // `wall` on each side: 12 by 6 with wall 1.6 leaves 10.4 by 4.4. half.z is not used.
  m.BeginGroup();
  m.Box({-half.x, -half.y, z0}, {half.x, half.y, z0 + wall}, material);
  m.Box({-half.x, -half.y, z0}, {-half.x + wall, half.y, z1}, material);
  m.Box({half.x - wall, -half.y, z0}, {half.x, half.y, z1}, material);
  m.Box({-half.x, -half.y, z0}, {half.x, -half.y + wall, z1}, material);
  m.Box({-half.x, half.y - wall, z0}, {half.x, half.y, z1}, material);
  m.EndGroup();
}

// Frame 0 gives 0 and the last frame exactly 1; with five frames, frame 2 gives 0.5. A single
// frame counts as full, which also avoids dividing by zero.
float Fill(int frame, int frames) {
  return frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 1.0f;
}

}  // namespace

Model DrinkingTrough(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  OpenBox(m, {12, 6, 0}, 0, 8, 1.6f, Concrete());
  const Material water(Bytes(78, 148, 212), 0.9f, [](const Vec3&, const Vec3& f) {
    return Mix(Bytes(70, 136, 204), Bytes(128, 190, 236), ValueNoise({f.x * 0.5f, f.y * 0.9f, 0}, 3));
  });
  // Reaches 0.1 into the walls, whose inner faces are at 10.4 and 4.4, so no slit opens along the
  // edge.
  m.Box({-10.5f, -4.5f, 1.6f}, {10.5f, 4.5f, 6.6f}, water);
  // The tap that keeps it full.
  m.BeginGroup();
  m.Rod({-12.8f, 0, 0}, {-12.8f, 0, 12}, 0.8f, 0.8f, Steel());
  m.Rod({-12.8f, 0, 12}, {-9.5f, 0, 12}, 0.6f, 0.6f, Steel());
  m.Rod({-9.5f, 0, 12}, {-9.5f, 0, 10.6f}, 0.6f, 0.5f, Steel());
  m.EndGroup();
  return m;
}

Model FodderTrough(int frame, int frames) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  const Material wood = Planks(Bytes(168, 118, 70), 2.4f, 0);
  for (float x : {-10.5f, 10.5f})
    for (float y : {-4.8f, 4.8f})
      m.Box({x - 0.8f, y - 0.8f, 0}, {x + 0.8f, y + 0.8f, 3.2f}, Material(Bytes(120, 82, 50)));
  OpenBox(m, {12, 6, 0}, 3, 10.5f, 1.3f, wood);
  const float fill = Fill(frame, frames);
  if (fill > 0) {
    const Material hay = Straw(31);
    // Starts on the floor's upper face, 3 + 1.3, and stops at 9.7 once fill passes about 0.77, so
    // the flat layer stays under the 10.5 rim. Fill 0.5 gives 4.3 + 5.4 * 0.65 = 7.81.
    const float top = 4.3f + 5.4f * std::min(1.0f, fill * 1.3f);
    m.BeginGroup();
    m.Box({-10.7f, -4.7f, 4.3f}, {10.7f, 4.7f, top}, hay);
    // Past half full a heap grows on the layer; at fill 1 it adds 2.7 and peaks at 12.4, above the
    // rim.
    if (fill > 0.5f) m.Ellipsoid({0, 0, top}, {10.5f, 4.6f, 4.5f * (fill - 0.4f)}, hay);
    m.EndGroup();
  }
  return m;
}

Model FeedTrough(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  const Material green(Bytes(74, 140, 94), 0.4f);
  for (float x : {-7.0f, 7.0f}) m.Box({x - 1, -5, 0}, {x + 1, 5, 1.2f}, DarkSteel());
  OpenBox(m, {10, 5, 0}, 1.2f, 7.5f, 1.0f, green);
  const Material feed(Bytes(176, 120, 62), 0.1f, [](const Vec3&, const Vec3& f) {
    // Rounding with floor keeps the speckle cells equally wide across zero, where a plain cast
    // would merge two of them.
    const float dots =
        HashUnit(static_cast<int>(std::floor(f.x * 1.3f)), static_cast<int>(std::floor(f.y * 1.3f)), 0, 5);
    return dots > 0.7f ? Bytes(120, 78, 40) : Bytes(184, 128, 66);
  });
  m.Box({-9, -4, 2.2f}, {9, 4, 5.6f}, feed);
  return m;
}

Model StrawBed(int frame, int frames) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  m.Box({-14, -14, 0}, {14, 14, 0.6f}, Material(Bytes(88, 102, 90), 0.2f));
  const Material board(Bytes(150, 106, 64));
  m.BeginGroup();
  m.Box({-14, -14, 0}, {14, -12.8f, 1.8f}, board);
  m.Box({-14, 12.8f, 0}, {14, 14, 1.8f}, board);
  m.Box({-14, -14, 0}, {-12.8f, 14, 1.8f}, board);
  m.Box({12.8f, -14, 0}, {14, 14, 1.8f}, board);
  m.EndGroup();
  // Straw tufts spread over the mat as the bed fills; a full bed is one
  // thick layer.
  const float fill = Fill(frame, frames);
  const Material straw = Straw(47);
  const float top = 0.6f + 1.2f * fill;
  if (fill >= 1) m.Box({-12.8f, -12.8f, 0.6f}, {12.8f, 12.8f, top}, straw);
  // Runs from 2 tufts at fill 0 to 24 at fill 1. Place, size and turn depend on the tuft's index
  // alone, so tufts already shown stay put as the bed fills and only grow thicker.
  const int tufts = 2 + static_cast<int>(std::lround(22 * fill));
  for (int i = 0; i < tufts; ++i) {
    const float x = -9.5f + 19 * HashUnit(i, 1, 0, 61), y = -9.5f + 19 * HashUnit(i, 2, 0, 61);
    const float size = 2.6f + 1.4f * HashUnit(i, 4, 0, 61);
    m.Ellipsoid({x, y, 0.6f}, {size, size * 0.75f, top - 0.2f + 0.5f * HashUnit(i, 5, 0, 61)}, straw,
                Mat3::RotateZ(6.3f * HashUnit(i, 3, 0, 61)));
  }
  return m;
}

Model MilkingMachine(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  m.Box({-6, -6, 0}, {6, 6, 1}, Concrete());
  m.Box({-3, -3, 1}, {3, 3, 14}, Steel());
  m.Box({-3.6f, -3.6f, 14}, {3.6f, 3.6f, 18}, kWhite);
  m.Ball({3.7f, -1.3f, 16.3f}, 0.65f, Material(Bytes(80, 220, 90), 0.8f));
  m.Ball({3.7f, 1.3f, 16.3f}, 0.65f, Material(Bytes(230, 60, 50), 0.8f));
  // The glass jar, half full of milk.
  m.Rod({0, 0, 18}, {0, 0, 25}, 3, 3, Material(Bytes(196, 222, 236), 0.9f, [](const Vec3&, const Vec3& f) {
          // The milk line at 21.8 lies a little over halfway up the jar, which spans 18 to 25.
          return f.z < 21.8f ? Bytes(248, 248, 242) : Bytes(186, 214, 230);
        }));
  m.Rod({0, 0, 25}, {0, 0, 26.2f}, 3.3f, 3.3f, DarkSteel());
  // Hose down to the cluster of teat cups.
  const Vec3 claw{8.5f, 2.5f, 4.5f};
  m.BeginGroup();
  m.Limb({3, 0.5f, 13}, {7.5f, 2.5f, 9.5f}, 0.55f, 0.55f, kHose);
  m.Limb({7.5f, 2.5f, 9.5f}, claw, 0.55f, 0.55f, kHose);
  m.EndGroup();
  m.Ball(claw, 1.4f, Steel());
  for (float dx : {-0.9f, 0.9f})
    for (float dy : {-0.9f, 0.9f})
      m.Rod(claw + Vec3{dx, dy, 0}, claw + Vec3{dx * 1.4f, dy * 1.4f, 3}, 0.55f, 0.45f, Steel());
  return m;
}

Model Freezer(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  m.Box({-10.5f, -6.5f, 0}, {10.5f, 6.5f, 0.8f}, DarkSteel());
  m.BeginGroup();
  m.Box({-11, -7, 0.8f}, {11, 7, 12}, Material(kWhite.colour, 0.4f, [](const Vec3&, const Vec3& f) {
          return f.z > 8.6f && f.z < 9.8f ? Bytes(60, 120, 196) : kWhite.colour;
        }));
  m.Box({-11.3f, -7.3f, 12}, {11.3f, 7.3f, 14}, kWhite);
  m.EndGroup();
  m.Box({-4, 7.3f, 10.6f}, {4, 7.9f, 11.6f}, DarkSteel());
  m.Box({6, 7.0f, 3}, {9.5f, 7.4f, 6}, Material(Bytes(60, 64, 72), 0.3f));
  return m;
}

Model MedicineCupboard(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  for (float x : {-6.0f, 6.0f})
    for (float y : {-4.0f, 4.0f}) m.Rod({x, y, 0}, {x, y, 2.2f}, 0.6f, 0.6f, DarkSteel());
  // A red cross on both faces that look toward the viewer.
  const Material body(kWhite.colour, 0.4f, [](const Vec3&, const Vec3& f) {
    // The faces lie at y 5 and x 7; the limits sit 0.2 inside them, so the test does not hang on
    // exact equality.
    const bool front = f.y > 4.8f, side = f.x > 6.8f;
    // One cross test serves both faces by measuring along whichever is hit. On the front, x 3 at z
    // 16 is 0.5 above the centre and red; at z 18 it is 2.5 above and stays white.
    const float along = front ? f.x : f.y, z = f.z - 15.5f;
    const bool cross = (std::fabs(along) < 1.3f && std::fabs(z) < 4) || (std::fabs(z) < 1.3f && std::fabs(along) < 4);
    if ((front || side) && cross) return Bytes(214, 40, 40);
    // Tested after the cross, so the door seam never cuts through it.
    if (front && std::fabs(f.x) < 0.25f) return Bytes(120, 124, 130);
    return kWhite.colour;
  });
  m.Box({-7, -5, 2}, {7, 5, 24}, body);
  m.Box({-7.5f, -5.5f, 24}, {7.5f, 5.5f, 25.2f}, Material(Bytes(200, 204, 210), 0.4f));
  for (float x : {-1.2f, 1.2f}) m.Ball({x, 5.2f, 12}, 0.5f, DarkSteel());
  return m;
}

Model FeedSilo(int) {
  Model m;
  m.Push(FootprintCentre(1, 1));
  const Rgb paint = Bytes(190, 206, 186);
  // The colour is captured by value, so the callback holds no reference to this function's local.
  const Material shell(paint, 0.6f, [paint](const Vec3&, const Vec3& f) {
    return Fraction(f.z / 6) < 0.08f ? Scaled(paint, 0.8f) : paint;
  });
  for (float x : {-6.5f, 6.5f})
    for (float y : {-6.5f, 6.5f}) m.Rod({x * 1.12f, y * 1.12f, 0}, {x, y, 21}, 0.8f, 0.7f, DarkSteel());
  m.BeginGroup();
  // Hopper, drum and roof all have radius 10 where they meet; change them together or a step
  // appears.
  m.Rod({0, 0, 20}, {0, 0, 11}, 10, 2, shell);
  m.Rod({0, 0, 20}, {0, 0, 50}, 10, 10, shell);
  m.Rod({0, 0, 50}, {0, 0, 56}, 10, 1.5f, shell);
  m.EndGroup();
  m.Ball({0, 0, 56.5f}, 1.6f, DarkSteel());
  // The auger that feeds the trough next to it.
  m.Rod({0, 0, 11}, {11, 0, 5}, 0.9f, 0.9f, DarkSteel());
  return m;
}

}  // namespace artgen::sprites
