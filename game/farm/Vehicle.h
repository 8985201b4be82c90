#pragma once

// The milk collection vehicle: a creature that drives along the road to the
// farm every morning, waits while the milk is loaded and drives off again,
// emptying its tank while it is away.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/RecordBytes.h"
#include "game/engine/Sound.h"
#include "game/farm/Creature.h"
#include "game/farm/Farm.h"
#include "game/farm/InfoLine.h"

class Vehicle : public Creature {
 public:
  static constexpr size_t kOwnBlockSize = 16;
  static constexpr size_t kRecordSize = kBlockASize + kBlockBSize + kOwnBlockSize;
  static constexpr int32_t kKinds = 3;
  // Its one picture set, of which only the two road headings are loaded.
  static constexpr int32_t kWalk = 0;

  enum Kind : int32_t { kApe = 0, kFurgone = 1, kCamion = 2 };

  // Where it is in its morning round; 5 is not used.
  enum State : int32_t {
    kParked = 0,  // at the farm, the milk being loaded
    kPullingAway = 1,
    kDrivingOff = 2,
    kArriving = 3,
    kBraking = 4,
    kAway = 6,  // off the farm, unloading
  };

  // The headings of the road: toward the farm and back.
  static constexpr uint8_t kArrivingDirection = 112;
  static constexpr uint8_t kLeavingDirection = 240;

  // An empty vehicle of the kind, away from the farm, at the world point,
  // facing the farm, with its name, pictures and sounds. Null for an unknown
  // kind.
  static std::unique_ptr<Vehicle> Create(int32_t listIndex, int32_t kind, float x, float y);
  // Every kind's pictures into the animation keep and its sounds loaded: the
  // vehicle changes kind with the milk stored, in the middle of a match.
  static void KeepEveryKind();
  // A vehicle from its saved record, its pictures and sounds loaded again.
  // Null, with nothing made, when the record is cut short or names no known
  // kind or state.
  static std::unique_ptr<Vehicle> Load(RecordReader& r);
  // The record alone, checked as Load checks it, without pictures or sounds.
  static std::unique_ptr<Vehicle> Parse(RecordReader& r);
  // What Load adds to Parse.
  void LoadAssets();
  // The whole saved record: block A, block B, then the vehicle's own block.
  void Save(RecordWriter& w) const;

  static bool IsKnownKind(int32_t k) { return k >= 0 && k < kKinds; }

  // Another kind: its name, capacity, pictures and sounds. The same kind or
  // an unknown one changes nothing.
  void SetKind(int32_t k);
  bool IsParked() const { return state == kParked; }

  // One simulation step of the morning round (the milk itself is sold by
  // CollectMilk while it is parked).
  void Update(Farm& farm);

  // The information panel's texts; DrawInfo draws them and the picture.
  std::vector<InfoLine> InfoLines() const;
  std::vector<InfoLine> DrawInfo() const;

  // The vehicle's own block, in record order.
  int32_t state = kAway;
  int32_t kind = kApe;
  float capacity = 0.0f;  // milk it can take
  float load = 0.0f;      // milk on board

  SoundHandle engineSound;
  SoundHandle hornSound;

 private:
  Vehicle(float x, float y);

  // Name and capacity of the kind, then its pictures and sounds.
  void TakeKind();
  void LoadPictures();
  void LoadSounds();
  // Picks the kind for the milk waiting in store.
  static int32_t KindFor(float storedMilk);

  // The states' steps, each with s clock seconds.
  void AwayStep(const Farm& farm, int32_t s);
  void ArrivingStep(int32_t s);
  void BrakingStep(const Farm& farm, int32_t s);
  void ParkedStep(const Farm& farm);
  void PullingAwayStep(int32_t s);
  void DrivingOffStep(int32_t s);

  // The own block's fields, for writing and reading.
  template <class Self, class Io>
  static void OwnFields(Self& self, Io& io);
};
