// Farmers: a new hire, his pictures and sounds, his step by phase, and what
// he lets go of when he stops, leaves his job or gives back his loads.

#include "game/farm/Farmer.h"

#include <algorithm>
#include <string_view>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/World.h"

namespace {

// Names are copied into displayName without a terminator and read back as zero-terminated text, so
// each must be shorter than that array.
constexpr std::array<std::u16string_view, Farmer::kNameCount> kNames = {
    u"Giuseppe Rossi",   u"Mario Bianchi", u"Luigi Ferrari", u"Antonio Esposito", u"Francesco Romano",
    u"Giovanni Colombo", u"Pietro Ricci",  u"Carlo Marino",  u"Paolo Greco",      u"Angelo Bruno"};

// By picture set index.
constexpr const char *kPictureRoot = "Fattori";
constexpr std::array<Creature::PictureFolder, 6> kPictureFolders = {{{"Cammina", "Cammina_"},
                                                                     {"CammFieno", "CammFieno_"},
                                                                     {"CammSecVuo", "CammSecVuo_"},
                                                                     {"CammSecPie", "CammSecPie_"},
                                                                     {"Scopa", "Scopa_"},
                                                                     {"Munge", "Munge_"}}};
// By sound index: sweeping, taking and putting down food, then straw.
constexpr std::array<const char *, 5> kSoundNames = {"FattorePulisce", "PrendiFieno", "PosaFieno", "PrendiPaglia",
                                                     "PosaPaglia"};

constexpr uint8_t kFirstDirection = 144;
constexpr int32_t kSkillBarWidth = 20;
constexpr int32_t kTrainingBarWidth = 42;
constexpr int32_t kBarHeight = 8;

// Only the farm's used entries are searched, so a name is free again once its farmer is no longer
// among them.
bool NameTaken(std::u16string_view name, const Farm &farm) {
  return std::any_of(farm.Farmers().begin(), farm.Farmers().end(),
                     [name](const OwnedEntity<Farmer> &f) { return name == f->displayName.data(); });
}

}  // namespace

// walkSpeed already holds its default when speed copies it. The capacities, rates and salary come
// from gameParams, whose values must be in place before a farmer is constructed.
Farmer::Farmer(float startX, float startY) : Creature(startX, startY) {
  sprite.ground = 0;
  selectable = 1;
  speed = walkSpeed;
  milkCapacity = gameParams.MAX_LATTE_TRASPORTATO;
  strawCapacity = gameParams.MAX_PAGLIA_TRASPORTATA;
  foodCapacity = gameParams.MAX_CIBO_TRASPORTATO;
  milkingSpeed = gameParams.VELOCITA_FATTORE_MUNGE;
  cleaningSpeed = gameParams.VELOCITA_FATTORE_PULISCE;
  affinity = gameParams.AFFINITA_FATTORE_MUCCHE;
  // Every bar starts at value 0. A skill bar is full at 3 and the training bar at 4 * 3 = 12, one
  // for each level of the four skills.
  for (SkillBar &bar : skillBars) bar = SkillBar{kTopSkillLevel, 0, kSkillBarWidth, kBarHeight};
  trainingBar = SkillBar{kTopTraining, 0, kTrainingBarWidth, kBarHeight};
  salary = gameParams.STIPENDIO_FATTORE;
}

std::unique_ptr<Farmer> Farmer::Create(int32_t listIndex, float x, float y, const Farm &farm) {
  // This test must come before the draw below: with all ten names taken, that loop would never
  // end.
  if (std::all_of(kNames.begin(), kNames.end(), [&](std::u16string_view n) { return NameTaken(n, farm); })) {
    return nullptr;
  }
  std::u16string_view name;
  do {
    name = kNames[static_cast<size_t>(RandomRange(0, kNameCount - 1))];
  } while (NameTaken(name, farm));

  auto farmer = std::make_unique<Farmer>(x, y);
  farmer->listIndex = listIndex;
  // Direction and pictures come before SetPicture, which is handed directionIndex and one of the
  // sets loaded here.
  farmer->SetDirection(kFirstDirection);
  std::copy(name.begin(), name.end(), farmer->displayName.begin());
  farmer->LoadPictures();
  farmer->LoadSounds();
  farmer->SetPicture(kWalk, farmer->directionIndex);
  farmer->PlaceOnScreen();
  return farmer;
}

void Farmer::KeepPicturesAndSounds() {
  KeepPictureSets(kPictureRoot, kPictureFolders);
  for (const char *name : kSoundNames) SoundHandle().LoadSound(name);
}

void Farmer::LoadPictures() { LoadPictureSets(kPictureRoot, kPictureFolders); }

void Farmer::LoadSounds() {
  // A missing sound leaves that action silent.
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i].LoadSound(kSoundNames[i]);
}

void Farmer::PlaySound(const Farm &farm, SoundIndex sound) {
  if (farm.soundEffects) sounds[sound].Play(false);
}

