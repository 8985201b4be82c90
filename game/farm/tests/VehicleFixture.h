#pragma once

// A farm with its milk vehicle for the vehicle and milk sale tests: the
// pictures and sounds of the three kinds on disk (each kind's pictures of
// their own width), their names and capacities, and a clock run step by step
// in the order of the game's step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Sound.h"
#include "game/farm/Farm.h"
#include "game/farm/MilkSale.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "tests/kit/AnimationFiles.h"
#include "tests/kit/Utf16Bytes.h"
#include "tests/kit/WavBytes.h"

class VehicleTestBase : public AnimationTestBase {
 protected:
  static constexpr const char* kKindNames[Vehicle::kKinds] = {"Ape", "Furgone", "Camion"};
  // Where a new game puts it.
  static constexpr float kStartX = -26.5f;
  static constexpr float kStartY = -105.0f;
  static constexpr int32_t kPictureHeight = 160;

  void SetUp() override {
    AnimationTestBase::SetUp();
    ClearWorld();
    world.ResetWorld();
    GameParams::Reset();
    gameParams.CAPACITA_LATTE_APE = 150.0f;
    gameParams.CAPACITA_LATTE_FURGONE = 600.0f;
    gameParams.CAPACITA_LATTE_CAMION = 2000.0f;
    gameParams.PERC_VARIAZIONE_VALORE_LATTE = 10.0f;
    TextTable::Parse(
        Utf16File(u"CARS_NAME(1)=Ape\nCARS_NAME(2)=Furgone\nCARS_NAME(3)=Camion\nCAPACITY=Capacità:\nMILK=Latte:\n"));
    GameSound().Create(platform::AudioOutput::OpenHeadless());
    for (int32_t kind = 0; kind < Vehicle::kKinds; ++kind) WriteKind(kind);
    ResetCalendar();
    SetClock(7, 59, 0, 1);
    tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kStartX, kStartY));
    ASSERT_NE(tables.vehicle, nullptr);
  }
  void TearDown() override {
    tables.vehicle.reset();
    TextTable::Reset();
    ResetCalendar();
    ClearWorld();
    GameParams::Reset();
    AnimationTestBase::TearDown();
  }

  static int32_t KindWidth(int32_t kind) { return 10 << kind; }

  // Two frames toward the farm (direction 4) and back (direction 8), their
  // top-left corner at the anchor's left, a picture's height above it.
  void WriteKind(int32_t kind) const {
    const std::string name = kKindNames[kind];
    const int32_t width = KindWidth(kind);
    TestOffsets offsets;
    offsets.frames = {{0, -kPictureHeight}, {0, -kPictureHeight}};
    for (const char* d : {"4", "8"}) {
      WriteAnimation("Vetture/" + name + "/Cammina/" + d, "Cammina_", offsets,
                     {SolidBmp(width, kPictureHeight, {200, 40, 40}), SolidBmp(width, kPictureHeight, {40, 200, 40})});
    }
    const std::string sound = MonoWav(std::vector<int16_t>(100, 1000));
    files.Write("wav/" + name + ".wav", sound);
    files.Write("wav/" + name + "_Clacson.wav", sound);
  }

  static void SetClock(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t speed) {
    calendar.hours = hours;
    calendar.minutes = minutes;
    calendar.seconds = seconds;
    calendar.speed = speed;
  }
  // Clock seconds since midnight, as h * 3600 + m * 60 + s.
  static uint32_t Clock() { return calendar.hours * 3600 + calendar.minutes * 60 + calendar.seconds; }
  static constexpr uint32_t Time(uint32_t h, uint32_t m, uint32_t s) { return h * 3600 + m * 60 + s; }

  // One simulation step as the game runs it: the clock, the sale while
  // parked, then the vehicle. Returns the milk sold.
  float Tick() {
    calendar.Advance();
    const float sold = CollectMilk(farm);
    Car().Update(farm);
    return sold;
  }

  // The kind whose pictures the vehicle shows, -1 for none.
  static int32_t ShownKind(const Vehicle& v) {
    const Animation::Frame* frame = v.sprite.animation ? v.sprite.animation->CurrentFrame() : nullptr;
    for (int32_t kind = 0; frame && kind < Vehicle::kKinds; ++kind) {
      if (frame->width == KindWidth(kind)) return kind;
    }
    return -1;
  }

  static bool Playing(const SoundHandle& sound) {
    return sound.Sound() && GameSound().Output()->IsPlaying(sound.Sound()->buffer);
  }
  static void Silence(const Vehicle& v) {
    for (const SoundHandle* sound : {&v.engineSound, &v.hornSound}) {
      if (sound->Sound()) GameSound().Output()->Stop(sound->Sound()->buffer);
    }
  }

  Vehicle& Car() { return *tables.vehicle; }

  FarmAccounts accounts;
  EntityTables tables;
  FarmEvents events;
  Farm farm{accounts, tables, events};
};
