// The milk vehicle: a new one, its morning round at speed 1 and 20, the kind
// chosen by the stored milk, its panel and its saved record.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/farm/InfoText.h"
#include "game/farm/Vehicle.h"
#include "game/farm/tests/VehicleFixture.h"

namespace {

using S = Vehicle::State;

// Tick advances the clock before it updates the vehicle, so Clock() read after a step is the time
// at which that step's change of state took place.
class VehicleTest : public VehicleTestBase {
 protected:
  struct Change {
    int32_t state;
    uint32_t clock;
  };

  // Steps until the vehicle is away again after a round (or steps run out),
  // noting every change of state and when it came.
  std::vector<Change> RunRound(int32_t steps) {
    // The starting state is not noted, so a full round from away has six entries, arriving first
    // and away last. If the steps run out the trail is shorter, which the caller sees by its size.
    std::vector<Change> trail;
    int32_t last = Car().state;
    for (int32_t i = 0; i < steps; ++i) {
      Tick();
      if (Car().state == last) continue;
      last = Car().state;
      trail.push_back({last, Clock()});
      // Only a change of state gets this far, so the away state the vehicle starts in does not end
      // the round before it has begun.
      if (last == S::kAway) break;
    }
    return trail;
  }

  // The bytes serve to compare two vehicles as a whole, to look at single fields by offset, and to
  // make damaged records from a good one.
  static std::vector<uint8_t> Saved(const Vehicle& v) {
    std::vector<uint8_t> bytes;
    RecordWriter w(bytes);
    v.Save(w);
    return bytes;
  }
};

TEST_F(VehicleTest, ANewVehicleIsAnEmptyThreeWheelerAwayFacingTheFarm) {
  const Vehicle& v = Car();
  EXPECT_EQ(v.state, S::kAway);
  EXPECT_EQ(v.kind, Vehicle::kApe);
  EXPECT_EQ(v.capacity, 150.0f);
  EXPECT_EQ(v.load, 0.0f);
  EXPECT_EQ(v.direction, 112);
  EXPECT_EQ(std::u16string(v.displayName.data()), u"Ape");
  EXPECT_EQ(v.x, kStartX);
  EXPECT_EQ(v.y, kStartY);
  EXPECT_EQ(v.selectable, 0);
  ASSERT_EQ(v.pictureSets.size(), 1u);
  // Index d belongs to the picture folder d + 1, and the fixture writes only folders 4 and 8. The
  // other six directions stay empty without an error being reported, as the check of
  // errors.reports below shows.
  for (int32_t d = 0; d < Creature::kDirections; ++d) {
    const bool road = d == 3 || d == 7;
    EXPECT_EQ(v.pictureSets[0][static_cast<size_t>(d)].frameCount, road ? 2 : 0) << "direction " << d;
  }
  EXPECT_EQ(v.picture, &v.pictureSets[0][3]);
  ASSERT_NE(v.engineSound.Sound(), nullptr);
  EXPECT_NE(v.engineSound.Sound()->path.find("Ape.wav"), std::string::npos);
  EXPECT_NE(v.hornSound.Sound()->path.find("Ape_Clacson"), std::string::npos);
  EXPECT_TRUE(errors.reports.empty());

  // Valid kinds are 0 to 2, so these are the nearest values on either side.
  EXPECT_EQ(Vehicle::Create(0, 3, 0.0f, 0.0f), nullptr) << "there are three kinds";
  EXPECT_EQ(Vehicle::Create(0, -1, 0.0f, 0.0f), nullptr);
}

TEST_F(VehicleTest, TheMorningRoundKeepsItsTimesAtSpeedOneAndTwenty) {
  struct Case {
    uint32_t speed;
    std::vector<Change> round;
  };
  // In at 8:00 from -26.5 at 3 units a second: past 573.5 on the 201st
  // second (the 11th step at speed 20); 30 seconds of braking (a 31st at
  // speed 1, where 30 times 0.1 in floats leaves the speed a hair above 0),
  // parked until 8:30:00 exactly; 30 seconds of pulling away back to 573.5,
  // then out of sight past -20.
  const Case cases[] = {
      {1,
       {{S::kArriving, Time(8, 0, 0)},
        {S::kBraking, Time(8, 3, 21)},
        {S::kParked, Time(8, 3, 52)},
        {S::kPullingAway, Time(8, 30, 0)},
        {S::kDrivingOff, Time(8, 30, 30)},
        {S::kAway, Time(8, 33, 48)}}},
      {20,
       {{S::kArriving, Time(8, 0, 0)},
        {S::kBraking, Time(8, 3, 40)},
        {S::kParked, Time(8, 4, 20)},
        {S::kPullingAway, Time(8, 30, 0)},
        {S::kDrivingOff, Time(8, 30, 40)},
        {S::kAway, Time(8, 34, 0)}}},
  };
  // A fresh vehicle per case puts it back at the start position with the first kind's pictures.
  // From 7:58 the slower round needs 2148 steps, well within 3000.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kStartX, kStartY));
    SetClock(7, 58, 0, c.speed);
    const std::vector<Change> round = RunRound(3000);
    ASSERT_EQ(round.size(), c.round.size());
    for (size_t i = 0; i < round.size(); ++i) {
      EXPECT_EQ(round[i].state, c.round[i].state) << "change " << i;
      EXPECT_EQ(round[i].clock, c.round[i].clock) << "change " << i << " to state " << round[i].state;
    }
    EXPECT_LE(Car().x, -20.0f);
    // The last step may overshoot -20 by less than its own length, 3 units at speed 1 and 60 at
    // speed 20. Going out from 573.5, 198 steps of 3 end near -20.5 and 10 steps of 60 near -26.5.
    EXPECT_GT(Car().x, -20.0f - 3.0f * static_cast<float>(c.speed)) << "it stops once out of sight";
    // The speed is built up by repeated float additions, so it is compared with a tolerance and
    // not exactly.
    EXPECT_NEAR(Car().speed, -3.0f, 0.01f) << "pulling away ends at full speed";
    EXPECT_EQ(Car().picture, &Car().pictureSets[0][7]) << "it shows the picture of the way out";
  }
}