// The order decides when several hold: milk in the bucket wins over a cow he is heading for, and
// that over food or straw. With foodCarried 5 and cowToMilk 2 he shows the empty bucket.
int32_t Farmer::LoadPicture() const {
  if (milkCarried > 0.0f) return kFullBucket;
  if (cowToMilk != -1) return kEmptyBucket;
  if (foodCarried > 0.0f || strawCarried > 0.0f) return kCarrying;
  return kWalk;
}

void Farmer::ShowSavedPicture() {
  if (phase == kMilkingCow) {
    SetPicture(kMilking, directionIndex);
  } else if (phase == kCleaning) {
    SetPicture(kBroom, directionIndex);
  } else {
    SetPicture(LoadPicture(), directionIndex);
  }
}

Zone Farmer::ZoneHere() const { return world.ZoneAt(Cell()); }

void Farmer::Update(Farm &farm) {
  switch (phase) {
    case kIdle: IdleStep(farm); break;
    case kStrolling:
      // Stop makes the phase idle, yet WalkStep still runs in this same step; the idle step gets
      // its turn at the next Update.
      if (assignedJob == kNoJob) Stop();
      WalkStep(farm);
      break;
    case kWalking: WalkStep(farm); break;
    case kLoadingFood: LoadFoodStep(farm); break;
    case kMilkingCow: MilkStep(farm); break;
    case kLoadingStraw: LoadStrawStep(farm); break;
    case kCleaning: CleanStep(farm); break;
    default: break;
  }
  // The phase step may have moved him, so his cell and last free point are brought up to date
  // before he is drawn.
  UpdateCell();
  if (picture) {
    // A frame number that falls, say from 7 to 0, means the animation has started over, which
    // marks one sweep.
    const int32_t frameBefore = picture->currentFrame;
    // The player's own farmer waits for orders without moving a limb.
    picture->Step(static_cast<int32_t>(calendar.speed), phase == kIdle && job == kNoJob, false, true);
    // Every sweep of the broom is heard.
    if (phase == kCleaning && picture->currentFrame < frameBefore) PlaySound(farm, kSweeps);
  }
  PlaceOnScreen();
  // Inside the hay barn or the straw stack he is out of sight.
  if (phase == kLoadingFood || phase == kLoadingStraw) sprite.visible = 0;
}

// Loads and cow indices stay as they are: a caller that wants the cows let go or the loads
// returned must do that itself.
void Farmer::Stop() {
  targetX = x;
  targetY = y;
  phase = kIdle;
  job = assignedJob;
}

// Job 2 counts in jobCounts[0] and job 8 in jobCounts[6]. Without an assigned job no counter
// changes, so a second call does no harm. The current job stays until Stop or TakeUpAssignedJob
// copies the assigned one.
void Farmer::Unassign(FarmAccounts &accounts) {
  if (assignedJob == kFree) {
    accounts.freeFarmers -= 1;
  } else if (assignedJob >= kHandMilking && assignedJob <= kPasturing) {
    accounts.jobCounts[assignedJob - kHandMilking] -= 1;
  }
  assignedJob = kNoJob;
}

void Farmer::ReturnLoad() {
  // What does not fit the store is lost; without the store he keeps it.
  if (Building *barn = AsBuilding(world.items.hayBarn)) {
    // With room for 100, 90 in store and 20 carried, the barn ends at 100 and 10 are lost.
    barn->food = std::min(barn->foodCapacity, barn->food + foodCarried);
    foodCarried = 0.0f;
  }
  if (Building *stack = AsBuilding(world.items.strawStack)) {
    stack->straw = std::min(stack->strawCapacity, stack->straw + strawCarried);
    strawCarried = 0.0f;
  }
}

// CowAt gives null for -1, so this may be called when he leads no cow; he still becomes idle.
void Farmer::ReleaseLedCow(Farm &farm) {
  // A dead cow is only let go: it walks nowhere.
  if (Cow *cow = farm.CowAt(cowLed); cow && !cow->IsDead()) {
    if (world.ZoneAt(cow->Cell()) == ZoneHere()) {
      cow->DecideActivity(farm);
    } else {
      // It walks on to where he let it go.
      cow->leader = -1;
      cow->activity = Cow::kToPutDownPlace;
      // The goal is the point where he stands now; the cow does not follow him if he walks on.
      cow->MoveTo(x, y);
    }
  }
  cowLed = -1;
  phase = kIdle;
}

// cowMilked is cleared first, so the farmer no longer claims the cow while it decides. Unlike
// ReleaseLedCow, this leaves the phase alone, so the caller has to change it.
void Farmer::ReleaseMilkedCow(Farm &farm) {
  Cow *cow = farm.CowAt(cowMilked);
  cowMilked = -1;
  if (cow) cow->DecideActivity(farm);
}
