#pragma once

// A hired worker of the farm, built on the creature base: he carries food,
// straw and milk, milks by hand, cleans the stall floors and leads cows
// between the zones, on the player's orders or repeating the job the
// management gave him.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/RecordBytes.h"
#include "game/engine/Sound.h"
#include "game/farm/Creature.h"
#include "game/farm/Farm.h"
#include "game/farm/InfoLine.h"
#include "game/farm/Zones.h"

class Cow;
class ItemList;
class WorldItem;

// A level bar of the farmer's record, saved as six int32 in this order.
struct SkillBar {
  static constexpr int32_t kFrameGrey = 0x222222;  // red = green = blue = 0x22

  int32_t maximum = 0;
  int32_t value = 0;  // never above maximum
  int32_t width = 0;  // pixels
  int32_t height = 0;
  int32_t colour = kFrameGrey;
  int32_t alpha = 255;

  bool Full() const { return value >= maximum; }
  friend bool operator==(const SkillBar&, const SkillBar&) = default;
};

class Farmer : public Creature {
 public:
  static constexpr size_t kOwnBlockSize = 196;
  static constexpr size_t kRecordSize = kBlockASize + kBlockBSize + kOwnBlockSize;
  static constexpr int32_t kNameCount = 10;  // so at most ten farmers
  static constexpr int32_t kSkillCount = 4;
  static constexpr int32_t kTopSkillLevel = 3;
  static constexpr int32_t kTopTraining = kSkillCount * kTopSkillLevel;
  static constexpr float kWalkSpeed = 1.2f;  // world units per clock second
  static constexpr const char* kListPicture = "Fattore";

  enum PictureSetIndex : int32_t {
    kWalk = 0,
    kCarrying = 1,     // food or straw
    kEmptyBucket = 2,  // on his way to milk a cow
    kFullBucket = 3,
    kBroom = 4,
    kMilking = 5,
  };

  enum Phase : int32_t {
    kIdle = 0,  // chooses his next step from his job
    kWalking = 1,
    kStrolling = 2,    // nothing to do: a walk to a random point
    kLoadingFood = 3,  // inside the hay barn, not drawn
    kMilkingCow = 4,
    kLoadingStraw = 5,  // inside the straw stack, not drawn
    kCleaning = 6,
  };

  // The jobs, numbered like the management menu's job buttons.
  enum Job : int32_t {
    kNoJob = 0,  // the player's own farmer, or one without a director
    kFree = 1,   // managed, without work: strolls
    kHandMilking = 2,
    kParlourService = 3,
    kCleaningJob = 4,
    kFeeding = 5,
    kBedding = 6,
    kStabling = 7,
    kPasturing = 8,
  };

  enum Skill : int32_t { kTransport = 0, kMilkingSkill = 1, kCleaningSkill = 2, kAffinity = 3 };

  // A new hire at the world point, numbered listIndex, facing direction 144,
  // with one of the ten names that no farmer of the farm has (random draws
  // until one is free), the capacities and salary of a beginner and his
  // pictures and sounds loaded. Null when all ten names are taken.
  static std::unique_ptr<Farmer> Create(int32_t listIndex, float x, float y, const Farm& farm);
  // The farmers' pictures into the animation keep and their sounds loaded,
  // for the hires of a match.
  static void KeepPicturesAndSounds();
  // A farmer from his saved record: the creature's two blocks and his own,
  // his pictures and sounds loaded again. Null, with nothing made, when the
  // record is cut short or damaged (phase, job or a bar out of range).
  static std::unique_ptr<Farmer> Load(RecordReader& r);
  // The record alone, checked as Load checks it, without pictures or sounds.
  static std::unique_ptr<Farmer> Parse(RecordReader& r);
  // What Load adds to Parse: pictures and sounds, the saved phase's picture.
  void LoadAssets();
  // Block A, block B, then the farmer's own block.
  void Save(RecordWriter& w) const;

