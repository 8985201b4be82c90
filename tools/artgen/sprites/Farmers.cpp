// Farmer models: a posable figure in straw hat and dungarees, and the things
// he carries.
#include "tools/artgen/sprites/Farmers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "tools/artgen/sprites/Surfaces.h"

namespace artgen::sprites {
namespace {

const Material kSkin(Bytes(236, 188, 150), 0.1f);
const Material kShirt(Bytes(200, 64, 52), 0.05f);
const Material kDungarees(Bytes(66, 100, 166), 0.05f);

// The shirt under the dungarees' bib and straps.
Material Torso() {
  // The tests use the upper body's own coordinates, so bib and straps lean with him.
  return Material(kShirt.colour, 0.05f, [](const Vec3&, const Vec3& f) {
    const bool waist = f.z < 13.2f;
    const bool bib = f.x > 0.3f && std::fabs(f.y) < 2.1f && f.z < 17.4f;
    // The inner fabs folds left onto right, giving two bands from 1.25 to 2.15 off the middle,
    // front and back: y = -1.9 is 0.2 from a band's centre and counts as strap.
    const bool strap = std::fabs(std::fabs(f.y) - 1.7f) < 0.45f;
    return waist || bib || strap ? kDungarees.colour : kShirt.colour;
  });
}
const Material kBoot(Bytes(86, 60, 42), 0.2f);
const Material kHair(Bytes(98, 64, 42));
const Material kDark(Bytes(30, 24, 22), 0.5f);
const Material kBand(Bytes(160, 64, 44));
const Material kWood(Bytes(172, 124, 74), 0.1f);
const Material kMetal(Bytes(184, 190, 198), 0.7f);

// Joint positions of one pose. Side 0 is the left (+y), side 1 the right.
struct Skeleton {
  Vec3 hip[2], knee[2], ankle[2];
  float footPitch[2] = {0, 0};
  // Shoulder depends on pelvis and lean, so both must be final before an arm is posed.
  Vec3 pelvis{0, 0, 11.6f};
  float lean = 0;  // upper body tilt forward about the pelvis
  Vec3 elbow[2], hand[2];
};

// Thigh, shin and ankle height add up to 11.2, the height of the hips, so a straight leg puts its
// sole at 0.
constexpr float kThigh = 5.2f, kShin = 4.8f, kAnkleHeight = 1.2f;
constexpr float kUpperArm = 3.8f, kForearm = 3.6f;
// Same value as the default pelvis of Skeleton. Upper body coordinates are written for this
// position, and UpperBody moves them by the difference.
const Vec3 kRestPelvis{0, 0, 11.6f};

float Side(int side) { return side == 0 ? 1.0f : -1.0f; }
// Unit vector of a hanging limb: 0 is straight down, positive swings toward +x, the way he faces.
Vec3 Down(float swing) { return {std::sin(swing), 0, -std::cos(swing)}; }

// Upper body placement: leaned forward about the pelvis, moved with it.
Affine UpperBody(const Skeleton& s) {
  // The lean is applied first, about the resting pelvis, and the shift after it. A lean of 0.3
  // carries the shoulders, 6.8 above the pelvis, about 2 units forward.
  return Affine::Translate(s.pelvis - kRestPelvis) * Affine::About(kRestPelvis, Mat3::RotateY(s.lean));
}

Vec3 Shoulder(const Skeleton& s, int side) { return UpperBody(s).Apply({0, 3.2f * Side(side), 18.4f}); }

// Legs swinging through a walk; `a` is the phase angle of the left leg.
void WalkingLegs(Skeleton& s, float a) {
  for (int side = 0; side < 2; ++side) {
    // The right leg runs half a cycle behind the left.
    const float phase = a + side * kPi;
    const float swing = 0.5f * std::sin(phase);
    // The knee folds while the leg swings forward, most just after lift-off.
    const float bend = 1.1f * std::max(0.0f, std::cos(phase)) * (std::max(0.0f, -std::sin(phase)) + 0.2f) / 1.2f;
    s.hip[side] = {0, 1.7f * Side(side), 11.2f};
    s.knee[side] = s.hip[side] + Down(swing) * kThigh;
    s.ankle[side] = s.knee[side] + Down(swing - bend) * kShin;
    s.footPitch[side] = (swing - bend) * 0.4f;
  }
}

// Arms hanging and swinging against the legs.
void SwingingArm(Skeleton& s, int side, float a, float amount) {
  // The minus sign sends each arm against the leg on its own side.
  const float swing = -amount * std::sin(a + side * kPi);
  // The elbow keeps a bend of at least 0.3 and folds further as the arm comes forward.
  const float bend = 0.3f + 0.3f * std::max(0.0f, std::sin(swing));
  const Vec3 out{0, 0.35f * Side(side), 0};
  s.elbow[side] = Shoulder(s, side) + Down(swing) * kUpperArm + out;
  s.hand[side] = s.elbow[side] + Down(swing + bend) * kForearm;
}

// The hand goes exactly to the target, and the elbow is then found from the two arm lengths;
// bendToward gives the direction it bows out.
void ReachArm(Skeleton& s, int side, const Vec3& target, const Vec3& bendToward) {
  s.hand[side] = target;
  s.elbow[side] = MiddleJoint(Shoulder(s, side), s.hand[side], kUpperArm, kForearm, bendToward);
}

void DrawBody(Model& m, const Skeleton& s) {
  for (int side = 0; side < 2; ++side) {
    m.BeginGroup();
    m.Limb(s.hip[side], s.knee[side], 1.55f, 1.35f, kDungarees);
    m.Limb(s.knee[side], s.ankle[side], 1.35f, 1.1f, kDungarees);
    const Mat3 foot = Mat3::RotateY(s.footPitch[side]);
    m.Ellipsoid(s.ankle[side] + foot * Vec3{0.9f, 0, -0.4f}, {2.0f, 1.15f, 1.1f}, kBoot, foot);
    m.EndGroup();
  }
  m.Ellipsoid(s.pelvis, {2.0f, 2.9f, 1.9f}, kDungarees);

  // Torso, head and hat are written for the resting pose and placed by this frame. The arms come
  // after the Pop because Shoulder already applies UpperBody; inside it they would be moved twice.
  m.Push(UpperBody(s));
  m.Ellipsoid({0, 0, 15.6f}, {2.3f, 3.2f, 4.3f}, Torso());
  m.Rod({0, 0, 19}, {0, 0, 20.8f}, 1.0f, 1.0f, kSkin);
  m.BeginGroup();
  m.Ball({0.2f, 0, 22.3f}, 2.9f, kSkin);
  for (float side : {-1.0f, 1.0f}) m.Ball({0.1f, 2.85f * side, 22.2f}, 0.7f, kSkin);
  // Set back by 0.8, so it covers the back of the head and leaves the face bare.
  m.Ellipsoid({-0.8f, 0, 22.7f}, {2.3f, 2.8f, 2.2f}, kHair);
  m.EndGroup();
  m.Ball({3.0f, 0, 22.0f}, 0.7f, kSkin);
  m.Ellipsoid({2.65f, 0, 21.1f}, {0.6f, 1.5f, 0.5f}, kHair);
  for (float side : {-1.0f, 1.0f}) m.Ball({2.5f, 1.05f * side, 22.9f}, 0.45f, kDark);
  const Material straw = Straw(7);
  m.BeginGroup();
  m.Rod({0, 0, 24.0f}, {0, 0, 24.5f}, 4.5f, 4.3f, straw);
  m.Rod({0, 0, 24.3f}, {0, 0, 26.9f}, 2.6f, 2.3f, straw);
  m.EndGroup();
  // About 0.1 wider than the crown at this height, so the band shows outside the straw.
  m.Rod({0, 0, 24.5f}, {0, 0, 25.3f}, 2.68f, 2.62f, kBand);
  m.Pop();

  for (int side = 0; side < 2; ++side) {
    m.BeginGroup();
    m.Limb(Shoulder(s, side), s.elbow[side], 1.1f, 0.9f, kShirt);
    m.Limb(s.elbow[side], s.hand[side], 0.8f, 0.75f, kSkin);
    m.Ball(s.hand[side], 0.95f, kSkin);
    m.EndGroup();
  }
}

// A galvanised bucket hanging from (or standing under) `top`; its content
// is milk or the dark inside of an empty one.
void Bucket(Model& m, const Vec3& top, bool full) {
  m.BeginGroup();
  m.Rod(top - Vec3{0, 0, 0.6f}, top - Vec3{0, 0, 4.4f}, 2.1f, 1.6f, kMetal);
  m.Rod(top - Vec3{0, 0, 0.8f}, top - Vec3{0, 0, 0.5f}, 2.3f, 2.3f, kMetal);
  m.EndGroup();
  // The disc rises 0.05 above the rim so the metal does not hide it, and its smaller radius leaves
  // a ring of rim around it.
  m.Rod(top - Vec3{0, 0, 0.75f}, top - Vec3{0, 0, 0.45f}, 1.9f, 1.9f,
        full ? Material(Bytes(248, 248, 240), 0.3f) : Material(Bytes(70, 74, 80)));
}

float LowestSole(const Skeleton& s) { return std::min(s.ankle[0].z, s.ankle[1].z) - kAnkleHeight; }

Model Walking(FarmerAction action, int frame) {
  const float a = 2 * kPi * static_cast<float>(frame) / 8;
  Skeleton s;
  WalkingLegs(s, a);
  // Shifts the legs so that the lower sole stands at height 0. In frame 2 both legs are spread by
  // 0.5 and everything comes down by about 1.22.
  const float lift = -LowestSole(s);
  // The pelvis follows the legs, with a small bob twice per cycle. It is set before the arms,
  // which hang from it.
  s.pelvis = kRestPelvis + Vec3{0, 0, lift + 0.15f * std::cos(2 * a)};
  for (Vec3* joint : {&s.hip[0], &s.hip[1], &s.knee[0], &s.knee[1], &s.ankle[0], &s.ankle[1]})
    *joint += Vec3{0, 0, lift};
  Model m;
  switch (action) {
    case FarmerAction::kCarryHay: {
      // Set before UpperBody is taken, so that the hay and both hands share the tilt.
      s.lean = -0.08f;  // leaning back a little under the load
      const Affine up = UpperBody(s);
      for (int side = 0; side < 2; ++side)
        ReachArm(s, side, up.Apply({3.3f, 2.9f * Side(side), 16.8f}), {-0.3f, Side(side), -1});
      m.Ellipsoid(up.Apply({4.0f, 0, 17.8f}), {3.0f, 4.4f, 3.2f}, Straw(7), Mat3::RotateY(s.lean));
      break;
    }
    case FarmerAction::kEmptyBucket:
    case FarmerAction::kFullBucket: {
      SwingingArm(s, 0, a, 0.5f);
      const Vec3 shoulder = Shoulder(s, 1);
      // The loaded arm hangs almost straight and swings 0.12 against the free arm's 0.5.
      const float swing = 0.12f * std::sin(a);
      s.elbow[1] = shoulder + Down(swing) * kUpperArm + Vec3{0, -0.6f, 0};
      s.hand[1] = s.elbow[1] + Down(swing + 0.05f) * kForearm + Vec3{0, -0.3f, 0};
      // Placed from the finished hand, a little lower and further out from the leg.
      Bucket(m, s.hand[1] - Vec3{0, 1.0f, 0.3f}, action == FarmerAction::kFullBucket);
      break;
    }
    default:
      SwingingArm(s, 0, a, 0.5f);
      SwingingArm(s, 1, a, 0.5f);
      break;
  }
  DrawBody(m, s);
  return m;
}

Model Sweeping(int frame) {
  const float a = 2 * kPi * static_cast<float>(frame) / 6;
  Skeleton s;
  // Left foot forward, right foot back, the same in each frame: only the broom and the arms move.
  const float stance[2] = {0.28f, -0.18f};
  for (int side = 0; side < 2; ++side) {
    s.hip[side] = {0, 1.7f * Side(side), 11.2f};
    s.knee[side] = s.hip[side] + Down(stance[side]) * kThigh;
    s.ankle[side] = s.knee[side] + Down(stance[side] - 0.15f) * kShin;
  }
  const float lift = -LowestSole(s);
  for (Vec3* joint : {&s.hip[0], &s.hip[1], &s.knee[0], &s.knee[1], &s.ankle[0], &s.ankle[1]})
    *joint += Vec3{0, 0, lift};
  s.pelvis = kRestPelvis + Vec3{0, 0, lift};
  s.lean = 0.3f;
  // The broom's head swings from side to side in front of him.
  const Vec3 head{9.0f, 3.6f * std::sin(a), 0.9f};
  // Needs the pelvis and lean set above. Being fixed, it is the point the stick pivots about.
  const Vec3 grip = UpperBody(s).Apply({2.6f, -0.4f, 17.2f});
  Model m;
  // The stick runs on past the upper hand by 12% of the distance between grip and head.
  m.Rod(grip + (grip - head) * 0.12f, head, 0.38f, 0.38f, kWood);
  const Vec3 handle = Normalize(grip - head);
  // The head faces along its bearing from him, turned by up to 0.4 more toward the side it is
  // moving to; at the ends of the sweep the extra turn is 0.
  const Mat3 across = Mat3::RotateZ(std::atan2(head.y, head.x) + 0.4f * std::cos(a));
  m.OrientedBox(head + Vec3{0, 0, -0.2f}, {0.9f, 2.8f, 0.7f}, across, Material(Bytes(206, 168, 96)));
  ReachArm(s, 1, grip, {0, -1, -0.5f});
  ReachArm(s, 0, Lerp(grip, head, 0.3f) + handle * 0.1f, {0, 1, -1});
  DrawBody(m, s);
  return m;
}

Model Milking(int frame) {
  Skeleton s;
  // Sitting on a stool, knees up, leaning toward the udder in front.
  s.pelvis = {0, 0, 5.9f};
  s.lean = 0.42f;
  // The sitting legs are given as points and not from the bone lengths, with the ankles already at
  // ground height, so no lift is needed.
  for (int side = 0; side < 2; ++side) {
    s.hip[side] = {0, 1.7f * Side(side), 5.6f};
    s.knee[side] = {4.4f, 2.6f * Side(side), 6.6f};
    s.ankle[side] = {4.6f, 2.8f * Side(side), 1.3f};
    s.footPitch[side] = 0;
  }
  // The hands pull in turn.
  const float up[4] = {1, 0.5f, 0, 0.5f};
  for (int side = 0; side < 2; ++side) {
    // One hand rises as the other falls: frame 0 has the left at 8.6 and the right at 7.2, frame 2
    // the reverse. The frame must be 0 to 3.
    const float h = side == 0 ? up[frame] : 1 - up[frame];
    ReachArm(s, side, {7.6f, 1.0f * Side(side), 7.2f + 1.4f * h}, {0, Side(side), -1});
  }
  Model m;
  m.BeginGroup();
  // The seat's top at 4.6 lies above the pelvis' underside at 5.9 - 1.9 = 4.0, so no gap shows
  // between them.
  m.Rod({0, 0, 3.9f}, {0, 0, 4.6f}, 2.3f, 2.3f, kWood);
  for (int leg = 0; leg < 3; ++leg) {
    const float angle = 2 * kPi * static_cast<float>(leg) / 3 + 0.5f;
    m.Rod({1.3f * std::cos(angle), 1.3f * std::sin(angle), 4.0f},
          {2.0f * std::cos(angle), 2.0f * std::sin(angle), 0.2f}, 0.4f, 0.35f, kWood);
  }
  m.EndGroup();
  Bucket(m, {7.6f, 0, 4.6f}, true);
  DrawBody(m, s);
  return m;
}

struct ActionInfo {
  FarmerAction action;
  const char* name;
  // Walking, Sweeping and Milking divide by or index with these counts, so change both together.
  int frames;
  int cycleTenths;
};

constexpr ActionInfo kActions[] = {
    {FarmerAction::kWalk, "Cammina", 8, 5},
    {FarmerAction::kCarryHay, "CammFieno", 8, 5},
    {FarmerAction::kEmptyBucket, "CammSecVuo", 8, 5},
    {FarmerAction::kFullBucket, "CammSecPie", 8, 5},
    {FarmerAction::kBroom, "Scopa", 6, 9},
    {FarmerAction::kMilk, "Munge", 4, 6},
};

}  // namespace

Model BuildFarmer(FarmerAction action, int frame) {
  switch (action) {
    case FarmerAction::kBroom: return Sweeping(frame);
    case FarmerAction::kMilk: return Milking(frame);
    // The four walking actions share one gait; Walking itself picks the arms and the load.
    default: return Walking(action, frame);
  }
}

std::vector<SpriteJob> FarmerJobs() {
  std::vector<SpriteJob> jobs;
  for (const ActionInfo& info : kActions) {
    SpriteJob job;
    job.prefix = std::string(info.name) + "_";
    job.frameCount = info.frames;
    job.cycleTenths = info.cycleTenths;
    // Copies the action into the job, which is called after this loop has ended.
    job.build = [action = info.action](int frame) { return BuildFarmer(action, frame); };
    for (SpriteJob& j : EightDirections(job, std::string("Fattori\\") + info.name)) jobs.push_back(std::move(j));
  }
  return jobs;
}

}  // namespace artgen::sprites
