// A bovine's saved record: its size, the round trip, the picture a loaded
// cow shows, and damaged records.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/farm/Cow.h"
#include "game/farm/tests/CowFixture.h"

namespace {

// Saves cows to bytes, loads them again and compares the two, either field by field or by saving
// the loaded cow once more. Worked supplies a cow with unusual values and Saved turns it into a
// record, which the tests then read back whole, shorten or alter at a known offset. Load returns
// null for a record it refuses, and otherwise a cow with its pictures ready.
class CowRecordTest : public CowTestBase {
 protected:
  static std::vector<uint8_t> Saved(const Cow &cow) {
    std::vector<uint8_t> bytes;
    RecordWriter w(bytes);
    cow.Save(w);
    return bytes;
  }
  // A cow whose every field of its own block differs from a new cow's.
  std::unique_ptr<Cow> Worked() {
    auto cow = Bruna(30);
    // The four timers hold 11 to 14, so two of them swapped between Save and Load would show up in
    // the offsets or in the copy.
    cow->grazeTimer = 11;
    cow->drinkTimer = 12;
    cow->calfIsMale = 1;
    cow->stomach = 1.5f;
    cow->digested = 2.5f;
    cow->water = 3.5f;
    cow->udder = 4.5f;
    cow->leader = 2;
    cow->activity = 5;
    cow->status = 16;
    cow->monthsInStatus = 2;
    cow->mother = 4;
    cow->moodRising = 0;
    cow->value = 777.25f;
    cow->collapseTimer = 13;
    cow->mooTimer = 14;
    cow->disease = 3;
    cow->monthsIll = 4;
    cow->health = 61.5f;
    cow->diseaseKnown = 1;
    cow->mood = 42.0f;
    return cow;
  }
};

TEST_F(CowRecordTest, ACowReadBackIsTheSameCowAndWritesTheSameBytes) {
  const auto cow = Worked();
  const std::vector<uint8_t> bytes = Saved(*cow);
  ASSERT_EQ(bytes.size(), Cow::kRecordSize);
  ASSERT_EQ(Cow::kRecordSize, 288u);

  // The own block starts after the creature's two: breed at 12, age at 60.
  const size_t own = Creature::kBlockASize + Creature::kBlockBSize;
  // Fixed offsets catch a change of layout that Save and Load share, which a round trip alone
  // would let through.
  EXPECT_EQ(bytes[own + 12], 1);
  EXPECT_EQ(bytes[own + 60], 30);
  EXPECT_EQ(bytes[own + 92], 1) << "diseaseKnown";

  RecordReader r(bytes);
  const auto loaded = Cow::Load(r);
  ASSERT_NE(loaded, nullptr);
  // The reader must stop exactly at the end, since a cow that took too few or too many bytes would
  // shift whatever is read after it.
  EXPECT_EQ(r.Consumed(), bytes.size());
  // Saving the loaded cow again compares the whole record at once, including fields that have no
  // check of their own below.
  EXPECT_EQ(Saved(*loaded), bytes);
  EXPECT_EQ(loaded->displayName, cow->displayName);
  EXPECT_EQ(loaded->status, 16);
  EXPECT_EQ(loaded->health, 61.5f);
  EXPECT_EQ(loaded->mood, 42.0f);
  EXPECT_EQ(loaded->pictureSets.size(), 4u);
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(CowRecordTest, TheMilkValueComesFromTheBreedNotTheRecord) {
  auto cow = Worked();
  // A value no breed check here expects, set before saving: if Load took it from the record the
  // result would be 99 and not 0.5.
  cow->milkValue = 99.0f;
  std::vector<uint8_t> bytes = Saved(*cow);
  RecordReader r(bytes);
  EXPECT_EQ(Cow::Load(r)->milkValue, 0.5f);
}

// Several activities share one picture set, so the set is worked out from the activity on loading.
// The picture starts at its first frame.
TEST_F(CowRecordTest, ALoadedCowShowsThePictureOfItsActivity) {
  const std::pair<uint32_t, int32_t> cases[] = {
      {0, Cow::kSleep}, {16, Cow::kSleep}, {1, Cow::kGraze}, {2, Cow::kGraze},
      {3, Cow::kWalk},  {8, Cow::kWalk},   {11, Cow::kMoo},
  };
  for (const auto &[activity, set] : cases) {
    auto cow = Worked();
    cow->activity = activity;
    const std::vector<uint8_t> bytes = Saved(*cow);
    RecordReader r(bytes);
    const auto loaded = Cow::Load(r);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ShownSet(*loaded), set) << "activity " << activity;
    EXPECT_EQ(loaded->sprite.animation->currentFrame, 0) << "activity " << activity;
  }
}

TEST_F(CowRecordTest, ADeadCowSavedOnItsFeetIsReadBackLyingDead) {
  // Games saved while a farmer could still lead a dead cow away hold one.
  auto cow = Worked();
  // Status and activity contradict each other here. The status wins: Load changes the activity to
  // dead and picks the lying picture to match.
  cow->status = Cow::kDeadCow;
  cow->activity = Cow::kLed;
  const std::vector<uint8_t> bytes = Saved(*cow);
  RecordReader r(bytes);
  const auto loaded = Cow::Load(r);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->activity, Cow::kDead);
  EXPECT_EQ(ShownSet(*loaded), Cow::kSleep);
}

TEST_F(CowRecordTest, ARecordCutShortOrOfNoBreedMakesNoCow) {
  const std::vector<uint8_t> bytes = Saved(*Worked());
  // The cuts fall at nothing at all, inside the creature's part, exactly where the cow's own block
  // would begin, and one byte before the end.
  for (const size_t length :
       {size_t{0}, size_t{100}, Creature::kBlockASize + Creature::kBlockBSize, bytes.size() - 1}) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    RecordReader r(cut);
    EXPECT_EQ(Cow::Load(r), nullptr) << length << " bytes";
  }
  // The breed picks the cow's data, so a number on either side of the known ones has to be refused
  // before it is used.
  for (const int32_t breed : {-1, 4}) {
    std::vector<uint8_t> damaged = bytes;
    const size_t at = Creature::kBlockASize + Creature::kBlockBSize + 12;
    const auto raw = static_cast<uint32_t>(breed);
    // Writes the number with its lowest byte first, as the record stores it; -1 becomes four bytes
    // of 0xFF.
    for (size_t i = 0; i < 4; ++i) damaged[at + i] = static_cast<uint8_t>(raw >> (8 * i));
    RecordReader r(damaged);
    EXPECT_EQ(Cow::Load(r), nullptr) << "breed " << breed;
  }
}

}  // namespace