  // Standing at (x, y) with the record of a new hire, no name and no pictures.
  Farmer(float x, float y);

  // Lets go of the cow he leads when it can no longer walk (it fell or
  // died): he keeps no hold on it and chooses his next step.
  void DropLedCow() {
    cowLed = -1;
    phase = kIdle;
  }

  // --- Orders (the player's own farmer; jobs use them too) ------------------

  // Where a walk order sends him: to milk a cow (herd slot), to an item
  // (its index), else to the point.
  struct WalkTarget {
    int32_t cowToMilk = -1;
    int32_t item = -1;
    WorldPoint point;
  };
  // The target of a click at screen point (sx, sy), on world point: the cow
  // that can be milked shown there, the item shown there, or the point.
  static WalkTarget TargetAt(const Farm& farm, int32_t sx, int32_t sy, WorldPoint point);
  void WalkToward(Farm& farm, const WalkTarget& target);
  // To the world point clicked at screen point (sx, sy).
  void MoveToPoint(Farm& farm, int32_t sx, int32_t sy, WorldPoint point) {
    WalkToward(farm, TargetAt(farm, sx, sy, point));
  }
  // The orders below tell whether they found somewhere to go, and if not
  // why: the player hears it.
  OrderOutcome GetFood();
  OrderOutcome DropFood();
  OrderOutcome GetStraw();
  OrderOutcome DropStraw();
  OrderOutcome GetMilk(Farm& farm);
  OrderOutcome DropMilk(Farm& farm);
  OrderOutcome Clean(const Farm& farm);
  OrderOutcome GetCow(Farm& farm, int32_t cowIndex);
  void DropCow(Farm& farm);

  // --- Other operations -----------------------------------------------------

  // Ends what he is doing: target = his position, idle, back to his job.
  void Stop();
  // Leaves the job the management gave him; its counter goes down.
  void Unassign(FarmAccounts& accounts);
  // Food and straw carried go back into the hay barn and the straw stack, up
  // to what each holds; nothing goes back to a store the farm lacks.
  void ReturnLoad();
  // The cow he leads goes free: on its own where it stands when it is in his
  // zone, else to his position. A dead one is only let go.
  void ReleaseLedCow(Farm& farm);
  // The cow he milks goes free and chooses what to do.
  void ReleaseMilkedCow(Farm& farm);

  // --- Skills ---------------------------------------------------------------

  // The price of a level of the skill.
  static float SkillPrice(int32_t skill);
  // Whether the training centre's button for the skill is offered: below
  // the top level and a training centre on the farm.
  bool SkillOffered(int32_t skill) const;
  // One level more of the skill for its price from cash: the value it
  // raises, the salary, its bar and the training bar grow. False, with
  // nothing paid, when it is not offered or cash falls short.
  bool LearnSkill(int32_t skill, FarmAccounts& accounts);
  // Whether he may become a director: fully trained, a training centre on
  // the farm and an office, if any, with room for one more director.
  bool PromotionOffered() const;

  // --- Every simulation step ------------------------------------------------

  void Update(Farm& farm);

  // --- Panel ----------------------------------------------------------------

