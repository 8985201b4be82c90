// The creature base: headings and wandering velocities, pictures and the
// saved record.

#include "game/farm/Creature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/engine/Random.h"
#include "game/farm/tests/WorldFixture.h"

namespace {

// Checks the arithmetic that links a creature's direction, heading, velocity and picture, then the
// bytes it is saved as. A direction is one of 256 steps per turn, and its top three bits choose
// one of eight pictures, so each picture covers 32 steps. The heading tests set a direction by
// facing a point, turning or drawing a random number and read the derived fields. The record tests
// fill a creature with distinct values, write it, and look at the bytes or read them into a fresh
// creature.
struct FacingCase {
  float dx, dy;  // from the creature to the point faced
  uint8_t direction;
  int32_t directionIndex;
};

// Facing along +x is 106 and a quarter turn adds 64: 170, 234, then 298 - 256 = 42. The last case
// lies about 119.96 steps the negative way and the fraction is cut toward zero: 106 - 119 = -13,
// which wraps to 243.
TEST(CreatureHeading, FacingAPointGivesItsDirectionAndPicture) {
  const FacingCase cases[] = {
      {1.0f, 0.0f, 106, 3},   // along +x: the fourth picture
      {0.0f, 1.0f, 170, 5},   // along +y
      {-1.0f, 0.0f, 234, 7},  // along -x
      {0.0f, -1.0f, 42, 1},   // along -y
      {1.0f, 1.0f, 138, 4},   // half way between +x and +y
      {-1.0f, -1.0f, 10, 0},  // a negative angle wraps into 0 .. 255
      {-1.0f, -0.2f, 243, 7},
  };
  for (const FacingCase& c : cases) {
    // The creature stands away from the origin, so a direction taken from the point alone and not
    // from the difference would fail.
    Creature creature(100.0f, 200.0f);
    creature.FaceTowards(100.0f + c.dx, 200.0f + c.dy);
    EXPECT_EQ(creature.direction, c.direction) << "toward (" << c.dx << ", " << c.dy << ")";
    EXPECT_EQ(creature.directionIndex, c.directionIndex) << "toward (" << c.dx << ", " << c.dy << ")";
    // The heading stays the plain angle in radians, between -pi and pi, without the offset or the
    // wrap of the direction.
    EXPECT_NEAR(creature.heading, std::atan2(c.dy, c.dx), 1e-5f);
  }
}

struct VelocityCase {
  uint8_t direction;
  float velX, velY;
};

// The offset differs from the one used for facing a point: +x is direction 112 here and 106 there.
// A new creature's velocity has length 0.3.
TEST(CreatureHeading, WanderingVelocityFollowsTheDirection) {
  // The velocity's angle is (direction + 144) of 256 steps per turn.
  const VelocityCase cases[] = {
      {112, 0.3f, 0.0f},   // 256 steps: angle 0
      {176, 0.0f, 0.3f},   // a quarter turn
      {240, -0.3f, 0.0f},  // half a turn
      {48, 0.0f, -0.3f},   // three quarters
      {0, 0.3f * std::cos(144 * 6.2831855f / 256), 0.3f * std::sin(144 * 6.2831855f / 256)},
  };
  for (const VelocityCase& c : cases) {
    Creature creature(0.0f, 0.0f);
    creature.SetDirection(c.direction);
    creature.HeadingVelocity();
    EXPECT_NEAR(creature.velX, c.velX, 1e-6f) << "direction " << int{c.direction};
    EXPECT_NEAR(creature.velY, c.velY, 1e-6f) << "direction " << int{c.direction};
  }
}

TEST(CreatureHeading, TurningWrapsAroundTheFullTurn) {
  Creature creature(0.0f, 0.0f);
  creature.SetDirection(5);
  // 5 - 10 = -5 wraps to 251, and 251 / 32 gives picture 7. Then 251 + 300 = 551, less two full
  // turns of 256, is 39 and picture 1.
  creature.TurnBy(-10);
  EXPECT_EQ(creature.direction, 251);
  EXPECT_EQ(creature.directionIndex, 7);
  creature.TurnBy(300);
  EXPECT_EQ(creature.direction, 39);
  EXPECT_EQ(creature.directionIndex, 1);
}

TEST(CreatureHeading, RandomHeadingTakesOneDrawAsTheDirection) {
  Seed(1, 1, 0, 0, 0);  // state 1: the next value is 16807
  Creature creature(0.0f, 0.0f);
  creature.RandomHeading();
  // 16807 % 256 is 167, which falls in picture 5.
  EXPECT_EQ(creature.direction, 16807 % 256);
  EXPECT_EQ(creature.directionIndex, (16807 % 256) >> 5);
  // A second creature given the same direction by hand must get the same velocity, so the
  // comparison can be exact.
  Creature expected(0.0f, 0.0f);
  expected.SetDirection(creature.direction);
  expected.HeadingVelocity();
  EXPECT_EQ(creature.velX, expected.velX);
  EXPECT_EQ(creature.velY, expected.velY);
  // This is the second value after state 1, 16807 x 16807. A further draw inside RandomHeading
  // would have used it up and shifted later random results.
  EXPECT_EQ(Random(), 282475249) << "RandomHeading must draw exactly once";
}

TEST(CreaturePicture, SwitchingRestartsOnlyANewPicture) {
  Creature creature(0.0f, 0.0f);
  creature.pictureSets.resize(2);
  creature.SetPicture(1, 3);
  // Points into pictureSets, so the sets must not be resized while it is in use.
  Animation* shown = &creature.pictureSets[1][3];
  EXPECT_EQ(creature.picture, shown);
  EXPECT_EQ(creature.sprite.animation, shown);
  // Moves the picture off its first frame, so that a restart can be told from playing on.
  shown->currentFrame = 2;
  creature.SetPicture(1, 3);
  EXPECT_EQ(shown->currentFrame, 2) << "the picture already shown must play on";
  creature.SetPicture(0, 3);
  creature.SetPicture(1, 3);
  EXPECT_EQ(shown->currentFrame, 0) << "a picture shown anew starts from its first frame";
  // With two sets of eight pictures, set 2 and direction 8 are each the first index past the end.
  creature.SetPicture(2, 0);
  creature.SetPicture(0, 8);
  EXPECT_EQ(creature.picture, shown) << "an unknown set or direction changes nothing";
}

class CreatureRecord : public WorldTest {};

// A creature whose every saved field holds a different value.
void FillFields(Creature& c) {
  c.listIndex = 7;
  c.displayName[0] = u'M';
  // A letter outside ASCII, so that the name's encoding is tested as well as its place.
  c.displayName[1] = u'\u00e8';
  c.cellX = 31;
  // Negative, to show that the sign survives the record.
  c.cellY = -4;
  c.sprite.scale = 96;
  c.sprite.ground = 1;
  c.selectable = 1;
  c.x = 990.5f;
  c.y = -120.25f;
  c.lastFreeX = 980.0f;
  c.lastFreeY = -118.0f;
  c.targetX = 1500.0f;
  c.targetY = 64.0f;
  c.waypointX = 1024.0f;
  c.waypointY = -96.0f;
  c.targetCellX = 47;
  c.targetCellY = 2;
  c.timer = 180;
  c.speed = 0.3f;
  c.velX = -0.1f;
  c.velY = 0.2f;
  c.heading = 1.25f;
  c.direction = 157;
  c.directionIndex = 4;
  c.mood = 66.5f;
  c.targetItem = 12;
}

// Writes the creature's two blocks and nothing of a derived type, so the size is the sum of the
// two block sizes.
std::vector<uint8_t> RecordOf(const Creature& c) {
  std::vector<uint8_t> bytes;
  RecordWriter w(bytes);
  c.Write(w);
  return bytes;
}

TEST_F(CreatureRecord, WrittenAndReadBackIsByteIdentical) {
  Creature original(0.0f, 0.0f);
  FillFields(original);
  const std::vector<uint8_t> bytes = RecordOf(original);
  ASSERT_EQ(bytes.size(), Creature::kBlockASize + Creature::kBlockBSize);

  // The copy starts with none of the filled values, so equal bytes can come from nothing but the
  // record.
  Creature copy(0.0f, 0.0f);
  RecordReader r(bytes);
  ASSERT_TRUE(copy.Read(r));
  EXPECT_EQ(r.Consumed(), bytes.size());
  EXPECT_EQ(RecordOf(copy), bytes);
  // These two live in the sprite and not in the creature itself, so Read has to pass them on.
  EXPECT_EQ(copy.sprite.scale, 96);
  EXPECT_EQ(copy.sprite.ground, 1);
}

TEST_F(CreatureRecord, FieldsSitAtTheirOffsets) {
  Creature c(0.0f, 0.0f);
  FillFields(c);
  const std::vector<uint8_t> bytes = RecordOf(c);
  const auto i32At = [&](size_t at) {
    // Puts four bytes together, lowest first. The top byte is made unsigned before its shift,
    // because a signed shift by 24 could run into the sign bit.
    return static_cast<int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24);
  };
  EXPECT_EQ(i32At(0), 7);    // listIndex
  // The name starts at 4 with two bytes per character, so the second one begins at 6. It has the
  // 96 bytes up to cellX at 100.
  EXPECT_EQ(bytes[4], 'M');  // displayName, UTF-16
  EXPECT_EQ(bytes[6], 0xE8);
  EXPECT_EQ(i32At(100), 31);        // cellX
  EXPECT_EQ(i32At(104), -4);        // cellY
  EXPECT_EQ(i32At(108), 96);        // drawScale
  EXPECT_EQ(bytes[112], 1);         // groundFlag
  EXPECT_EQ(bytes[113], 1);         // selectable
  // The second block starts at 116, and the offsets added to it are counted from there.
  EXPECT_EQ(i32At(116 + 32), 47);   // targetCellX
  EXPECT_EQ(i32At(116 + 40), 180);  // timer
  EXPECT_EQ(bytes[116 + 60], 157);  // direction
  EXPECT_EQ(i32At(116 + 64), 4);    // directionIndex
  EXPECT_EQ(i32At(116 + 72), 12);   // targetItem
}

TEST_F(CreatureRecord, ARecordCutShortIsRefused) {
  Creature c(0.0f, 0.0f);
  std::vector<uint8_t> bytes = RecordOf(c);
  // One byte short is the smallest possible damage, and Read must report it instead of accepting a
  // partly read creature.
  bytes.resize(bytes.size() - 1);
  RecordReader r(bytes);
  EXPECT_FALSE(c.Read(r));
}

}  // namespace
