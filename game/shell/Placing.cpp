// Placing what the player has bought: the preview that follows the pointer
// over the map, and the click that drops it there and pays for it, or the
// right click that gives it up.

#include "game/data/GameParams.h"
#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/CreatureGhost.h"
#include "game/farm/Placement.h"
#include "game/shell/Game.h"

namespace {

// The world point under a screen point of the map view.
WorldPoint MapPointUnder(int32_t screenX, int32_t screenY) {
  return ScreenToWorld(screenX, screenY, mapView.viewX, mapView.viewY);
}

}  // namespace

void Game::StartPlacing(int32_t command) {
  DeleteGhost();
  creatureGhost = CreatureGhost::ForCommand(command);
  placeCommand = creatureGhost ? command : PlaceCommand::kNone;
}

void Game::DeleteGhost() { creatureGhost.reset(); }

void Game::FollowPointerWithGhost() {
  if (!creatureGhost) return;
  const MouseState& mouse = shell.mouse;
  if (MapView::IsInView(mouse.x, mouse.y)) {
    creatureGhost->Follow(MapPointUnder(mouse.x, mouse.y));
  } else {
    creatureGhost->Hide();
  }
}

void Game::ServePointer() {
  MouseState& mouse = shell.mouse;
  if (mouse.leftReleased) {
    if (MapView::IsInView(mouse.pressX, mouse.pressY)) PlaceOnClick(MapPointUnder(mouse.releaseX, mouse.releaseY));
  } else if (mouse.rightDown) {
    mouse.rightDown = 0;
    DeleteGhost();
    placeCommand = PlaceCommand::kNone;
  }
}

bool Game::BuyCow(int32_t breed, WorldPoint at) {
  const bool bull = breed == 0;
  const uint32_t before = cowCount;
  AddCow(breed, bull ? Cow::kAdultAge : kBoughtCowAge, 0, bull, -1, at.x, at.y);
  if (cowCount == before) return false;
  cash -= gameParams.purchasePrice[breed];
  return true;
}

void Game::PlaceOnClick(WorldPoint at) {
  const bool cow = placeCommand >= PlaceCommand::kFirstCow && placeCommand <= PlaceCommand::kLastCow;
  // Only what lands where its rule allows is bought or hired; the rest is
  // dropped unpaid.
  const bool allowed = creatureGhost && creatureGhost->AllowedOn(WorldToCell(at));
  if (allowed && placeCommand == PlaceCommand::kFarmer) AddFarmer(at.x, at.y);
  if (allowed && cow) {
    // Commands 16 .. 19 buy a Bruna, a Jersey, a Frisona, then a bull.
    BuyCow(placeCommand == PlaceCommand::kLastCow ? 0 : placeCommand - PlaceCommand::kFirstCow + 1, at);
  }
  DeleteGhost();
  placeCommand = PlaceCommand::kNone;
}
