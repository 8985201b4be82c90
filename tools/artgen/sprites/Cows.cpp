// Cow and bull models: body masses, posable head and legs, breed coats.
#include "tools/artgen/sprites/Cows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "tools/artgen/sprites/Noise.h"

namespace artgen::sprites {
namespace {

// Everything below is drawn in "cow units": a cow about 43 long, 23 high at
// the withers; each breed scales that to world units.
struct BreedLook {
  const char* name = "";
  // Multiplies every cow unit, the leg lift in BuildCow included: at 0.85 the 23 units at the
  // withers become about 19.6 in the world.
  float scale = 1;
  Material coat;  // body, neck, upper legs
  Material face;  // skull
  Rgb lowerLeg;
  Rgb muzzle;
  Rgb nose;
  Rgb hoof;
  Rgb tuft;
  bool horns = false;
  bool udder = true;
  // Thickens the chest, withers and neck, and also raises the withers by (bulk - 1) * 6: a bulk of
  // 1.18 lifts them 1.08 units.
  float bulk = 1;  // neck and chest of a bull
};

// The brightness comes from the position in the body's own frame, so the mottling stays put while
// the cow moves. A Fractal value of 0.5 gives 0.93 + 0.06 = 0.99 of the base colour.
Rgb Shaded(const Rgb& base, const Vec3& frame, uint32_t seed) {
  return Scaled(base, 0.93f + 0.12f * Fractal(frame * 0.22f, seed));
}

Material SolidCoat(Rgb base, Rgb belly, uint32_t seed) {
  return Material(base, 0.05f, [base, belly, seed](const Vec3&, const Vec3& f) {
    // The belly colour fades in downward over four units: none at height 11.5, half at 9.5, all of
    // it from 7.5 down.
    const float underside = std::clamp((11.5f - f.z) / 4.0f, 0.0f, 1.0f);
    return Shaded(Mix(base, belly, underside), f, seed);
  });
}

// Black patches on white with ragged edges, fixed to the body.
Material PiedCoat() {
  const Rgb white = Bytes(236, 234, 228), black = Bytes(36, 34, 38);
  return Material(white, 0.05f, [white, black](const Vec3&, const Vec3& f) {
    // The larger factor on y makes patches shorter across the body than along it; the added offset
    // only picks which part of the noise lands on the cow.
    const Vec3 p = Vec3{f.x * 0.11f, f.y * 0.16f, f.z * 0.11f} + Vec3{3.1f, 0.4f, 7.7f};
    // The coarse noise forms the patches and the fine one frays their edges. With a coarse value
    // of 0.6, a fine 0.5 gives 0.58 and black, while a fine 0.3 gives 0.54 and white.
    const float n = 0.8f * ValueNoise(p, 41) + 0.2f * ValueNoise(p * 3.1f, 42);
    return n > 0.56f ? black : white;
  });
}

// Black head with a white blaze down the face.
Material PiedFace() {
  const Rgb white = Bytes(236, 234, 228), black = Bytes(36, 34, 38);
  return Material(black, 0.05f, [white, black](const Vec3&, const Vec3& f) {
    // A strip 2.2 wide along the middle of the head; the x test keeps it off the back of the skull
    // and the z test ends it toward the chin.
    const bool blaze = std::fabs(f.y) < 1.1f && f.x > 1.5f && f.z > -3.0f;
    return blaze ? white : black;
  });
}

// Fields a breed leaves out keep the defaults of BreedLook: an udder, no horns and a bulk of 1.
// Only kToro overrides these.
BreedLook Look(Breed breed) {
  const Rgb cream = Bytes(226, 214, 192), darkNose = Bytes(46, 38, 38), hoof = Bytes(52, 42, 36);
  switch (breed) {
    case Breed::kToro: {
      const Rgb coat = Bytes(78, 52, 40);
      return {.name = "Toro",
              .scale = 0.95f,
              .coat = SolidCoat(coat, Bytes(62, 42, 34), 11),
              .face = SolidCoat(Bytes(64, 44, 36), coat, 12),
              .lowerLeg = Bytes(48, 34, 28),
              .muzzle = Bytes(120, 104, 94),
              .nose = darkNose,
              .hoof = Bytes(34, 28, 24),
              .tuft = Bytes(30, 24, 20),
              .horns = true,
              .udder = false,
              .bulk = 1.18f};
    }
    case Breed::kBruna: {
      const Rgb coat = Bytes(160, 124, 94);
      return {.name = "Bruna",
              .scale = 0.85f,
              .coat = SolidCoat(coat, Bytes(200, 180, 152), 21),
              .face = SolidCoat(Bytes(134, 102, 78), coat, 22),
              .lowerLeg = Bytes(128, 98, 76),
              .muzzle = cream,
              .nose = darkNose,
              .hoof = hoof,
              .tuft = Bytes(70, 52, 40)};
    }
    case Breed::kJersey: {
      const Rgb coat = Bytes(214, 160, 96);
      return {.name = "Jersey",
              .scale = 0.78f,
              .coat = SolidCoat(coat, Bytes(232, 204, 158), 31),
              .face = SolidCoat(Bytes(162, 110, 66), coat, 32),
              .lowerLeg = Bytes(150, 104, 64),
              .muzzle = cream,
              .nose = Bytes(30, 26, 26),
              .hoof = Bytes(40, 32, 28),
              .tuft = Bytes(50, 38, 30)};
    }
    case Breed::kFrisona:
      return {.name = "Frisona",
              .scale = 0.88f,
              .coat = PiedCoat(),
              .face = PiedFace(),
              .lowerLeg = Bytes(236, 234, 228),
              .muzzle = Bytes(222, 178, 172),
              .nose = Bytes(196, 128, 128),
              .hoof = hoof,
              .tuft = Bytes(236, 234, 228)};
  }
  // Reached only by a value outside the enumerators, since each case returns; it gives the
  // function a result on every path.
  return Look(Breed::kBruna);
}

// The defaults describe a standing cow, and PoseFor changes just what an action needs.
struct CowPose {
  float phase = 0;   // walk cycle, 0..1
  float stride = 0;  // leg swing amplitude (radians); 0 standing
  // Neck ends at this point and Head takes it as its origin, so moving it keeps the two joined. It
  // is measured from the ground: a lying pose must give the lowered height itself.
  Vec3 headJoint{17.5f, 0, 21};
  float headPitch = 0;  // + lowers the nose
  float headYaw = 0;
  float jaw = 0;  // opening (radians)
  float tailSway = 0;
  float breathe = 0;  // body swelling while lying
  float earFlick = 0;
  // Lowers the body, neck root and tail root, leaves out the udder and swaps the standing legs for
  // FoldedLegs.
  bool lying = false;
};

// Unit vector of a bone hanging from its joint: 0 points straight down, and a positive swing tilts
// it toward +x, the way the cow faces.
Vec3 Down(float swing) { return {std::sin(swing), 0, -std::cos(swing)}; }

// SoleHeight repeats the length 1.6; change both together, or the feet no longer meet the ground.
void Hoof(Model& m, const Vec3& fetlock, float angle, const BreedLook& look) {
  m.Rod(fetlock, fetlock + Down(angle) * 1.6f, 1.35f, 1.6f, Material(look.hoof));
}

// Worked out once per leg and then used both to find the ground and to draw, so the hoof drawn is
// the one that was measured.
struct LegJoints {
  Vec3 top, middle, fetlock;  // middle: knee (fore) or hock (hind)
  float hoofAngle;
};

// A standing leg from its top joint: swung forward by `swing`, the lower leg
// folding back by `bend` while the foot is lifted.
LegJoints PoseLeg(const Vec3& top, float swing, float bend, bool hind) {
  // The hoof follows half the fold: with swing 0 and bend 0.5 the lower fore leg points at -0.5
  // and the hoof at -0.25.
  LegJoints j{top, {}, {}, swing - bend * 0.5f};
  if (hind) {
    // The constant angles tilt the upper part back and the lower part forward, so the hock sits
    // behind the leg even at rest.
    j.middle = top + Down(swing - 0.25f) * 7.2f;
    j.fetlock = j.middle + Down(swing + 0.12f - bend) * 5.5f;
  } else {
    // At swing 0 the lengths 6.3 + 5.3 and the hoof's 1.6 add up to 13.2, the height of the fore
    // attachments in BuildCow, so a straight leg just reaches the ground.
    j.middle = top + Down(swing) * 6.3f;
    j.fetlock = j.middle + Down(swing - bend) * 5.3f;
  }
  return j;
}

float SoleHeight(const LegJoints& j) { return (j.fetlock + Down(j.hoofAngle) * 1.6f).z; }

void StandingLeg(Model& m, const LegJoints& j, bool hind, const BreedLook& look) {
  // One coat colour, sampled at the top joint. That joint is the same in each frame, so a pied
  // cow's patches do not slide over the swinging leg.
  const Material upper(look.coat.At({}, j.top), 0.05f);
  const Material lower(look.lowerLeg, 0.05f);
  m.BeginGroup();
  if (hind) {
    m.Limb(j.top, j.middle, 2.5f, 1.3f, upper);
    m.Limb(j.middle, j.fetlock, 1.3f, 1.15f, lower);
  } else {
    m.Limb(j.top, j.middle, 2.2f, 1.45f, upper);
    m.Limb(j.middle, j.fetlock, 1.4f, 1.2f, lower);
  }
  Hoof(m, j.fetlock, j.hoofAngle, look);
  m.EndGroup();
}

// Legs folded under a lying cow; one hind leg shows on the side it leans to.
void FoldedLegs(Model& m, const BreedLook& look) {
  // The points below are heights above the ground, so this is drawn outside the lowered frame that
  // Body pushes.
  const Material lower(look.lowerLeg, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    m.BeginGroup();
    m.Limb({7, 3.4f * side, 3.2f}, {11.5f, 3.0f * side, 1.3f}, 1.6f, 1.2f, lower);
    m.Rod({11.5f, 3.0f * side, 1.3f}, {13.2f, 2.8f * side, 1.1f}, 1.2f, 1.1f, Material(look.hoof));
    m.EndGroup();
  }
  m.BeginGroup();
  m.Limb({-9, 5.2f, 4.5f}, {-4, 7.2f, 1.5f}, 2.0f, 1.2f, lower);
  m.Rod({-4, 7.2f, 1.5f}, {-1.8f, 7.4f, 1.2f}, 1.2f, 1.1f, Material(look.hoof));
  m.EndGroup();
}

void Body(Model& m, const CowPose& pose, const BreedLook& look) {
  // Neck and Tail repeat this drop and must change with it. The barrel's underside, at 15.2 - 6.9
  // = 8.3 when standing, comes to rest 1.1 above the ground.
  const float drop = pose.lying ? -7.2f : 0.0f;
  // Breathing swells only the barrel, in width and height; chest and rump keep still, so the neck
  // and tail roots stay covered.
  const float swell = 1 + pose.breathe;
  m.Push(Affine::Translate({0, 0, drop}));
  m.BeginGroup();
  m.Ellipsoid({-0.5f, 0, 15.2f}, {13.5f, 7.2f * swell, 6.9f * swell}, look.coat);
  m.Ellipsoid({8, 0, 15.4f}, {7.5f, 6.4f * look.bulk, 7.2f * look.bulk}, look.coat);
  m.Ellipsoid({-10, 0, 16.3f}, {7, 6.6f, 6.2f}, look.coat);
  m.Ellipsoid({6.5f, 0, 19 + (look.bulk - 1) * 6}, {6.5f, 4.2f * look.bulk, 3.8f * look.bulk}, look.coat);
  for (float side : {-1.0f, 1.0f}) {
    m.Ellipsoid({-10.5f, 3.8f * side, 13}, {4.8f, 2.8f, 5.4f}, look.coat);
    m.Ellipsoid({8, 3.6f * side, 13.5f}, {3.8f, 2.6f, 5}, look.coat);
  }
  m.EndGroup();
  // Lying down, the teats would end at 5.6 - 7.2 = -1.6, below the ground.
  if (look.udder && !pose.lying) {
    const Material pink(Bytes(232, 172, 166), 0.15f);
    m.BeginGroup();
    m.Ellipsoid({-6, 0, 9.4f}, {4.2f, 3.6f, 2.8f}, pink);
    for (float dx : {-1.4f, 1.4f})
      for (float dy : {-1.4f, 1.4f}) m.Rod({-6 + dx, dy, 7.5f}, {-6 + dx, dy, 5.6f}, 0.55f, 0.45f, pink);
    m.EndGroup();
  }
  m.Pop();
}

void Neck(Model& m, const CowPose& pose, const BreedLook& look) {
  const float drop = pose.lying ? -7.2f : 0.0f;
  // The drop is added by hand to this end alone, because headJoint already holds its final height.
  const Vec3 base{10.5f, 0, 17.5f + drop};
  m.BeginGroup();
  m.Rod(base, pose.headJoint, 4.8f * look.bulk, 3.6f, look.coat);
  m.Ball(pose.headJoint, 3.6f, look.coat);
  m.Ellipsoid(Lerp(base, pose.headJoint, 0.45f) + Vec3{0, 0, -3.6f * look.bulk}, {3.6f, 2.0f * look.bulk, 2.8f},
              look.coat);
  m.EndGroup();
}

void Head(Model& m, const CowPose& pose, const BreedLook& look) {
  // Heads are drawn a quarter larger than life: they carry the expression.
  m.Push(Affine::Translate(pose.headJoint) * Affine::Linear(Mat3::RotateZ(pose.headYaw)) *
         Affine::Linear(Mat3::RotateY(pose.headPitch)) * Affine::Linear(Mat3::Scale({1.25f, 1.25f, 1.25f})));
  // A tilt built into the skull, on top of the pose's headPitch; at pitch 0 the face already
  // slopes down.
  const Mat3 noseDown = Mat3::RotateY(Radians(40));
  m.BeginGroup();
  m.Ellipsoid({2.2f, 0, 0.2f}, {4.4f, 3.3f, 3.4f}, look.face, noseDown);
  m.Ellipsoid({4.6f, 0, -1.8f}, {3.6f, 2.6f, 2.6f}, look.face, noseDown);
  m.Ellipsoid({6.6f, 0, -3.6f}, {2.5f, 2.7f, 2.3f}, Material(look.muzzle, 0.2f));
  m.EndGroup();
  m.Ellipsoid({8.3f, 0, -3.9f}, {0.7f, 2.1f, 1.5f}, Material(look.nose, 0.3f));
  // The lower jaw opens about a hinge under the cheek, showing the mouth.
  m.Ellipsoid({6.0f, 0, -4.1f}, {2.2f, 1.8f, 0.9f}, Material(Bytes(118, 40, 44)));
  // Turning about a point at the back of the jaw lowers its front end while the hinge stays in
  // place. The mouth drawn above is outside this frame and does not turn, so it shows as the jaw
  // drops.
  m.Push(Affine::About({3.5f, 0, -2.5f}, Mat3::RotateY(pose.jaw)));
  m.Ellipsoid({6.0f, 0, -4.6f}, {2.4f, 2.1f, 1.0f}, Material(look.muzzle, 0.1f));
  m.Pop();
  for (float side : {-1.0f, 1.0f}) {
    m.Ball({3.3f, 2.75f * side, 1.3f}, 0.75f, Material(Bytes(24, 18, 18), 0.6f));
    // Multiplying by side mirrors the tilt, so both ears move alike. A flick of 0.4 turns the
    // resting 0.2 into -0.2.
    m.Ellipsoid({0.2f, 4.4f * side, 1.8f}, {1.0f, 2.8f, 1.3f}, look.face, Mat3::RotateX(side * (0.2f - pose.earFlick)));
  }
  // The horns flag also decides on the tuft between them and the nose ring.
  if (look.horns) {
    const Material horn(Bytes(236, 226, 196), 0.3f), tip(Bytes(120, 104, 84), 0.3f);
    m.Ellipsoid({0.6f, 0, 3.1f}, {1.6f, 2.0f, 0.9f}, Material(look.tuft));
    for (float side : {-1.0f, 1.0f}) {
      m.BeginGroup();
      m.Limb({0.4f, 2.3f * side, 3.0f}, {0, 5.8f * side, 4.2f}, 1.1f, 0.7f, horn);
      m.Rod({0, 5.8f * side, 4.2f}, {1.2f, 6.6f * side, 7.0f}, 0.7f, 0.2f, tip);
      m.EndGroup();
    }
    m.Ball({8.6f, 0, -5.2f}, 0.55f, Material(Bytes(214, 176, 70), 0.8f));  // nose ring
  }
  m.Pop();
}

void Tail(Model& m, const CowPose& pose, const BreedLook& look) {
  const float drop = pose.lying ? -7.2f : 0.0f;
  const Vec3 root{-16.2f, 0, 21 + drop};
  // Only the root takes the drop: the lying end is given near the ground at 1.2, and tailSway has
  // no effect there.
  const Vec3 end = pose.lying ? Vec3{-19.5f, 3.5f, 1.2f} : Vec3{-17.8f, pose.tailSway * 2.5f, 10.5f};
  m.BeginGroup();
  m.Rod(root, end, 0.75f, 0.5f, look.coat);
  m.Ellipsoid(end + (pose.lying ? Vec3{-1.2f, 0.6f, 0} : Vec3{0, 0, -1.5f}),
              pose.lying ? Vec3{2.2f, 1.3f, 1.0f} : Vec3{1.2f, 1.2f, 2.2f}, Material(look.tuft));
  m.EndGroup();
}

// The frame must lie within the count kActions gives for the action; it is not checked, and kMoo
// indexes arrays of seven with it.
CowPose PoseFor(CowAction action, int frame) {
  CowPose pose;
  const float turn = 2 * kPi;
  switch (action) {
    case CowAction::kWalk: {
      // Divided by the frame count, so a frame 8 would equal frame 0 and the loop closes without a
      // repeated picture. Keep it in step with kActions.
      pose.phase = static_cast<float>(frame) / 8;
      pose.stride = 0.36f;
      // The head nods twice per cycle, once for each diagonal pair of legs, while the tail sways
      // once.
      pose.headPitch = 0.05f * std::sin(2 * turn * pose.phase);
      pose.tailSway = 0.5f * std::sin(turn * pose.phase);
      break;
    }
    case CowAction::kGraze: {
      const float p = static_cast<float>(frame) / 4;
      pose.headJoint = {19, 0.6f * std::sin(turn * p), 12.4f};
      pose.headPitch = Radians(50);
      pose.headYaw = 0.12f * std::sin(turn * p);
      // Odd frames open the jaw and even ones close it: two bites in the four frames.
      pose.jaw = 0.12f * (frame % 2);
      // The extra radian keeps the tail out of step with the head.
      pose.tailSway = std::sin(turn * p + 1);
      break;
    }
    case CowAction::kMoo: {
      // Head up, mouth open, and back: the game holds the last frame between moos.
      static const float raise[7] = {0, 0.4f, 0.8f, 1, 1, 0.7f, 0.3f};
      static const float open[7] = {0, 0.15f, 0.5f, 0.75f, 0.7f, 0.3f, 0};
      // At full raise, frames 3 and 4, the joint stands at x 18 and height 22.2 with the nose 30
      // degrees up.
      pose.headJoint = {17.5f + 0.5f * raise[frame], 0, 21 + 1.2f * raise[frame]};
      pose.headPitch = Radians(-30) * raise[frame];
      pose.jaw = open[frame];
      pose.tailSway = 0.3f * raise[frame];
      break;
    }
    case CowAction::kSleep: {
      // Divided by 3, not 4: the cycle plays back and forth, so frame 3 is the fullest breath
      // rather than one step before the start.
      const float p = static_cast<float>(frame) / 3;
      pose.lying = true;
      pose.breathe = 0.03f * p;
      pose.headJoint = {16.5f, 0, 13.2f + 0.3f * p};
      pose.headPitch = Radians(8);
      pose.headYaw = Radians(10);
      pose.earFlick = frame == 3 ? 0.4f : 0.0f;
      break;
    }
  }
  return pose;
}

struct ActionInfo {
  CowAction action;
  const char* name = "";
  // PoseFor has these counts built into its divisors and tables; a new count needs a change there
  // too.
  int frames;
  int cycleTenths;
  bool pingPong;
};

constexpr ActionInfo kActions[] = {
    {CowAction::kWalk, "Cammina", 8, 7, false},
    {CowAction::kGraze, "Bruca", 4, 16, false},
    {CowAction::kMoo, "Muggisce", 7, 14, false},
    {CowAction::kSleep, "Dorme", 4, 24, true},
};

}  // namespace

Model BuildCow(Breed breed, CowAction action, int frame) {
  const BreedLook look = Look(breed);
  const CowPose pose = PoseFor(action, frame);
  // Left fore with right hind, right fore with left hind; frame 0 of the
  // walk has all four feet down, so it also serves as the standing picture.
  const struct {
    Vec3 top;
    float shift;
  } attachments[4] = {
      {{8.5f, 3.9f, 13.2f}, 0}, {{-10.5f, -3.9f, 14}, 0}, {{8.5f, -3.9f, 13.2f}, kPi}, {{-10.5f, 3.9f, 14}, kPi}};
  std::vector<LegJoints> legs;
  float lowest = std::numeric_limits<float>::max();
  for (const auto& leg : attachments) {
    const float a = 2 * kPi * pose.phase + leg.shift;
    // The leg swings back while sin(a) is positive and forward while it is negative; the bend
    // below acts only in that second half. At a = 3/2 pi the leg passes upright with its largest
    // fold, 0.36 * 1.6 = 0.576.
    const float swing = pose.stride * std::cos(a);
    const float bend = pose.stride * 1.6f * std::max(0.0f, -std::sin(a));
    legs.push_back(PoseLeg(leg.top, swing, bend, leg.top.x < 0));
    // Frame 2 has one pair of legs upright and carries the body about half a unit higher than
    // frame 0, where all four are spread.
    lowest = std::min(lowest, SoleHeight(legs.back()));
  }
  Model m;
  // Pushed before the lift, so the lift is scaled too and soles brought to height 0 stay there for
  // each breed.
  m.Push(Affine::Linear(Mat3::Scale({look.scale, look.scale, look.scale})));
  // The body rides as high as the lowest foot allows: the bob of the gait.
  if (!pose.lying) m.Push(Affine::Translate({0, 0, -lowest}));
  Body(m, pose, look);
  Neck(m, pose, look);
  Head(m, pose, look);
  Tail(m, pose, look);
  if (pose.lying) {
    FoldedLegs(m, look);
  } else {
    for (const LegJoints& leg : legs) StandingLeg(m, leg, leg.top.x < 0, look);
  }
  return m;
}

std::vector<SpriteJob> CowJobs() {
  std::vector<SpriteJob> jobs;
  for (Breed breed : {Breed::kToro, Breed::kBruna, Breed::kJersey, Breed::kFrisona})
    for (const ActionInfo& info : kActions) {
      SpriteJob job;
      job.prefix = std::string(info.name) + "_";
      job.frameCount = info.frames;
      job.cycleTenths = info.cycleTenths;
      job.pingPong = info.pingPong;
      // Breed and action are captured by value, because the job outlives this loop.
      job.build = [breed, action = info.action](int frame) { return BuildCow(breed, action, frame); };
      // Names the set's folder, such as "Bovini\Bruna\Bruca"; EightDirections makes the jobs of
      // the single directions from it and the shared settings above.
      const std::string base = std::string("Bovini\\") + Look(breed).name + "\\" + info.name;
      for (SpriteJob& j : EightDirections(job, base)) jobs.push_back(std::move(j));
    }
  return jobs;
}

}  // namespace artgen::sprites
