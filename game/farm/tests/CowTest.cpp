// Bovines: what a new one draws and starts with, its status and size by age,
// its pictures, its value, and the farmers' hold on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/engine/Sound.h"
#include "game/farm/Cow.h"
#include "game/farm/tests/CowFixture.h"
#include "platform/Audio.h"
#include "tests/kit/WavBytes.h"

namespace {

// Creates cows with chosen sex, age and breed and checks what they start with, then changes single
// fields to test value, milking and leading. Creation draws from the shared random generator in a
// fixed order, so the tests can predict a cow by seeding and making the same draws themselves. The
// cows here are not added to the herd, so their names need no numeral.
class CowTest : public CowTestBase {};

std::u16string NameOf(const Cow &cow) { return std::u16string(cow.displayName.data()); }

TEST_F(CowTest, ANewCowDrawsInOrderAndAHerdReplaysFromTheSeed) {
  const char16_t *femaleNames[] = {u"Clarabella ", u"Nuvo ",       u"Isabella ",  u"Gelsomina ", u"Paletta ",
                                   u"Antella ",    u"Clementina ", u"Serafina ",  u"Carolina ",  u"Adalgisa ",
                                   u"Gisella ",    u"Ernestina ",  u"Genoveffa ", u"Camilla ",   u"Claretta ",
                                   u"Rosina ",     u"Alpina "};
  Seed(1, 1, 3, 4, 5);
  // These draws must keep the order and ranges used by Create, since a swapped or extra draw would
  // shift the ones after it. The last number drawn is compared too, which shows that Create took
  // exactly six.
  const int32_t direction = RandomRange(0, 255);
  const float velX = RandomFloat(-0.3f, 0.3f);
  const float velY = RandomFloat(-0.3f, 0.3f);
  const int32_t name = RandomRange(0, 16);
  const int32_t lifespan = RandomRange(60, 72);
  const int32_t calfIsMale = RandomRange(0, 1);
  const int32_t next = Random();

  Seed(1, 1, 3, 4, 5);
  const auto cow = Cow::Create(7, 1, 30, 2, false, -1, 1000.0f, 40.0f, farm);
  ASSERT_NE(cow, nullptr);
  EXPECT_EQ(cow->direction, direction);
  // The shift splits the 256 directions into eight groups of 32, so a direction of 200 gives index
  // 6.
  EXPECT_EQ(cow->directionIndex, direction >> 5);
  EXPECT_EQ(cow->velX, velX);
  EXPECT_EQ(cow->velY, velY);
  EXPECT_EQ(NameOf(*cow), femaleNames[name]);
  EXPECT_EQ(cow->lifespan, lifespan);
  EXPECT_EQ(cow->calfIsMale, calfIsMale);
  EXPECT_EQ(Random(), next) << "an adult cow takes six draws";

  EXPECT_EQ(cow->listIndex, 7);
  // The pregnancy stage passed to Create is added to the first pregnant status.
  EXPECT_EQ(cow->status, Cow::kFirstPregnantMonth + 2);
  EXPECT_EQ(cow->speed, 0.3f);
  EXPECT_EQ(cow->timer, 60);
  EXPECT_EQ(cow->moodRising, 1);
  EXPECT_EQ(cow->health, 100.0f);
  EXPECT_EQ(cow->mood, 100.0f);
  EXPECT_EQ(cow->water, 12.0f) << "four milk units' water";
  EXPECT_EQ(cow->milkValue, 0.5f);
  EXPECT_EQ(cow->leader, -1);
  EXPECT_EQ(cow->targetItem, -1);
  EXPECT_EQ(cow->selectable, 1);
  EXPECT_EQ(cow->sprite.ground, 0);
  EXPECT_EQ(cow->Cell(), WorldToCell({1000.0f, 40.0f}));

  // A bull draws no calf's sex.
  Seed(1, 1, 3, 4, 5);
  // Five draws are skipped, one fewer than for the cow above, and the sixth must be the next
  // number after the bull is made.
  for (int32_t i = 0; i < 5; ++i) Random();
  const int32_t afterBull = Random();
  Seed(1, 1, 3, 4, 5);
  ASSERT_NE(Cow::Create(0, 0, 24, 0, true, -1, 1000.0f, 40.0f, farm), nullptr);
  EXPECT_EQ(Random(), afterBull);
  EXPECT_TRUE(errors.reports.empty());
}

struct StatusCase {
  bool isMale;
  uint32_t age;
  int32_t pregnancyStage;
  int32_t status;
  int32_t scale;
};

// Size starts at 56 and grows by 3 a month, so 23 months give 125 and 24 give the full 128, where
// it stays. The stage counts for adult females alone: a heifer given 4 stays a heifer, while a cow
// given 8 gets 7 + 8 = 15.
TEST_F(CowTest, StatusAndSizeFollowSexAndAge) {
  const StatusCase cases[] = {
      {true, 0, 0, Cow::kBullCalf, 56},
      {true, 2, 0, Cow::kBullCalf, 62},
      {true, 3, 0, Cow::kYoungBull, 65},
      {true, 23, 0, Cow::kYoungBull, 125},
      {true, 24, 0, Cow::kBull, 128},
      {false, 0, 0, Cow::kFemaleCalf, 56},
      {false, 3, 4, Cow::kHeifer, 65},
      {false, 12, 0, Cow::kHeifer, 92},
      {false, 24, 0, 7, 128},
      {false, 40, 8, 15, 128},
  };
  for (const StatusCase &c : cases) {
    const auto cow = Cow::Create(0, c.isMale ? 0 : 1, c.age, c.pregnancyStage, c.isMale, -1, 1000.0f, 40.0f, farm);
    ASSERT_NE(cow, nullptr);
    EXPECT_EQ(cow->status, c.status) << (c.isMale ? "male" : "female") << " of " << c.age << " months";
    EXPECT_EQ(cow->sprite.scale, c.scale) << (c.isMale ? "male" : "female") << " of " << c.age << " months";
  }
  EXPECT_EQ(Cow::Create(0, 4, 24, 0, false, -1, 0.0f, 0.0f, farm), nullptr) << "there are four breeds";
  EXPECT_EQ(Cow::Create(0, -1, 24, 0, false, -1, 0.0f, 0.0f, farm), nullptr);
}

TEST_F(CowTest, ANewCowGrazesAndAMissingPictureIsReportedWithTheCowStillMade) {
  const auto cow = Bruna(12);
  EXPECT_EQ(cow->activity, Cow::kEating) << "a new cow off the walled areas grazes";
  ASSERT_EQ(cow->pictureSets.size(), 4u);

  // One of the eight directions of a single set is removed, so the cow can still be made from the
  // rest and one report is expected.
  std::filesystem::remove_all(files / "Anim/Bovini/Bruna/Dorme/3");
  const auto another = Bruna(12);
  ASSERT_NE(another, nullptr);
  EXPECT_EQ(errors.reports.size(), 1u);
}

TEST_F(CowTest, TheMooSoundFollowsTheAgeAndABreedWithoutOneStaysSilent) {
  // The headless output lets sounds load and play without an audio device.
  GameSound().Create(platform::AudioOutput::OpenHeadless());
  for (const char *name : {"Muggito_Vitellino", "Muggito_Vitello", "Muggito_Bruna"}) {
    files.Write(std::string("wav/") + name + ".wav", MonoWav(std::vector<int16_t>(100, 1000)));
  }
  const std::pair<uint32_t, std::string> cases[] = {
      {0, "Muggito_Vitellino"}, {2, "Muggito_Vitellino"}, {3, "Muggito_Vitello"},
      {23, "Muggito_Vitello"},  {24, "Muggito_Bruna"},    {50, "Muggito_Bruna"},
  };
  for (const auto &[age, name] : cases) {
    const auto cow = Bruna(age);
    ASSERT_NE(cow->mooSound.Sound(), nullptr) << "age " << age;
    EXPECT_NE(cow->mooSound.Sound()->path.find(name), std::string::npos) << "age " << age;
  }
  const auto bull = Cow::Create(0, 0, 24, 0, true, -1, 1000.0f, 40.0f, farm);
  ASSERT_NE(bull, nullptr);
  EXPECT_EQ(bull->mooSound.Sound(), nullptr) << "no Muggito_Toro on disk";
  // Playing without a loaded sound must simply do nothing; the test passes here by not crashing.
  bull->mooSound.Play(false);
}

struct ValueCase {
  uint32_t age;
  float health, mood;
  float value;
};

TEST_F(CowTest, TheValueGrowsToTwoYearsThenDeclinesAndScalesWithHealthAndMood) {
  // The tables are indexed by breed, and 1 is the Bruna.
  gameParams.baseValue[1] = 500.0f;
  gameParams.monthlyGrowth[1] = 40.0f;
  gameParams.monthlyDecline[1] = 10.0f;
  const ValueCase cases[] = {
      {0, 100, 100, 500.0f}, {12, 100, 100, 980.0f}, {24, 100, 100, 1460.0f}, {30, 100, 100, 1400.0f},
      {30, 50, 100, 700.0f}, {30, 50, 50, 350.0f},   {30, 0, 100, 0.1f},      {200, 100, 100, 0.1f},
  };
  for (const ValueCase &c : cases) {
    auto cow = Bruna(c.age);
    cow->health = c.health;
    cow->mood = c.mood;
    // The value is the base plus growth for up to 24 months, minus the decline for later months,
    // times health and mood as fractions. At 30 months that is 500 + 960 - 60 = 1400, and half
    // health and half mood leave 350. At 200 months the sum is negative, so a living cow is held
    // at 0.1.
    cow->UpdateValue();
    EXPECT_FLOAT_EQ(cow->value, c.value) << "age " << c.age << ", health " << c.health << ", mood " << c.mood;
  }
  auto dead = Bruna(30);
  // Death bypasses the 0.1 minimum and gives exactly zero.
  dead->status = Cow::kDeadCow;
  dead->UpdateValue();
  EXPECT_EQ(dead->value, 0.0f);
}

TEST_F(CowTest, OnlyAFreeFemaleThatIsUpAndAboutCanBeMilked) {
  auto cow = Bruna(30);
  for (uint32_t activity = 0; activity <= 16; ++activity) {
    cow->activity = activity;
    const bool expected = activity != 0 && activity != 9 && activity != 10 && activity != 16;
    EXPECT_EQ(cow->CanBeMilked(), expected) << "activity " << activity;
  }
  // An activity that allows milking is restored first, so the refusal can come from the leader
  // alone.
  cow->activity = Cow::kEating;
  cow->leader = 2;
  EXPECT_FALSE(cow->CanBeMilked()) << "a farmer holds it already";
  const auto bull = Cow::Create(1, 0, 30, 0, true, -1, 1000.0f, 40.0f, farm);
  bull->activity = Cow::kEating;
  EXPECT_FALSE(bull->CanBeMilked());
}

TEST_F(CowTest, ALedCowGivesUpTheItemItUsed) {
  const int32_t trough = world.AddItem(std::make_unique<WorldItem>(BuildingType::DrinkingTrough, CellPos{5, 5}));
  ASSERT_GE(trough, 0);
  world.Item(trough)->inUse = 1;
  auto cow = Bruna(30);
  cow->targetItem = trough;
  cow->activity = Cow::kDrinking;
  // The trough must be released before the target is cleared, because the target index is the
  // cow's link to it. No farmer 3 exists in this farm; the cow just records the number.
  cow->LedBy(3);
  EXPECT_EQ(world.Item(trough)->inUse, 0);
  EXPECT_EQ(cow->targetItem, -1);
  EXPECT_EQ(cow->activity, Cow::kLed);
  EXPECT_EQ(cow->leader, 3);
}

}  // namespace
