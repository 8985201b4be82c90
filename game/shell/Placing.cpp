// Placing what the player has bought: the preview that follows the pointer
// over the map and shows whether it may stand there, and the click that
// drops it there and pays for it.

#include <optional>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/CreatureGhost.h"
#include "game/farm/Farmer.h"
#include "game/farm/Herd.h"
#include "game/farm/Placement.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/ui/ControlPanel.h"

WorldPoint MapPointUnder(int32_t screenX, int32_t screenY) {
  return ScreenToWorld(screenX, screenY, mapView.viewX, mapView.viewY);
}

void Game::StartPlacing(int32_t command) {
  DeleteGhost();
  if (const std::optional<BuildingType> kind = PlacedKind(command)) {
    buildingGhost = ::StartPlacing(*kind);
  } else {
    creatureGhost = CreatureGhost::ForCommand(command);
  }
  const bool order = command == PlaceCommand::kWalk || command == PlaceCommand::kFetchCow;
  placeCommand = order || buildingGhost || creatureGhost ? command : PlaceCommand::kNone;
}

void Game::DeleteGhost() {
  creatureGhost.reset();
  buildingGhost.reset();
}

void Game::FollowPointerWithGhost() {
  const MouseState& mouse = shell.mouse;
  if (!MapView::IsInView(mouse.x, mouse.y)) return;
  const WorldPoint at = MapPointUnder(mouse.x, mouse.y);
  if (creatureGhost) creatureGhost->MoveTo(at);
  if (buildingGhost) buildingGhost->MoveTo(WorldToCell(at));
}

void Game::UpdateGhosts() {
  const MouseState& mouse = shell.mouse;
  if (!MapView::IsInView(mouse.x, mouse.y)) return;
  if (buildingGhost) {
    const CreatureAt creatureAt = [this](CellPos cell) { return CreatureStandsOn(cell); };
    const CellPos cell = buildingGhost->Anchor();
    // Nothing on the ghost tells a cut way from wrong ground: a notice says
    // why, for as long as the ghost stands there.
    if (!UpdateBuildingGhost(*buildingGhost, placeCommand, cell, creatureAt) &&
        BuildingPlaceVerdict(placeCommand, *buildingGhost, cell, creatureAt) == PlaceVerdict::CutsAWay) {
      notices.Post(TextTable::Get("PLACE_CUTS_A_WAY="));
    }
  }
  if (creatureGhost) creatureGhost->Update();
}

void Game::HideGhost() {
  if (creatureGhost) creatureGhost->Hide();
  if (buildingGhost) buildingGhost->sprite.visible = 0;
}

void Game::PlaceOnClick(WorldPoint at) {
  // Only what the preview shows allowed is asked for; the action checks its
  // rule again when it is applied, and the rest is dropped unpaid.
  if (buildingGhost && buildingGhost->ShowsAllowedPicture()) {
    const CellPos cell = buildingGhost->Anchor();
    IssueAction(GameAction{ActionKind::kPlaceBuilding, placeCommand, cell.x, cell.y});
  }
  const bool cow = placeCommand >= PlaceCommand::kFirstCow && placeCommand <= PlaceCommand::kLastCow;
  const bool allowed = creatureGhost && creatureGhost->AllowedOn(WorldToCell(at));
  if (allowed && placeCommand == PlaceCommand::kFarmer) {
    IssueAction(GameAction{ActionKind::kHireFarmer, 0, 0, 0, at.x, at.y});
  }
  if (allowed && cow) {
    // Commands 16 .. 19 buy a Bruna, a Jersey, a Frisona, then a bull.
    const int32_t breed = placeCommand == PlaceCommand::kLastCow ? 0 : placeCommand - PlaceCommand::kFirstCow + 1;
    IssueAction(GameAction{ActionKind::kBuyCow, breed, 0, 0, at.x, at.y});
  }
  // The purchase's button lets go.
  controlPanel.CloseItems();
  DeleteGhost();
}
