// Vehicle models: bodies of boxes, ramps and cylinders on turning wheels.
#include "tools/artgen/sprites/Vehicles.h"

#include <cmath>
#include <string>

#include "tools/artgen/sprites/IsoView.h"
#include "tools/artgen/sprites/Noise.h"

namespace artgen::sprites {
namespace {

// Builds the milk vehicles from simple solids and lists the jobs that render them. VehicleJobs
// makes one job per kind and road direction, and each job calls BuildVehicle for its frames.
// BuildVehicle turns the frame number into a wheel angle and a body height, then hands both to the
// function for that kind. The models always face +x; the heading is applied by the job's
// placement. Wheels are added before the body's Push, so the bounce lifts the body while the
// wheels stay on the ground.
const Material kRubber(Bytes(42, 42, 46), 0.2f);
const Material kChassis(Bytes(58, 60, 66), 0.2f);
const Material kGlass(Bytes(104, 146, 178), 0.9f);
const Material kLamp(Bytes(252, 246, 206), 0.9f);
const Material kChrome(Bytes(206, 210, 216), 0.9f);
const Rgb kMilkBlue = Bytes(44, 96, 176);

// A wheel turning about the y axis; the hub's four holes show the turn.
void Wheel(Model& m, const Vec3& centre, float radius, float width, float spin) {
  // Unit z (the frustum's axis) along y, unit x and y in the wheel's plane.
  const Mat3 axle = Mat3::FromColumns({1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  // The product applies the right side first: the cylinder is laid along y, then spun about y.
  // Swapped, the spin would tip the axle instead.
  const Mat3 turned = Mat3::RotateY(spin) * axle;
  // The unit cylinder runs from -1 to 1 along its axis, so it is scaled by half the width.
  m.Add(Shape::Frustum(1), Affine{turned * Mat3::Scale({radius, radius, width * 0.5f}), centre}, kRubber);
  const Material hub(Bytes(196, 198, 204), 0.6f, [](const Vec3& u, const Vec3&) {
    // u is the position on the unit shape, so the hub pattern grows with the wheel. For a wheel of
    // radius 3.2 the hub's is 1.92, and the holes reach from about 0.77 to 1.5.
    const float r = std::sqrt(u.x * u.x + u.y * u.y);
    const float angle = std::atan2(u.y, u.x);
    if (r < 0.28f) return Bytes(120, 122, 128);
    // sin(2 * angle) is zero at 0, 90, 180 and 270 degrees, which gives the four holes, each about
    // 11 degrees to either side.
    if (r > 0.4f && r < 0.78f && std::fabs(std::sin(2 * angle)) < 0.38f) return Bytes(40, 40, 44);
    return Bytes(196, 198, 204);
  });
  // The extra 0.2 makes the hub stand out from the tyre on both sides; flush faces would leave it
  // unclear which one shows.
  m.Add(Shape::Frustum(1), Affine{turned * Mat3::Scale({radius * 0.6f, radius * 0.6f, width * 0.5f + 0.2f}), centre},
        hub);
}

void WheelPair(Model& m, float x, float y, float radius, float width, float spin) {
  // The centre is one radius up, so the wheel touches the ground at z = 0.
  for (float side : {-1.0f, 1.0f}) Wheel(m, {x, y * side, radius}, radius, width, spin);
}

// Box-shaped body with windows cut in by colour: `window` says where glass is.
template <typename WindowTest>
Material Painted(Rgb paint, WindowTest window) {
  // Only the colour of kGlass is used here; painted windows keep the 0.35 of the paint, not the
  // 0.9 of the glass material.
  return Material(paint, 0.35f,
                  [paint, window](const Vec3&, const Vec3& f) { return window(f) ? kGlass.colour : paint; });
}

void Ape(Model& m, float spin, float bounce) {
  const Rgb blue = Bytes(126, 178, 216);
  Wheel(m, {13.5f, 0, 3.2f}, 3.2f, 2.0f, spin);
  WheelPair(m, -10, 6.0f, 3.2f, 2.0f, spin);
  m.Push(Affine::Translate({0, 0, bounce}));
  m.Box({-17, -6.2f, 3.6f}, {4, 6.2f, 5.2f}, kChassis);
  m.BeginGroup();
  // The test ignores y, so both cab sides get the same window. The front face at x = 13 fails f.x
  // < 12 and stays blue; the windscreen is a box of its own.
  m.Box({3, -6, 4.5f}, {13, 6, 19},
        Painted(blue, [](const Vec3& f) { return f.z > 12.5f && f.z < 17.5f && f.x > 5.5f && f.x < 12; }));
  m.Ellipsoid({12.5f, 0, 11.5f}, {4.6f, 6, 8}, Material(blue, 0.35f));
  m.EndGroup();
  m.OrientedBox({14.6f, 0, 15.2f}, {0.5f, 5.2f, 3.0f}, Mat3::RotateY(-0.3f), kGlass);
  m.Box({2.5f, -6.3f, 19}, {13.8f, 6.3f, 20.4f}, Material(Bytes(240, 240, 236), 0.3f));
  m.Ball({16.6f, 0, 9.5f}, 1.2f, kLamp);
  // Cargo bed with its boards and four milk churns.
  const Material board(Bytes(98, 132, 172), 0.2f);
  m.Box({-17.5f, -6.8f, 5.2f}, {2.5f, 6.8f, 6.2f}, Material(Bytes(150, 110, 70)));
  // Boards close both sides and the rear; the end facing the cab has none.
  m.Box({-17.5f, 6.1f, 6.2f}, {2.5f, 6.8f, 9.5f}, board);
  m.Box({-17.5f, -6.8f, 6.2f}, {2.5f, -6.1f, 9.5f}, board);
  m.Box({-17.5f, -6.8f, 6.2f}, {-16.8f, 6.8f, 9.5f}, board);
  for (float x : {-5.0f, -12.0f})
    for (float y : {-3.0f, 3.0f}) {
      m.BeginGroup();
      // Each churn stands on the bed floor, whose top is at 6.2, and narrows at the shoulder from
      // 2.6 to 1.4 below a slightly wider lid.
      m.Rod({x, y, 6.2f}, {x, y, 13.5f}, 2.6f, 2.6f, kChrome);
      m.Rod({x, y, 13.5f}, {x, y, 15.0f}, 2.6f, 1.4f, kChrome);
      m.EndGroup();
      m.Rod({x, y, 15.0f}, {x, y, 15.9f}, 1.6f, 1.6f, Material(Bytes(150, 154, 160), 0.6f));
    }
  m.Pop();
}

// Black patches on white: the van of a dairy.
Rgb PiedPanel(const Vec3& f) {
  if (f.z < 9) return kMilkBlue;
  const float n = ValueNoise({f.x * 0.09f, f.y * 0.09f + 5, f.z * 0.12f}, 77);
  return n > 0.66f ? Bytes(36, 34, 38) : Bytes(240, 240, 236);
}

void Furgone(Model& m, float spin, float bounce) {
  WheelPair(m, 18, 9.4f, 4.2f, 2.6f, spin);
  WheelPair(m, -19, 9.4f, 4.2f, 2.6f, spin);
  m.Push(Affine::Translate({0, 0, bounce}));
  m.Box({-29, -9, 2.6f}, {26, 9, 4.5f}, kChassis);
  m.BeginGroup();
  m.Box({-30, -10, 4.2f}, {17, 10, 28},
        Material(Bytes(240, 240, 236), 0.3f, [](const Vec3&, const Vec3& f) { return PiedPanel(f); }));
  m.Box({17, -10, 4.2f}, {27, 10, 18}, Painted(Bytes(240, 240, 236), [](const Vec3& f) { return f.z < 8; }));
  m.EndGroup();
  // The windscreen wedge sits exactly on the cab box: x from 22 - 5 = 17 to 27, and its base at
  // 22.2 - 4.2 = 18, the top of that box.
  m.Solid(Shape::Ramp(), {22, 0, 22.2f}, {5, 9.6f, 4.2f}, kGlass);
  // Both bumpers start 0.2 inside the body so that no gap opens between them.
  m.Box({26.8f, -10, 4.2f}, {28, 10, 7.2f}, kChassis);
  m.Box({-31, -10, 4.2f}, {-29.8f, 10, 7.2f}, kChassis);
  for (float side : {-1.0f, 1.0f}) m.Ball({27.4f, 7 * side, 11}, 1.4f, kLamp);
  m.Pop();
}

void Camion(Model& m, float spin, float bounce) {
  WheelPair(m, 38, 10.4f, 5.2f, 3.0f, spin);
  WheelPair(m, -26, 10.4f, 5.2f, 3.0f, spin);
  WheelPair(m, -37, 10.4f, 5.2f, 3.0f, spin);
  m.Push(Affine::Translate({0, 0, bounce}));
  m.Box({-48, -8, 5}, {44, 8, 8.5f}, kChassis);
  // Cab with windscreen and side windows painted in.
  m.Box({28, -11.5f, 7}, {46, 11.5f, 34}, Painted(Bytes(204, 54, 44), [](const Vec3& f) {
          // Glass lies between z 20 and 31. x above 45.5 is the windscreen, 33 to 44 the side
          // windows, and the strip from 44 to 45.5 stays red as a pillar.
          const bool upper = f.z > 20 && f.z < 31;
          return upper && (f.x > 45.5f || (f.x > 33 && f.x < 44));
        }));
  m.Box({45.5f, -8, 9}, {46.8f, 8, 17}, Material(Bytes(80, 82, 88), 0.5f));
  m.Box({45.5f, -11.5f, 6.5f}, {48, 11.5f, 9.5f}, kChassis);
  for (float side : {-1.0f, 1.0f}) m.Ball({46.6f, 9 * side, 12}, 1.5f, kLamp);
  // The stainless tank, banded, with a blue stripe and hatches on top.
  const Material steel(Bytes(206, 210, 218), 0.9f, [](const Vec3&, const Vec3& f) {
    // 22 is the height of the tank's axis, so the stripe runs along the middle of its sides;
    // moving the tank means changing this too.
    return std::fabs(f.z - 22) < 1.8f ? kMilkBlue : Bytes(206, 210, 218);
  });
  m.BeginGroup();
  m.Rod({-45, 0, 22}, {24, 0, 22}, 13, 13, steel);
  m.Ellipsoid({-45, 0, 22}, {3, 13, 13}, steel);
  m.Ellipsoid({24, 0, 22}, {3, 13, 13}, steel);
  m.EndGroup();
  // A radius of 13.3 against the tank's 13 lets the bands stand out by 0.3.
  for (float x : {-30.0f, -10.0f, 10.0f}) m.Rod({x - 0.6f, 0, 22}, {x + 0.6f, 0, 22}, 13.3f, 13.3f, kChassis);
  m.Box({-36, -2, 34.6f}, {16, 2, 35.6f}, kChassis);
  for (float x : {-22.0f, 0.0f}) m.Rod({x, 0, 34}, {x, 0, 37}, 2.6f, 2.6f, kChrome);
  m.Pop();
}

struct KindInfo {
  VehicleKind kind;
  const char* name;
};

// The names become part of the folder path. A new kind needs an entry here and a case in
// BuildVehicle, which otherwise returns an empty model.
constexpr KindInfo kKinds[] = {
    {VehicleKind::kApe, "Ape"}, {VehicleKind::kFurgone, "Furgone"}, {VehicleKind::kCamion, "Camion"}};

}  // namespace

Model BuildVehicle(VehicleKind kind, int frame) {
  // One cycle turns the wheels by a quarter turn, the spacing of the holes.
  const float spin = static_cast<float>(frame) * (kPi / 2) / kWheelFrames;
  // Odd frames lift the body. This loops evenly because kWheelFrames is even: frame 3 is up and
  // frame 0 down again.
  const float bounce = frame % 2 == 0 ? 0.0f : 0.25f;
  Model m;
  switch (kind) {
    case VehicleKind::kApe: Ape(m, spin, bounce); break;
    case VehicleKind::kFurgone: Furgone(m, spin, bounce); break;
    case VehicleKind::kCamion: Camion(m, spin, bounce); break;
  }
  return m;
}

std::vector<SpriteJob> VehicleJobs() {
  std::vector<SpriteJob> jobs;
  for (const KindInfo& info : kKinds) {
    // Picture 4 drives along +x (arriving), picture 8 along -x (leaving).
    for (int direction : {3, 7}) {
      SpriteJob job;
      // Directions count from 0 but folders from 1, so 3 becomes "4" and 7 becomes "8".
      job.folder = std::string("Vetture\\") + info.name + "\\Cammina\\" + std::to_string(direction + 1);
      job.prefix = "Cammina_";
      job.frameCount = kWheelFrames;
      job.cycleTenths = 4;
      job.settings.placement = Affine::Linear(Mat3::RotateZ(PictureHeading(direction)));
      // The kind is copied into the function because it is called later, after this loop has
      // ended.
      job.build = [kind = info.kind](int frame) { return BuildVehicle(kind, frame); };
      jobs.push_back(std::move(job));
    }
  }
  return jobs;
}

}  // namespace artgen::sprites
