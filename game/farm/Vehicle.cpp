// The milk vehicle: made for a new game, its kind with name, capacity,
// pictures and sounds, and its information panel.

#include "game/farm/Vehicle.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/TextDraw.h"
#include "game/farm/InfoPicture.h"
#include "game/farm/InfoText.h"

namespace {

// Folder and sound names by kind.
constexpr std::array<const char*, Vehicle::kKinds> kKindNames = {"Ape", "Furgone", "Camion"};
constexpr const char* kWalkPrefix = "Cammina_";
// Only the two headings of the road have pictures: toward the farm and back.
constexpr std::array<int32_t, 2> kRoadDirections = {Vehicle::kArrivingDirection >> 5, Vehicle::kLeavingDirection >> 5};
// A vehicle stands on the ground like the bovines and farmers.
constexpr uint8_t kStanding = 0;
constexpr int32_t kCapacityY = 496;
constexpr int32_t kLoadY = 512;

std::string WalkFolder(int32_t kind, int32_t d) {
  return std::string("Vetture\\") + kKindNames[static_cast<size_t>(kind)] + "\\Cammina\\" + std::to_string(d + 1);
}

std::string HornSound(int32_t kind) { return std::string(kKindNames[static_cast<size_t>(kind)]) + "_Clacson"; }

float CapacityOf(int32_t kind) {
  switch (kind) {
    case Vehicle::kApe: return gameParams.CAPACITA_LATTE_APE;
    case Vehicle::kFurgone: return gameParams.CAPACITA_LATTE_FURGONE;
    default: return gameParams.CAPACITA_LATTE_CAMION;
  }
}

}  // namespace

Vehicle::Vehicle(float startX, float startY) : Creature(startX, startY) {
  sprite.ground = kStanding;
  sprite.scale = kFullScale;
  selectable = 0;
}

std::unique_ptr<Vehicle> Vehicle::Create(int32_t listIndex, int32_t kind, float x, float y) {
  if (!IsKnownKind(kind)) return nullptr;
  std::unique_ptr<Vehicle> vehicle(new Vehicle(x, y));
  vehicle->listIndex = listIndex;
  vehicle->kind = kind;
  vehicle->SetDirection(kArrivingDirection);
  vehicle->TakeKind();
  return vehicle;
}

void Vehicle::SetKind(int32_t k) {
  if (k == kind || !IsKnownKind(k)) return;
  kind = k;
  TakeKind();
}

int32_t Vehicle::KindFor(float storedMilk) {
  if (storedMilk > gameParams.CAPACITA_LATTE_FURGONE) return kCamion;
  if (storedMilk > gameParams.CAPACITA_LATTE_APE) return kFurgone;
  return kApe;
}

void Vehicle::TakeKind() {
  const std::u16string name = TextTable::Get("CARS_NAME(%i)=", kind + 1);
  displayName.fill(u'\0');
  std::copy_n(name.begin(), std::min(name.size(), kDisplayNameSize - 1), displayName.begin());
  capacity = CapacityOf(kind);
  LoadPictures();
  LoadSounds();
}

void Vehicle::LoadPictures() {
  // The last kind's pictures go back to the table, unless another animation
  // still shows them.
  for (PictureSet& set : pictureSets) {
    for (Animation& a : set) a.Unload();
  }
  picture = nullptr;
  sprite.animation = nullptr;
  pictureSets.assign(1, PictureSet{});
  for (const int32_t d : kRoadDirections) {
    pictureSets[kWalk][static_cast<size_t>(d)].LoadAnimation(WalkFolder(kind, d).c_str(), kWalkPrefix, true);
  }
  SetPicture(kWalk, directionIndex);
}

void Vehicle::LoadSounds() {
  // Without its sounds the vehicle drives silently.
  engineSound.LoadSound(kKindNames[static_cast<size_t>(kind)]);
  hornSound.LoadSound(HornSound(kind).c_str());
}

void Vehicle::KeepEveryKind() {
  for (int32_t k = 0; k < kKinds; ++k) {
    for (const int32_t d : kRoadDirections) KeepAnimation(WalkFolder(k, d).c_str(), kWalkPrefix, true);
    SoundHandle().LoadSound(kKindNames[static_cast<size_t>(k)]);
    SoundHandle().LoadSound(HornSound(k).c_str());
  }
}

std::vector<InfoLine> Vehicle::InfoLines() const {
  return {
      {kInfoNameY, std::u16string(displayName.data())},
      {kCapacityY, Figure("CAPACITY=", "%.02f", double{capacity})},
      {kLoadY, Figure("MILK=", "%.02f", double{load})},
  };
}

std::vector<InfoLine> Vehicle::DrawInfo() const {
  std::vector<InfoLine> lines = InfoLines();
  for (const InfoLine& line : lines) DrawText(kInfoX, line.y, line.text, kInfoColour);
  DrawInfoPicture(picture);
  return lines;
}
