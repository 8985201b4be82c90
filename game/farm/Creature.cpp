// The creature base: heading, pictures, screen placement and saved record.

#include "game/farm/Creature.h"

#include <cmath>
#include <string>

#include "game/engine/Random.h"

namespace {

// Keeps a creature's facing, shown picture and saved record in step with its world position. The
// direction byte links them: the turning methods set it and take directionIndex from its top three
// bits, SetPicture is given such an index, and HeadingVelocity turns the byte into a wandering
// velocity. The shown picture points into pictureSets, so LoadPictureSets has to run before
// SetPicture can show anything. The record is two fixed blocks whose field order must be the same
// in writing and reading.
constexpr float kTurn = 6.2831855f;  // 2 pi, as a float
// Angle 0 (toward +x) is picture direction 3, the fourth picture; the 16
// centres each picture on its eighth of the turn.
constexpr int32_t kDirectionOfAngleZero = 90 + 16;
// The wandering velocity's angle is a quarter turn and an eighth further on
// than the picture direction.
constexpr int32_t kVelocityAngleOffset = 144;

// "<root>\<set's folder>\<d + 1>": where one direction of a set lies.
std::string DirectionFolder(const char* root, const Creature::PictureFolder& set, int32_t d) {
  return std::string(root) + "\\" + set.folder + "\\" + std::to_string(d + 1);
}

}  // namespace

Creature::Creature(float startX, float startY)
    : x(startX),
      y(startY),
      lastFreeX(startX),
      lastFreeY(startY),
      targetX(startX),
      targetY(startY),
      waypointX(startX),
      waypointY(startY) {
  const CellPos c = WorldToCell(WorldPoint{x, y});
  cellX = targetCellX = c.x;
  cellY = targetCellY = c.y;
}

void Creature::FaceTowards(float px, float py) {
  const float angle = std::atan2(py - y, px - x);
  // A position gone wild has no direction to face.
  if (std::isnan(angle)) return;
  heading = angle;
  // An angle of 0 gives 106, and 106 >> 5 is picture 3. Half a turn backwards gives -128 + 106 =
  // -22, which the mask wraps to 234, picture 7.
  const auto steps = static_cast<int32_t>(angle / kTurn * 256.0f + kDirectionOfAngleZero);
  direction = static_cast<uint8_t>(steps & 0xFF);
  directionIndex = direction >> 5;
}

void Creature::SetDirection(uint8_t d) {
  direction = d;
  directionIndex = (direction >> 5) & 7;
}

// The mask wraps both ways: from 10, a turn of -20 gives -10, which becomes 246. The heading keeps
// its old value.
void Creature::TurnBy(int32_t d) { SetDirection(static_cast<uint8_t>((direction + d) & 0xFF)); }

void Creature::RandomHeading() {
  SetDirection(static_cast<uint8_t>(RandomRange(0, 255)));
  HeadingVelocity();
}

void Creature::HeadingVelocity() {
  // Direction 112, the middle of picture 3, gives 112 + 144 = 256, a full turn, so the velocity
  // points along +x.
  const float angle = static_cast<float>(direction + kVelocityAngleOffset) * kTurn / 256.0f;
  velX = std::cos(angle) * kWanderSpeed;
  velY = std::sin(angle) * kWanderSpeed;
}

void Creature::SetPicture(int32_t set, int32_t d) {
  if (set < 0 || static_cast<size_t>(set) >= pictureSets.size() || d < 0 || d >= kDirections) return;
  Animation* wanted = &pictureSets[static_cast<size_t>(set)][static_cast<size_t>(d)];
  // The picture already shown is left running; rewinding it on every call would hold it at its
  // start.
  if (wanted == picture) return;
  picture = wanted;
  picture->Rewind();
  sprite.animation = picture;
}

void Creature::LoadPictureSets(const char* root, std::span<const PictureFolder> folders) {
  picture = nullptr;
  sprite.animation = nullptr;
  pictureSets.clear();
  pictureSets.resize(folders.size());
  for (size_t set = 0; set < folders.size(); ++set) {
    for (int32_t d = 0; d < kDirections; ++d) {
      const std::string folder = DirectionFolder(root, folders[set], d);
      pictureSets[set][static_cast<size_t>(d)].LoadAnimation(folder.c_str(), folders[set].prefix, true);
    }
  }
}

void Creature::KeepPictureSets(const char* root, std::span<const PictureFolder> folders) {
  for (const PictureFolder& set : folders) {
    for (int32_t d = 0; d < kDirections; ++d) KeepAnimation(DirectionFolder(root, set, d).c_str(), set.prefix, true);
  }
}

void Creature::PlaceOnScreen() {
  const MapPoint anchor = CreatureAnchor(WorldPoint{x, y});
  sprite.x = anchor.x;
  sprite.y = anchor.y;
  sprite.PlaceOnScreen();
}

bool Creature::HitTest(int32_t screenX, int32_t screenY) const { return sprite.IsHitAt(screenX, screenY); }

template <class Self, class Io>
void Creature::Fields(Self& c, Io& io) {
  // Block A.
  io.I32(c.listIndex);
  io.Wide(c.displayName);
  io.I32(c.cellX);
  io.I32(c.cellY);
  io.I32(c.sprite.scale);
  io.U8(c.sprite.ground);
  io.U8(c.selectable);
  io.Pad(2);
  // Block B.
  for (auto* v : {&c.x, &c.y, &c.lastFreeX, &c.lastFreeY, &c.targetX, &c.targetY, &c.waypointX, &c.waypointY}) {
    io.F32(*v);
  }
  io.I32(c.targetCellX);
  io.I32(c.targetCellY);
  io.I32(c.timer);
  for (auto* v : {&c.speed, &c.velX, &c.velY, &c.heading}) io.F32(*v);
  io.U8(c.direction);
  io.Pad(3);
  io.I32(c.directionIndex);
  io.F32(c.mood);
  io.I32(c.targetItem);
}

void Creature::Write(RecordWriter& w) const { Fields(*this, w); }

bool Creature::Read(RecordReader& r) {
  Fields(*this, r);
  // A walk in progress goes on straight to its saved waypoint and target
  // (and plans again should a blocked cell stand in the way).
  path.clear();
  gaveUp = false;
  AllowForRoute();
  return r.ok();
}
