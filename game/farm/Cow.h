#pragma once

// A bovine of the herd: a bull, a cow or a calf of one of three breeds, built
// on the creature base, with its own block of the saved record.

#include <cstdint>
#include <memory>
#include <span>

#include "game/engine/RecordBytes.h"
#include "game/engine/Sound.h"
#include "game/farm/Creature.h"

class Cow : public Creature {
 public:
  static constexpr size_t kOwnBlockSize = 96;
  static constexpr size_t kRecordSize = kBlockASize + kBlockBSize + kOwnBlockSize;
  static constexpr int32_t kBreeds = 4;     // 0 bull, 1 Bruna, 2 Jersey, 3 Frisona
  static constexpr int32_t kAdultAge = 24;  // months
  static constexpr int32_t kCalfAge = 3;    // months; a calf below it

  // The picture sets, in the order they are kept.
  enum PictureSetIndex : int32_t { kWalk = 0, kGraze = 1, kMoo = 2, kSleep = 3 };

  // Life status, the index of its text.
  enum Status : int32_t {
    kBullCalf = 0,
    kYoungBull = 1,
    kBull = 2,
    kDeadBull = 3,
    kFemaleCalf = 4,
    kHeifer = 5,
    kAdultCow = 6,
    kFirstPregnantMonth = 7,
    kLastPregnantMonth = 15,
    kMother = 16,
    kDeadCow = 17,
  };

  // Activities the cow's own rules look at; the rest belong to its activity
  // machine.
  enum Activity : uint32_t {
    kLying = 0,
    kEating = 1,
    kDrinking = 2,
    kLed = 8,
    kHandMilked = 9,
    kMachineMilked = 10,
    kMooing = 11,
    kDead = 16,
  };

  // A new bovine numbered listIndex at the world point, named apart from every
  // cow of herd (see the names below). Random draws, in this order: the
  // direction, the wandering velocity (x, then y), the base name, the
  // lifespan, and for an adult female the sex of the calf she carries. A
  // missing picture is reported and the cow is made all the same.
  static std::unique_ptr<Cow> Create(int32_t listIndex, int32_t breed, uint32_t age, int32_t pregnancyStage,
                                     bool isMale, int32_t mother, float x, float y,
                                     std::span<const std::unique_ptr<Cow>> herd);
  // A cow from its saved record: the creature's two blocks and the cow's own,
  // its pictures and moo sound loaded again. Null, with nothing made, when the
  // record is cut short or names no breed.
  static std::unique_ptr<Cow> Load(RecordReader &r);
  // The whole saved record: block A, block B, then the cow's own block.
  void Save(RecordWriter &w) const;

  bool IsDead() const { return status == kDeadBull || status == kDeadCow; }
  bool IsAdult() const { return age >= kAdultAge; }
  // Whether a farmer may take it to be milked.
  bool CanBeMilked() const;
  // A farmer takes it along: it gives up the item it used or walked to.
  void LedBy(int32_t farmer);
  // The market value from breed, age, health and mood; 0 once dead.
  void UpdateValue();

  // The cow's own block, in record order.
  int32_t grazeTimer = 0;  // clock seconds
  int32_t drinkTimer = 0;
  uint8_t isMale = 0;
  uint8_t calfIsMale = 0;
  int32_t breed = 0;
  float stomach = 0.0f;    // food eaten, not yet digested
  float digested = 0.0f;   // food digested in the last hour
  float water = 0.0f;      // water drunk, not yet used
  float udder = 0.0f;      // milk
  float milkValue = 0.0f;  // value of one unit of its milk
  int32_t leader = -1;     // farmer leading or milking it
  uint32_t activity = kLying;
  int32_t status = kBullCalf;
  int32_t monthsInStatus = 0;
  int32_t mother = -1;  // cow it follows and suckles
  uint8_t moodRising = 0;
  uint32_t age = 0;      // months
  int32_t lifespan = 0;  // age in months at which it dies
  float value = 0.0f;
  int32_t collapseTimer = 0;  // steps
  int32_t mooTimer = 0;       // moo repetitions
  int32_t disease = 0;        // 0 none, 1 udder, 2 parasites, 3 respiratory
  int32_t monthsIll = 0;
  float health = 0.0f;  // 0 .. 100
  uint8_t diseaseKnown = 0;

  SoundHandle mooSound;

 private:
  Cow(float x, float y);

  // The picture scale that follows from the age: calves grow into full size.
  void ScaleFromAge();
  // The four picture sets and the moo sound of its breed and age.
  void LoadPictures();
  void LoadMooSound();
  // The picture its activity shows, after a load.
  void ShowActivityPicture();
  // The folder name of the breed it is drawn and heard as.
  const char *BreedName() const;

  void WriteOwnBlock(RecordWriter &w) const;
  void ReadOwnBlock(RecordReader &r);
};

// The value of one unit of milk of a breed; 0 for bulls and unknown breeds.
float MilkValueOf(int32_t breed);
