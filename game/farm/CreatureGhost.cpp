// The previews of cows and farmers being placed.

#include "game/farm/CreatureGhost.h"

#include <array>
#include <cstdio>

#include "game/farm/Placement.h"

namespace {

// Bought cows are a year old and drawn at a yearling's size; a bull is adult.
constexpr int32_t kYearlingScale = 92;
// By cow command 16 .. 19.
constexpr std::array<const char*, 4> kCowFolders = {"Bruna", "Jersey", "Frisona", "Toro"};

}  // namespace

std::unique_ptr<CreatureGhost> CreatureGhost::ForCommand(int32_t placeCommand) {
  const bool cow = placeCommand >= PlaceCommand::kFirstCow && placeCommand <= PlaceCommand::kLastCow;
  if (!cow && placeCommand != PlaceCommand::kFarmer) return nullptr;
  std::unique_ptr<CreatureGhost> ghost(new CreatureGhost(placeCommand));
  if (cow) {
    // Command 18 gives 18 - 16 = 2, the folder Bovini\Frisona\Bruca\3.
    const size_t breed = static_cast<size_t>(placeCommand - PlaceCommand::kFirstCow);
    char folder[48];
    std::snprintf(folder, sizeof folder, "Bovini\\%s\\Bruca\\3", kCowFolders[breed]);
    ghost->picture.LoadAnimation(folder, "Bruca_", true);
    ghost->sprite.scale = placeCommand == PlaceCommand::kLastCow ? kFullScale : kYearlingScale;
  } else {
    ghost->picture.LoadAnimation("Fattori\\Cammina\\5", "Cammina_", true);
  }
  // The sprite points at the ghost's own picture, which stays put because the ghost lives on the
  // heap and only its unique_ptr moves.
  ghost->sprite.animation = &ghost->picture;
  return ghost;
}

bool CreatureGhost::AllowedOn(CellPos cell) const {
  return placeCommand == PlaceCommand::kFarmer ? FarmerPlaceAllowed(cell) : CowPlaceAllowed(cell);
}

void CreatureGhost::MoveTo(WorldPoint at) {
  const MapPoint anchor = CreatureAnchor(at);
  sprite.x = anchor.x;
  sprite.y = anchor.y;
  // Kept for Update, which checks the placing rule against this cell; visibility is not touched
  // here.
  cell_ = WorldToCell(at);
}

// Placing comes first because it sets the visible flag; the rule can then only take visibility
// away. In the other order a forbidden cell could show the ghost again.
void CreatureGhost::Update() {
  sprite.PlaceOnScreen();
  if (!AllowedOn(cell_)) Hide();
}