TEST_F(VehicleTest, ItStopsAtTheStoppingPointAndIsHeardOnlyWhenSoundEffectsAreOn) {
  for (const bool soundEffects : {false, true}) {
    SCOPED_TRACE(soundEffects ? "sound effects on" : "sound effects off");
    farm.soundEffects = soundEffects;
    tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kStartX, kStartY));
    // One step of 20 seconds goes from 7:59:59 to 8:00:19, so the vehicle must set out even when
    // the clock jumps over 8:00:00.
    SetClock(7, 59, 59, 20);
    Tick();
    ASSERT_EQ(Car().state, S::kArriving);
    EXPECT_EQ(Playing(Car().engineSound), soundEffects) << "the engine on the way in";
    EXPECT_EQ(Car().picture, &Car().pictureSets[0][3]);
    // Stopping the sounds here means that a later Playing check can only see one started after
    // this point. Without it the engine heard on the way in could pass for one started on the way
    // out.
    Silence(Car());
    while (Car().state == S::kArriving) Tick();
    // Eleven steps of 60 from -26.5 would give 633.5, so exact equality shows that the vehicle is
    // put on the braking point and not left where the step ended.
    EXPECT_EQ(Car().x, 573.5f) << "braking starts at 573.5";
    EXPECT_FALSE(Playing(Car().hornSound));
    while (Car().state == S::kBraking) Tick();
    ASSERT_EQ(Car().state, S::kParked);
    EXPECT_EQ(Car().x, 620.0f);
    EXPECT_EQ(Playing(Car().hornSound), soundEffects);
    EXPECT_FALSE(Playing(Car().engineSound));

    const int32_t frame = Car().picture->currentFrame;
    while (Car().state == S::kParked) {
      // The frame is compared before each step, so the step that ends the parking is not covered
      // and may change the picture.
      ASSERT_EQ(Car().picture->currentFrame, frame) << "the picture is held while parked";
      Tick();
    }
    // The loop ends on the very step that starts pulling away: the vehicle has already turned, but
    // has not yet gained speed.
    EXPECT_EQ(Car().speed, 0.0f);
    EXPECT_EQ(Car().direction, 240);
    EXPECT_EQ(Playing(Car().engineSound), soundEffects) << "the engine on the way out";
  }
}

