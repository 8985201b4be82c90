// Small clumps of flowers: stems, leaves and heads turned toward the viewer.
#include "tools/artgen/sprites/Flowers.h"

#include <cmath>
#include <string>

#include "tools/artgen/sprites/Noise.h"

namespace artgen::sprites {
namespace {

const Material kStem(Bytes(70, 132, 52), 0.05f);
const Material kLeaf(Bytes(82, 150, 60), 0.1f);

// Heads lean toward the viewer so that their faces show from above.
const Mat3 kFacingViewer = Mat3::RotateZ(kPi / 4) * Mat3::RotateY(Radians(40));

void Leaves(Model& m, int count, uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    const float angle = 2 * kPi * HashUnit(i, 0, 0, seed);
    const Vec3 at{3.2f * std::cos(angle), 3.2f * std::sin(angle), 0.3f};
    m.Ellipsoid(at * 0.6f, {2.4f, 0.9f, 0.35f}, kLeaf, Mat3::RotateZ(angle));
  }
}

void Poppy(Model& m, const Vec3& base, float height) {
  const Vec3 head = base + Vec3{0, 0, height};
  m.Rod(base, head, 0.28f, 0.22f, kStem);
  // The stem is placed in clump coordinates, so it must come before this push; afterwards the
  // origin is the stem's tip and local z is the way the flower faces.
  m.Push(Affine{kFacingViewer, head});
  const Material petal(Bytes(222, 44, 38), 0.2f);
  // One group keeps contour lines from being drawn between overlapping petals. The dark centre is
  // added after the group closes, so it can still get a line against them.
  m.BeginGroup();
  for (int i = 0; i < 4; ++i) {
    const float a = kPi / 2 * static_cast<float>(i);
    m.Ellipsoid({0.8f * std::cos(a), 0.8f * std::sin(a), 0}, {1.1f, 0.8f, 0.3f}, petal, Mat3::RotateZ(a));
  }
  m.EndGroup();
  m.Ball({0, 0, 0.3f}, 0.45f, Material(Bytes(40, 30, 30)));
  m.Pop();
}

void Daisy(Model& m, const Vec3& base, float height) {
  const Vec3 head = base + Vec3{0, 0, height};
  m.Rod(base, head, 0.25f, 0.2f, kStem);
  m.Push(Affine{kFacingViewer, head});
  m.Ellipsoid({0, 0, 0}, {1.5f, 1.5f, 0.3f}, Material(Bytes(248, 248, 242), 0.2f, [](const Vec3& u, const Vec3&) {
                // Petal gaps around the rim.
                const float a = std::atan2(u.y, u.x);
                const float r = std::sqrt(u.x * u.x + u.y * u.y);
                // The cosine dips below -0.6 eight times a turn, first for angles of about 16 to
                // 29 degrees, giving eight grey gaps outside 0.55 of the radius.
                return r > 0.55f && std::cos(a * 8) < -0.6f ? Bytes(214, 214, 206) : Bytes(248, 248, 242);
              }));
  m.Ball({0, 0, 0.25f}, 0.55f, Material(Bytes(242, 196, 40), 0.3f));
  m.Pop();
}

}  // namespace

Model BuildFlowers(int kind) {
  Model m;
  m.Push(Affine::Linear(Mat3::Scale({1.7f, 1.7f, 1.7f})));
  if (kind == 1) {
    Leaves(m, 4, 71);
    Poppy(m, {-1.5f, 1.0f, 0}, 4.5f);
    Poppy(m, {1.6f, -0.4f, 0}, 3.6f);
    Poppy(m, {0.2f, -1.8f, 0}, 5.2f);
  } else {
    Leaves(m, 5, 72);
    Daisy(m, {-1.8f, 0.6f, 0}, 2.8f);
    Daisy(m, {1.4f, 1.6f, 0}, 2.2f);
    Daisy(m, {1.0f, -1.6f, 0}, 3.2f);
    Daisy(m, {-0.6f, -2.4f, 0}, 2.0f);
  }
  return m;
}

std::vector<SpriteJob> FlowerJobs() {
  std::vector<SpriteJob> jobs;
  for (int kind : {1, 2}) {
    SpriteJob job;
    job.folder = "Fiori\\Fiore" + std::to_string(kind);
    job.prefix = "Fiore_";
    // Ground shading darkens surfaces lower than 5 units, which would take in all the leaves.
    job.settings.groundShade = false;
    // The kind is captured by value because the job outlives this loop; the argument is ignored,
    // so each call builds the same model.
    job.build = [kind](int) { return BuildFlowers(kind); };
    jobs.push_back(std::move(job));
  }
  return jobs;
}

}  // namespace artgen::sprites