  // Marks him highlighted and selected (the game keeps which farmer that is).
  void Select();
  // The information panel's texts; DrawInfo also draws them with his picture
  // and the led cow's.
  std::vector<InfoLine> InfoLines(const Farm& farm) const;
  std::vector<InfoLine> DrawInfo(const Farm& farm) const;
  // The four skill bars and the training bar, under their buttons.
  std::vector<InfoBar> InfoBars() const;
  // Where the top-level medals of the skills at level 3 go, by skill.
  struct Medal {
    int32_t skill = 0;
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Medal&, const Medal&) = default;
  };
  std::vector<Medal> Medals() const;

  // The farmer's own block, in record order. Herd indices, -1 for none.
  int32_t cowToFetch = -1;  // walked to, to be led
  int32_t cowLed = -1;
  int32_t cowToMilk = -1;  // walked to, to be milked
  int32_t cowMilked = -1;
  float milkCarried = 0.0f;
  float milkCarriedValue = 0.0f;  // of one unit in the bucket
  float foodCarried = 0.0f;
  float strawCarried = 0.0f;
  float walkSpeed = kWalkSpeed;
  float milkCapacity = 0.0f;
  float strawCapacity = 0.0f;
  float foodCapacity = 0.0f;
  float milkingSpeed = 0.0f;   // milk per clock second
  float cleaningSpeed = 0.0f;  // dirt per clock second
  // Divides the mood a cow he leads loses.
  float affinity = 1.0f;
  std::array<SkillBar, kSkillCount> skillBars{};
  SkillBar trainingBar{};
  int32_t phase = kIdle;
  int32_t job = kNoJob;
  int32_t assignedJob = kNoJob;  // the one the management gave him
  float salary = 0.0f;           // monthly

  std::array<SoundHandle, 5> sounds;

 private:
  enum SoundIndex : size_t { kSweeps = 0, kTakesFood, kPutsFood, kTakesStraw, kPutsStraw };

  void LoadPictures();
  void LoadSounds();
  void PlaySound(const Farm& farm, SoundIndex sound);
  // The picture of his loads while walking or standing.
  int32_t LoadPicture() const;
  // The picture his saved phase and loads call for.
  void ShowSavedPicture();

  // Walks to the world point; the walk has no item as its target.
  void WalkTo(float px, float py);
  // Walks to the item's far corner with the item as target.
  void WalkToItem(const WorldItem& item);
  // Drop food or straw: to the reachable item of the list that lacks most
  // of its stock, by the rule of the orders; whenFull when none lacks
  // enough to be worth the walk.
  OrderOutcome WalkToLeastStocked(const ItemList& list, float full, float WorldItem::*stock, OrderRefusal whenFull);
  // A random point of the property's inside whose zone passes test (any
  // zone when test is null), walked to as a stroll.
  void StrollOnProperty(bool (*test)(Zone));
  // A random point inside the zone's rectangle (for the property: of the
  // pasture), walked to; false when none was found.
  bool WalkIntoZone(Zone zone);
  Zone ZoneHere() const;

  // Phase steps.
  void IdleStep(Farm& farm);
  void WalkStep(Farm& farm);
  bool FetchStep(Farm& farm);
  bool ReachMilkStep(Farm& farm);
  // Heading for a cow, at the end of a walk (arrived or given up) that left
  // him out of its reach.
  bool EndedShortOfCow(const Farm& farm) const;
  void ArriveStep(Farm& farm);
  void UseItem(Farm& farm, WorldItem& item);
  void StartMilking(Cow& cow);
  void LoadFoodStep(Farm& farm);
  void LoadStrawStep(Farm& farm);
  void MilkStep(Farm& farm);
  void CleanStep(Farm& farm);
  // Phase 6 where his cell is dirty, else idle.
  void CleanOrRest();
  // One step's load from a store's stock (food or straw) into what he
  // carries; once the store is empty or gone or he is full he turns about
  // and leaves it free. Returns the amount taken.
  float LoadFrom(WorldItem* store, float& stock, float& carried, float capacity);

  // Jobs of the idle phase.
  void StandStillStep();
  void HandMilkingJob(Farm& farm);
  void ParlourServiceJob(Farm& farm);
  void CleaningJob(const Farm& farm);
  void CarryingJob(bool food);
  void StablingJob(Farm& farm, bool toStall);
  // Job 7 and 8: whether the cow is one to fetch.
  bool WantsMoving(const Cow& cow, bool toStall) const;
  // Back to the job the management gave him, which may have changed meanwhile.
  void TakeUpAssignedJob() { job = assignedJob; }

  // The own block's fields, for writing and reading.
  template <class Self, class Io>
  static void OwnFields(Self& self, Io& io);
  bool OwnBlockValid() const;
};