TEST_F(VehicleTest, TheStoredMilkAtEightChoosesTheKind) {
  struct Case {
    float storedMilk;
    int32_t kind;
  };
  // Each limit belongs to the smaller kind: 150 still fits the first, 150.01 needs the second.
  // Above 600 the largest comes, even for 5000, which is more than it can hold.
  const Case cases[] = {
      {0.0f, Vehicle::kApe},       {150.0f, Vehicle::kApe},    {150.01f, Vehicle::kFurgone},
      {600.0f, Vehicle::kFurgone}, {600.5f, Vehicle::kCamion}, {5000.0f, Vehicle::kCamion},
  };
  const float capacities[] = {150.0f, 600.0f, 2000.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored milk " << c.storedMilk);
    accounts.storedMilk = c.storedMilk;
    SetClock(7, 59, 59, 1);
    // The same vehicle serves all cases, so it is sent back to away by hand. It still has the kind
    // of the case before, and the new one must replace its name, pictures and sounds too.
    Car().state = S::kAway;
    Tick();
    ASSERT_EQ(Car().state, S::kArriving);
    EXPECT_EQ(Car().kind, c.kind);
    EXPECT_EQ(Car().capacity, capacities[c.kind]);
    EXPECT_EQ(std::u16string(Car().displayName.data()), Widen(kKindNames[c.kind]));
    // Each kind's pictures have their own width, 10, 20 and 40, and ShownKind tells them apart by
    // that.
    EXPECT_EQ(ShownKind(Car()), c.kind) << "the pictures follow the kind";
    ASSERT_NE(Car().engineSound.Sound(), nullptr);
    EXPECT_NE(Car().engineSound.Sound()->path.find(std::string(kKindNames[c.kind]) + ".wav"), std::string::npos);
    EXPECT_NE(Car().hornSound.Sound()->path.find(std::string(kKindNames[c.kind]) + "_Clacson"), std::string::npos);
  }
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(VehicleTest, WithoutItsSoundsItDrivesSilentlyAndAMissingPictureIsReported) {
  // The vehicle was created as the first kind, so the files of the third can still be removed
  // before it loads them at eight, when 1000 units of milk call for it.
  std::filesystem::remove(files / "wav/Camion.wav");
  std::filesystem::remove(files / "wav/Camion_Clacson.wav");
  std::filesystem::remove_all(files / "Anim/Vetture/Camion/Cammina/8");
  accounts.storedMilk = 1000.0f;
  SetClock(7, 59, 59, 20);
  while (Car().state != S::kPullingAway) Tick();
  EXPECT_EQ(Car().kind, Vehicle::kCamion);
  EXPECT_EQ(Car().engineSound.Sound(), nullptr);
  EXPECT_EQ(Car().hornSound.Sound(), nullptr);
  // A count of exactly one also shows that the two missing sounds are not reported.
  EXPECT_EQ(errors.reports.size(), 1u) << "the way out has no picture";
  while (Car().state != S::kAway) Tick();
  EXPECT_LE(Car().x, -20.0f) << "it drives off all the same";
}

TEST_F(VehicleTest, AwayItUnloadsDownToEmptyAndComesOnlyAtEight) {
  Car().load = 5.0f;
  SetClock(7, 0, 0, 20);
  Tick();
  // Twenty clock seconds at 0.1 take 2 units a step: 5, 3, 1, and then 0 instead of -1.
  EXPECT_FLOAT_EQ(Car().load, 3.0f) << "0.1 a clock second";
  Tick();
  Tick();
  EXPECT_EQ(Car().load, 0.0f) << "never below empty";
  while (Clock() < Time(7, 59, 40)) Tick();
  EXPECT_EQ(Car().state, S::kAway);
  // This step goes from 7:59:40 to 8:00:00. The check before it makes sure that the vehicle had
  // not set out early.
  Tick();
  EXPECT_EQ(Car().state, S::kArriving);
}

TEST_F(VehicleTest, ThePanelShowsNameCapacityAndLoadBesideTheScaledPicture) {
  Car().SetKind(Vehicle::kCamion);
  Car().load = 12.345f;
  const std::vector<InfoLine> lines = Car().DrawInfo();
  const std::vector<InfoLine> expected = {{300, u"Camion"}, {496, u"Capacità: 2000.00"}, {512, u"Latte: 12.35"}};
  EXPECT_EQ(lines, expected);
  // 40 x 160 drawn at half size, 80 high from 304, placed by its full width
  // of 20 to end at 695; the stretch leaves out the last column.
  const uint32_t red = ScreenValue({200, 40, 40});
  // The five points lie just inside and just outside the picture, so a shift by one pixel or a
  // wrong size fails at least one of them.
  EXPECT_EQ(At(675, 304), red);
  EXPECT_EQ(At(693, 383), red);
  EXPECT_EQ(At(694, 383), kBackground);
  EXPECT_EQ(At(674, 304), kBackground);
  EXPECT_EQ(At(675, 384), kBackground);
}

TEST_F(VehicleTest, AVehicleReadBackWritesTheSameBytesAndShowsItsKind) {
  Vehicle& v = Car();
  v.SetKind(Vehicle::kFurgone);
  v.state = S::kParked;
  v.load = 123.5f;
  v.x = 620.0f;
  v.SetDirection(Vehicle::kLeavingDirection);
  const std::vector<uint8_t> bytes = Saved(v);
  ASSERT_EQ(bytes.size(), Vehicle::kRecordSize);
  ASSERT_EQ(Vehicle::kRecordSize, 208u);
  const size_t own = Creature::kBlockASize + Creature::kBlockBSize;
  // The vehicle's own block follows the creature's two and begins with the state, then the kind
  // four bytes later. Both values are small, so the first byte of each little-endian number holds
  // all of it.
  EXPECT_EQ(bytes[own], S::kParked);
  EXPECT_EQ(bytes[own + 4], Vehicle::kFurgone);

  RecordReader r(bytes);
  const auto loaded = Vehicle::Load(r);
  ASSERT_NE(loaded, nullptr);
  // The reader must end exactly at the record's end, or whatever is read next would start at the
  // wrong byte.
  EXPECT_EQ(r.Consumed(), bytes.size());
  EXPECT_EQ(Saved(*loaded), bytes);
  EXPECT_EQ(loaded->capacity, 600.0f);
  EXPECT_EQ(loaded->load, 123.5f);
  EXPECT_EQ(ShownKind(*loaded), Vehicle::kFurgone);
  EXPECT_EQ(loaded->picture, &loaded->pictureSets[0][7]);
  ASSERT_NE(loaded->hornSound.Sound(), nullptr);
  EXPECT_NE(loaded->hornSound.Sound()->path.find("Furgone_Clacson"), std::string::npos);
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(VehicleTest, ADamagedRecordOrAnUnknownKindOrStateMakesNoVehicle) {
  const std::vector<uint8_t> good = Saved(Car());
  const size_t own = Creature::kBlockASize + Creature::kBlockBSize;
  struct Case {
    const char* what;
    size_t length;
    size_t at;
    uint8_t value;
  };
  // The value at own + 7 goes into the last of the kind's four bytes and sets its sign bit, which
  // makes the kind negative. State 5 is refused although there are six states, so their numbers do
  // not simply run from 0 to 5.
  const Case cases[] = {
      {"empty", 0, 0, 0},
      {"cut in the creature's blocks", 150, 0, 0},
      {"cut in its own block", good.size() - 1, 0, 0},
      {"kind 3", good.size(), own + 4, 3},
      {"kind -1", good.size(), own + 7, 0xFF},
      {"state 5", good.size(), own, 5},
      {"state 7", good.size(), own, 7},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.length));
    // The guard is for the empty record, which has no byte 0 to write to.
    if (c.at < bytes.size()) bytes[c.at] = c.value;
    RecordReader r(bytes);
    EXPECT_EQ(Vehicle::Load(r), nullptr) << c.what;
  }
}

TEST_F(VehicleTest, AVehicleSavedWhileAwayKeepsUnloadingAndComesAtEight) {
  Car().load = 50.0f;
  const std::vector<uint8_t> bytes = Saved(Car());
  RecordReader r(bytes);
  tables.vehicle = OwnEntity(Vehicle::Load(r));
  ASSERT_NE(tables.vehicle, nullptr);
  SetClock(7, 50, 0, 20);
  // Ten steps of 20 seconds unload 200 * 0.1 = 20 units, which takes the clock to 7:53:20 and
  // leaves 30 of the 50.
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_FLOAT_EQ(Car().load, 30.0f);
  while (Car().state == S::kAway && Clock() < Time(8, 0, 0)) Tick();
  EXPECT_EQ(Car().state, S::kArriving);
  EXPECT_EQ(Clock(), Time(8, 0, 0));
}

}  // namespace
