#pragma once

// A bovine of the herd: a bull, a cow or a calf of one of three breeds, built
// on the creature base, with its own block of the saved record.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/RecordBytes.h"
#include "game/engine/Sound.h"
#include "game/farm/Creature.h"
#include "game/farm/Farm.h"
#include "game/farm/InfoLine.h"
#include "game/farm/WorldItem.h"
#include "game/farm/Zones.h"

class ItemList;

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

  // What the cow is doing from step to step; each shows one picture set.
  enum Activity : uint32_t {
    kLying = 0,   // resting or asleep; a calf rests by its mother
    kEating = 1,  // at a trough, or grazing
    kDrinking = 2,
    kWandering = 3,  // straight ahead across the pasture
    kToTrough = 4,
    kToDrinkingTrough = 5,
    kToBed = 6,
    kToMilkingMachine = 7,
    kLed = 8,  // follows a farmer
    kHandMilked = 9,
    kMachineMilked = 10,
    kMooing = 11,
    kSuckling = 12,
    kToMother = 13,
    kToPutDownPlace = 14,  // where a farmer let it go
    kCollapsed = 15,
    kDead = 16,
  };

  enum Disease : int32_t { kHealthy = 0, kUdderDisease = 1, kParasites = 2, kRespiratoryDisease = 3 };

  // A new bovine numbered listIndex at the world point, named apart from every
  // cow of the farm's herd, that has chosen its first activity. Random draws,
  // in this order: the direction, the wandering velocity (x, then y), the
  // base name, the lifespan, for an adult female the sex of the calf she
  // carries, then those of its first activity. A missing picture is reported
  // and the cow is made all the same. Null for an unknown breed.
  static std::unique_ptr<Cow> Create(int32_t listIndex, int32_t breed, uint32_t age, int32_t pregnancyStage,
                                     bool isMale, int32_t mother, float x, float y, Farm &farm);
  // Every breed's pictures into the animation keep, and the moo of every
  // breed and age loaded: a cow bought, born or grown up during a match then
  // reads no file.
  static void KeepEveryBreed();
  // A cow from its saved record: the creature's two blocks and the cow's own,
  // its pictures and moo sound loaded again. Null, with nothing made, when the
  // record is cut short or names no breed.
  static std::unique_ptr<Cow> Load(RecordReader &r);
  // The record alone, checked as Load checks it; no picture or sound is
  // loaded yet (a saved game reads every record before the match it
  // replaces is let go).
  static std::unique_ptr<Cow> Parse(RecordReader &r);
  // What Load adds to Parse: pictures and moo sound.
  void LoadAssets();
  // The whole saved record: block A, block B, then the cow's own block.
  void Save(RecordWriter &w) const;

  // Dead is for good: a dead cow takes no activity, is led, milked or
  // fetched by no farmer, and the end of the day takes it off the herd.
  bool IsDead() const { return status == kDeadBull || status == kDeadCow; }
  bool FollowsMother() const { return mother != -1; }
  bool IsPregnant() const { return status >= kFirstPregnantMonth && status <= kLastPregnantMonth; }
  bool IsAdult() const { return age >= kAdultAge; }
  // Whether a farmer may take it to be milked.
  bool CanBeMilked() const;
  // A farmer takes it along: it gives up the item it used or walked to. A
  // dead cow stays where it lies.
  void LedBy(int32_t farmer);
  // Its name as the herd list shows it.
  std::u16string Name() const { return displayName.data(); }
  // The market value from breed, age, health and mood; 0 once dead.
  void UpdateValue();
  // Gives up the item it uses or walks to.
  void ReleaseTarget();

  // --- Body and life (hours and months) -------------------------------------

  // It cannot digest all its food with the water it has.
  bool IsThirsty() const;
  // At every full clock hour: last hour's food becomes milk, this hour's is
  // digested with the water it needs. A full udder makes it moo.
  void HourlyDigest(Farm &farm);
  // Every step: an old illness wears its health, the activity raises or
  // lowers its mood; it dies when either runs out.
  void StepMood(Farm &farm);
  // At each new month: ageing, weaning, pregnancy, birth, lactation,
  // conception and the course of a disease.
  void MonthlyUpdate(Farm &farm);
  // It lies dead until the end of the day takes it off the herd list; a
  // calf it fed looks for a foster mother. The farm notes the death and its
  // cause; a cow dies only once.
  void Die(Farm &farm, DeathCause cause);
  // For a calf that lost its mother: the first pregnant cow of the herd near
  // enough in months takes it; without one it dies. A dead calf follows
  // nobody.
  void FindFosterMother(Farm &farm);
  void SetDisease(int32_t d);

  // The draws that may make a healthy cow ill; an ill one draws nothing.
  // After milking emptied its udder: chance PROB_MALATTIA_MAMMELLE(i), i being
  // 1 + the hand-milking farmer's skill level, or kMachineMilking.
  static constexpr int32_t kMachineMilking = 5;
  void UdderDiseaseDraw(int32_t i);
  // At the end of a grazing period.
  void PastureParasiteDraw();
  // When thirst stops it eating at a stall fodder trough of that good share.
  void FodderParasiteDraw(float troughGoodShare);
  // At the end of a wandering period, on a cell with little grass.
  void WanderRespiratoryDraw();
  // On reaching the place where a farmer let it go.
  void PutDownRespiratoryDraw(const Farm &farm);
  // While an ill cow whose disease is known eats at a nursery trough: one
  // step's dose from the first cupboard that holds it, and health back.
  void TakeMedicine();

  // --- Activity machine (one call per simulation step) ----------------------

  void Update(Farm &farm);
  // Chooses the next activity by the zone it stands in; a dead cow has none.
  void DecideActivity(Farm &farm);
  // Starts mooing (the sound when sound effects are on), unless it already
  // is or is dead.
  void Moo(Farm &farm);
  // Walks straight ahead in a random direction for a while.
  void Wander();
  // The searches: the nearest free item of its kind reachable in the zone,
  // walked to; when there is none the cow moos, or lies down for a bed.
  void GoDrink(Farm &farm, Zone zone);
  void GoEat(Farm &farm, Zone zone);
  void GoToBed(Zone zone);
  void GoMilk(Farm &farm);

  // --- Panel and list -------------------------------------------------------

  // Marks it highlighted and selected (the game keeps which cow that is).
  void Select();
  // The information panel's texts, and its level bars (udder for a female,
  // health, mood); DrawInfo draws the texts and the cow's picture.
  std::vector<InfoLine> InfoLines() const;
  std::vector<InfoBar> InfoBars() const;
  std::vector<InfoLine> DrawInfo() const;
  // An illness shows from its third month.
  bool IllnessShows() const;
  // The herd list's picture: content while its mood rises and no illness
  // shows, else cross.
  const char *HerdListPicture() const;

  // The cow's own block, in record order.
  int32_t grazeTimer = 0;  // clock seconds
  int32_t drinkTimer = 0;
  uint8_t isMale = 0;
  uint8_t calfIsMale = 0;
  int32_t breed = 0;
  float stomach = 0.0f;        // food eaten, not yet digested
  float digested = 0.0f;       // food digested in the last hour
  float water = 0.0f;          // water drunk, not yet used
  float udder = 0.0f;          // milk
  float milkValue = 0.0f;      // value of one unit of its milk
  int32_t leader = -1;         // farmer leading or milking it
  uint32_t activity = kLying;  // an Activity
  int32_t status = kBullCalf;
  int32_t monthsInStatus = 0;
  int32_t mother = -1;  // cow it follows and suckles
  uint8_t moodRising = 0;
  uint32_t age = 0;      // months
  int32_t lifespan = 0;  // age in months at which it dies
  float value = 0.0f;
  int32_t collapseTimer = 0;  // steps
  int32_t mooTimer = 0;       // moo repetitions
  int32_t disease = kHealthy;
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
  // The picture its activity shows.
  void ShowActivityPicture();
  // The month's step of its life status: pregnancy, birth, the end of
  // lactation, conception.
  void StepStatus(Farm &farm);
  // A calf of the expected sex joins the herd by its mother.
  void GiveBirth(Farm &farm);
  // The folder name of the breed it is drawn and heard as.
  const char *BreedName() const;

  // The own block's fields, for writing and reading.
  template <class Self, class Io>
  static void OwnFields(Self &self, Io &io);

  // --- Activity machine steps -----------------------------------------------

  // Clock seconds of a stretch of wandering or grazing.
  static constexpr int32_t kLeastWanderTime = 120;
  static constexpr int32_t kMostWanderTime = 240;

  // At a full clock hour: digestion, and perhaps a dirtier floor.
  void HourlyStep(Farm &farm);
  // One more level of dirt on a stall or nursery floor, up to the dirtiest.
  void SoilCell() const;
  // The steps of activities that farmers start and end, and of a fall.
  void LedStep(Farm &farm);
  void HandMilkedStep(Farm &farm);
  void PutDownStep(Farm &farm);
  void CollapsedStep(Farm &farm);
  // Every other activity: a fall, or the calf's or the zone's step.
  void FreeStep(Farm &farm);
  // An old illness may make it fall; true when it did.
  bool Collapses(Farm &farm);
  // A farmer leading it lets go.
  void ReleaseLeadingFarmer(Farm &farm);
  void CalfStep(Farm &farm);
  void GoToMother(const Cow &cow);
  void EnclosureStep(Farm &farm, Zone zone);  // stall and nursery
  void NightInEnclosure(Zone zone);
  void EatAtTrough(Farm &farm, Zone zone);
  void ParlourStep(Farm &farm);
  void MachineMilkingStep(Farm &farm);
  // The pasture, or the building ground and offices when pasture is false.
  void OpenGroundStep(Farm &farm, bool pasture);
  void GrazeStep(Farm &farm);
  // After grazing: to a drinking trough when thirsty, else wandering.
  void MoveOnFromGrazing(Farm &farm);
  void WanderStep(bool pasture);
  // Drinks one step's water; true when its time at the trough is up.
  bool Drink();
  // While the moo picture rests on its last frame the next moo comes nearer.
  void MooStep(Farm &farm);
  void PlayMoo(Farm &farm);
  // Heads for the nearest free item of the list that passes test and can be
  // reached, walking to its anchor cell; false when there is none.
  bool HeadForNearest(const ItemList &list, const std::function<bool(const WorldItem &)> &test);
  // One step of the walk to a trough, bed or machine: searched again in the
  // zone when the item is gone or taken, used on arrival.
  void WalkToItemStep(Farm &farm, Zone zone);
  void SearchAgain(Farm &farm, Zone zone);
  void ArriveAtItem(WorldItem &item);
  // Steps toward the target with the walk picture; true once there. A walk
  // that gives up makes the cow choose again (DecideActivity).
  bool WalkOn(Farm &farm);
  // Shows the first frame of a picture set, held there by the picture step.
  void ShowFirstFrame(int32_t set);
  // The shown picture advances one step, or rests where the activity holds it.
  void AdvancePicture();
};

// The value of one unit of milk of a breed; 0 for bulls and unknown breeds.
float MilkValueOf(int32_t breed);
