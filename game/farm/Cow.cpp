// Bovines: made for purchases, the first herd and births; their pictures,
// moo sound and market value, and the farmers' hold on them.

#include "game/farm/Cow.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/CowName.h"
#include "game/farm/World.h"

namespace {

constexpr std::array<const char *, Cow::kBreeds> kBreedNames = {"Toro", "Bruna", "Jersey", "Frisona"};
// Calves and the young moo alike whatever their breed; adults by breed.
constexpr const char *kCalfMoo = "Muggito_Vitellino";
constexpr const char *kYoungMoo = "Muggito_Vitello";

std::string PictureRoot(const char *breedName) { return std::string("Bovini\\") + breedName; }

std::string AdultMoo(const char *breedName) { return std::string("Muggito_") + breedName; }

// By picture set index: walk, graze (eat, drink), moo, sleep (lying,
// collapsed, dead).
constexpr std::array<Creature::PictureFolder, 4> kPictureFolders = {
    {{"Cammina", "Cammina_"}, {"Bruca", "Bruca_"}, {"Muggisce", "Muggisce_"}, {"Dorme", "Dorme_"}}};

// Bovines are drawn standing on the ground like farmers, not flat like flowers.
constexpr uint8_t kStanding = 0;
// A new-born calf is drawn at 56/128 and grows 3/128 a month until adult.
constexpr int32_t kNewbornScale = 56;
constexpr int32_t kScalePerMonth = 3;
constexpr int32_t kFirstTimer = 60;
constexpr float kFullHealth = 100.0f;
constexpr float kFullMood = 100.0f;
// Enough water to digest four units of milk's food from the start.
constexpr float kFirstWaterMilkUnits = 4.0f;
// A living cow always sells for something.
constexpr float kLeastValue = 0.1f;

bool KnownBreed(int32_t breed) { return breed >= 0 && breed < Cow::kBreeds; }

int32_t StatusAtBirthOrPurchase(bool isMale, uint32_t age, int32_t pregnancyStage) {
  if (age < Cow::kCalfAge) return isMale ? Cow::kBullCalf : Cow::kFemaleCalf;
  if (age < Cow::kAdultAge) return isMale ? Cow::kYoungBull : Cow::kHeifer;
  return isMale ? Cow::kBull : Cow::kFirstPregnantMonth + pregnancyStage;
}

}  // namespace

float MilkValueOf(int32_t breed) {
  switch (breed) {
    case 1: return gameParams.VALORE_LATTE_BRUNE;
    case 2: return gameParams.VALORE_LATTE_JERSEY;
    case 3: return gameParams.VALORE_LATTE_FRISONE;
    default: return 0.0f;
  }
}

Cow::Cow(float startX, float startY) : Creature(startX, startY) {
  sprite.ground = kStanding;
  selectable = 1;
}

std::unique_ptr<Cow> Cow::Create(int32_t listIndex, int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale,
                                 int32_t mother, float x, float y, Farm &farm) {
  if (!KnownBreed(breed)) return nullptr;
  std::unique_ptr<Cow> cow(new Cow(x, y));
  cow->listIndex = listIndex;
  cow->moodRising = 1;
  cow->speed = kWanderSpeed;
  cow->timer = kFirstTimer;
  cow->SetDirection(static_cast<uint8_t>(RandomRange(0, 255)));
  cow->velX = RandomFloat(-kWanderSpeed, kWanderSpeed);
  cow->velY = RandomFloat(-kWanderSpeed, kWanderSpeed);

  const std::u16string name = DrawCowName(isMale, farm);
  std::copy_n(name.begin(), std::min(name.size(), kDisplayNameSize - 1), cow->displayName.begin());

  cow->age = age;
  cow->lifespan = RandomRange(60, 72);
  cow->isMale = isMale ? 1 : 0;
  cow->breed = breed;
  cow->status = StatusAtBirthOrPurchase(isMale, age, pregnancyStage);
  if (!isMale && cow->IsAdult()) cow->calfIsMale = static_cast<uint8_t>(RandomRange(0, 1));

  cow->mother = mother;
  cow->health = kFullHealth;
  cow->mood = kFullMood;
  cow->water = gameParams.UNITA_ACQUA_PER_UNITA_LATTE * kFirstWaterMilkUnits;
  cow->milkValue = MilkValueOf(breed);
  cow->ScaleFromAge();
  cow->LoadPictures();
  cow->UpdateValue();
  cow->DecideActivity(farm);
  return cow;
}

void Cow::ScaleFromAge() {
  sprite.scale = IsAdult() ? kFullScale : static_cast<int32_t>(age) * kScalePerMonth + kNewbornScale;
}

const char *Cow::BreedName() const { return kBreedNames[static_cast<size_t>(KnownBreed(breed) ? breed : 0)]; }

void Cow::KeepEveryBreed() {
  for (const char *breedName : kBreedNames) {
    KeepPictureSets(PictureRoot(breedName).c_str(), kPictureFolders);
    SoundHandle().LoadSound(AdultMoo(breedName).c_str());
  }
  SoundHandle().LoadSound(kCalfMoo);
  SoundHandle().LoadSound(kYoungMoo);
}

void Cow::LoadPictures() {
  LoadPictureSets(PictureRoot(BreedName()).c_str(), kPictureFolders);
  LoadMooSound();
}

void Cow::LoadMooSound() {
  // A cow without its sound stays silent.
  if (age < kCalfAge) {
    mooSound.LoadSound(kCalfMoo);
  } else if (!IsAdult()) {
    mooSound.LoadSound(kYoungMoo);
  } else {
    mooSound.LoadSound(AdultMoo(BreedName()).c_str());
  }
}

void Cow::ShowActivityPicture() {
  switch (activity) {
    case kLying:
    case kCollapsed:
    case kDead: SetPicture(kSleep, directionIndex); break;
    case kEating:
    case kDrinking:
    case kSuckling: SetPicture(kGraze, directionIndex); break;
    case kMooing: SetPicture(kMoo, directionIndex); break;
    default: SetPicture(kWalk, directionIndex); break;
  }
}

bool Cow::CanBeMilked() const {
  if (isMale || leader != -1 || IsDead()) return false;
  return activity != kLying && activity != kHandMilked && activity != kMachineMilked && activity != kDead;
}

void Cow::ReleaseTarget() {
  // A cow claims its item only on arrival: while it still walks there, a
  // claim on the item is another cow's and stays.
  const bool walking =
      activity == kToTrough || activity == kToDrinkingTrough || activity == kToBed || activity == kToMilkingMachine;
  if (WorldItem *item = world.Item(targetItem); item && !walking) item->inUse = 0;
  targetItem = -1;
}

void Cow::LedBy(int32_t farmer) {
  if (IsDead()) return;
  ReleaseTarget();
  activity = kLed;
  leader = farmer;
}

void Cow::UpdateValue() {
  if (IsDead() || !KnownBreed(breed)) {
    value = 0.0f;
    return;
  }
  const auto b = static_cast<size_t>(breed);
  const float grown =
      gameParams.baseValue[b] + gameParams.monthlyGrowth[b] * static_cast<float>(std::min<uint32_t>(age, kAdultAge));
  const float v = IsAdult() ? grown - gameParams.monthlyDecline[b] * static_cast<float>(age - kAdultAge) : grown;
  value = std::max(kLeastValue, health * mood * 0.0001f * v);
}
