// The pointer's part of a step: what a click, a drag, a right click or the
// pointer resting over the map does, and what the player has selected.

#include <algorithm>
#include <optional>
#include <string_view>

#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Placement.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/ui/ControlPanel.h"
#include "platform/Backend.h"

namespace {

// What the pointer can find, and the order it looks in: farmers, then cows,
// each from the last added, then the selectable items from the last placed,
// then the milk vehicle.
enum PointableKinds : unsigned { kFarmers = 1, kCows = 2, kBuildings = 4, kVehicle = 8, kEverything = 15 };

// A farmer, cow or the vehicle, or a placed item: its sprite carries the
// marks, its name goes into the hover text.
struct Pointable {
  Drawable* sprite;
  std::u16string_view name;
  const Building* building = nullptr;  // null for creatures
  bool vehicle = false;

  static Pointable Of(Creature& creature, bool vehicle = false) {
    return Pointable{&creature.sprite, creature.displayName.data(), nullptr, vehicle};
  }
  static Pointable Of(Building& building) { return Pointable{&building.sprite, building.DisplayName(), &building}; }

  // Only what is drawn can be pointed at: a farmer inside a store is not.
  bool Under(int32_t x, int32_t y) const {
    if (!sprite->visible) return false;
    return building ? building->HitTest(x, y) : sprite->IsHitAt(x, y);
  }
  // The whole picture lies inside the box (both corners included).
  bool InBox(const Rect& box) const {
    const Rect& r = sprite->screenRect;
    return sprite->visible && r.left >= box.left && r.top >= box.top && r.right - 1 <= box.right &&
           r.bottom - 1 <= box.bottom;
  }
};

// The first thing of the kinds, in the pointer's order, that passes test.
template <class Test>
std::optional<Pointable> FindPointable(const Game& game, unsigned kinds, Test&& test) {
  if (kinds & kFarmers) {
    for (uint32_t i = game.farmerCount; i-- > 0;) {
      if (Farmer* farmer = game.farmers[i]; farmer && test(Pointable::Of(*farmer))) return Pointable::Of(*farmer);
    }
  }
  if (kinds & kCows) {
    for (uint32_t i = game.cowCount; i-- > 0;) {
      if (Cow* cow = game.herd[i]; cow && test(Pointable::Of(*cow))) return Pointable::Of(*cow);
    }
  }
  if (kinds & kBuildings) {
    for (int32_t i = world.ItemCount(); i-- > 0;) {
      Building* building = AsBuilding(world.Item(i));
      if (building->selectable && test(Pointable::Of(*building))) return Pointable::Of(*building);
    }
  }
  if ((kinds & kVehicle) && game.vehicle) {
    const Pointable vehicle = Pointable::Of(*game.vehicle, true);
    if (test(vehicle)) return vehicle;
  }
  return std::nullopt;
}

// Every farmer's, cow's and item's sprite and the vehicle's.
template <class Visit>
void ForEachSprite(const Game& game, Visit&& visit) {
  for (const OwnedEntity<Farmer>& farmer : game.farmers.Used(game.farmerCount)) visit(farmer->sprite);
  for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) visit(cow->sprite);
  for (int32_t i = 0; i < world.ItemCount(); ++i) visit(AsBuilding(world.Item(i))->sprite);
  if (game.vehicle) visit(game.vehicle->sprite);
}

void ClearHoverMarks(const Game& game) {
  ForEachSprite(game, [](Drawable& sprite) { sprite.highlighted = 0; });
}

// The pointer shows the thing under it and its name.
void MarkHovered(Game& game, const Pointable& thing) {
  thing.sprite->highlighted = 1;
  game.hoverText = thing.name;
}

// The hovered things of a kind, in list order.
template <class Entity, uint32_t Capacity>
void SelectHoveredOf(const EntityTable<Entity, Capacity>& table, uint32_t count) {
  for (const OwnedEntity<Entity>& entity : table.Used(count)) {
    if (entity->sprite.highlighted) entity->Select();
  }
}

}  // namespace

Cow* Game::SelectedCow() const {
  for (const OwnedEntity<Cow>& cow : herd.Used(cowCount)) {
    if (cow->sprite.selected) return cow.get();
  }
  return nullptr;
}

Farmer* Game::SelectedFarmer() const {
  for (const OwnedEntity<Farmer>& farmer : farmers.Used(farmerCount)) {
    if (farmer->sprite.selected) return farmer.get();
  }
  return nullptr;
}

Building* Game::SelectedBuilding() const {
  for (int32_t i = 0; i < world.ItemCount(); ++i) {
    if (Building* building = AsBuilding(world.Item(i)); building->sprite.selected) return building;
  }
  return nullptr;
}

bool Game::InterfaceHasPointer() const { return controlPanel.pointerCaptured; }

bool Game::VehicleSelected() const { return vehicle && vehicle->sprite.selected; }

void Game::ClearSelection() {
  ForEachSprite(*this, [](Drawable& sprite) { sprite.selected = 0; });
  DeleteGhost();
  creditsRunning = 0;
}

void Game::ServePointer() {
  const MouseState& mouse = shell.mouse;
  if (mouse.leftReleased) {
    ServeClick();
  } else if (InterfaceHasPointer()) {
    // The buttons and panels serve the pointer over them.
  } else if (mouse.leftDown && MapView::IsInView(mouse.pressX, mouse.pressY)) {
    ServeDrag();
  } else if (mouse.rightDown) {
    ServeRightClick();
  } else if (MapView::IsInView(mouse.x, mouse.y)) {
    ServeHover();
  } else {
    HideGhost();
  }
}

void Game::ServeClick() {
  const MouseState& mouse = shell.mouse;
  if (!MapView::IsInView(mouse.pressX, mouse.pressY)) {
    ClearHoverMarks(*this);
    return;
  }
  platform::CurrentBackend().FreePointer();
  if (placeCommand == PlaceCommand::kNone) {
    SelectHovered();
  } else if (placeCommand == PlaceCommand::kWalk || placeCommand == PlaceCommand::kFetchCow) {
    OrderSelectedFarmer();
  } else {
    PlaceOnClick(MapPointUnder(mouse.releaseX, mouse.releaseY));
  }
  placeCommand = PlaceCommand::kNone;
  ClearHoverMarks(*this);
}

void Game::SelectHovered() {
  ForEachSprite(*this, [](Drawable& sprite) { sprite.selected = 0; });
  SelectHoveredOf(farmers, farmerCount);
  SelectHoveredOf(herd, cowCount);
  for (int32_t i = 0; i < world.ItemCount(); ++i) {
    if (Building* building = AsBuilding(world.Item(i)); building->sprite.highlighted) building->Select();
  }
  if (vehicle && vehicle->sprite.highlighted) vehicle->sprite.selected = 1;
  // The selection's panel takes the side panel: the credits rolling there
  // stop, and the open menu's commands with their sheet close, their
  // sub-menu staying offered.
  if (SelectedFarmer() || SelectedCow() || SelectedBuilding() || VehicleSelected()) {
    creditsRunning = 0;
    controlPanel.CloseItems();
  }
}

void Game::OrderSelectedFarmer() {
  const Farmer* farmer = SelectedFarmer();
  if (!farmer) return;
  const MouseState& mouse = shell.mouse;
  if (placeCommand == PlaceCommand::kWalk) {
    IssueAction(WalkAction(*farmer, mouse.pressX, mouse.pressY));
    return;
  }
  for (const OwnedEntity<Cow>& cow : herd.Used(cowCount)) {
    if (Pointable::Of(*cow).Under(mouse.releaseX, mouse.releaseY)) {
      IssueAction(GameAction{ActionKind::kFetchCow, farmer->listIndex, cow->listIndex});
      return;
    }
  }
  // A click beside the cow, which moves, is the likeliest slip.
  farmEvents.RecordRefusal(OrderRefusal::kNoCowThere);
}

GameAction Game::WalkAction(const Farmer& farmer, int32_t screenX, int32_t screenY) {
  // What the click shows is picked where it is drawn; the walk itself needs
  // no screen.
  const Farmer::WalkTarget target = Farmer::TargetAt(FarmView(), screenX, screenY, MapPointUnder(screenX, screenY));
  return GameAction{ActionKind::kWalk, farmer.listIndex, target.cowToMilk, target.item, target.point.x, target.point.y};
}

void Game::ServeDrag() {
  const MouseState& mouse = shell.mouse;
  platform::CurrentBackend().ConfinePointer(kMapViewArea.left, kMapViewArea.top, kMapViewArea.right - 1,
                                            kMapViewArea.bottom - 1);
  ClearHoverMarks(*this);
  const auto atPress = [&](const Pointable& thing) { return thing.Under(mouse.pressX, mouse.pressY); };
  if (const std::optional<Pointable> thing = FindPointable(*this, kEverything, atPress)) {
    MarkHovered(*this, *thing);
    return;
  }
  const Rect box{std::min(mouse.pressX, mouse.x), std::min(mouse.pressY, mouse.y), std::max(mouse.pressX, mouse.x),
                 std::max(mouse.pressY, mouse.y)};
  const auto boxed = [&](const Pointable& thing) {
    return (thing.vehicle || !thing.sprite->selected) && thing.InBox(box);
  };
  if (const std::optional<Pointable> thing = FindPointable(*this, kEverything, boxed)) {
    thing->sprite->highlighted = 1;
  }
}

void Game::ServeRightClick() {
  MouseState& mouse = shell.mouse;
  mouse.rightDown = 0;
  const Farmer* farmer = SelectedFarmer();
  if (farmer && farmer->job == Farmer::kNoJob && MapView::IsInView(mouse.pressX, mouse.pressY)) {
    IssueAction(WalkAction(*farmer, mouse.pressX, mouse.pressY));
  }
  DeleteGhost();
  controlPanel.CloseItems();
  placeCommand = PlaceCommand::kNone;
}

void Game::ServeHover() {
  ClearHoverMarks(*this);
  // Picking the farmer's destination shows the items he may walk to;
  // picking the cow he fetches shows the cows. Placing shows nothing.
  unsigned kinds = 0;
  if (placeCommand == PlaceCommand::kNone) kinds = kEverything;
  if (placeCommand == PlaceCommand::kWalk) kinds = kBuildings;
  if (placeCommand == PlaceCommand::kFetchCow) kinds = kCows;
  const MouseState& mouse = shell.mouse;
  const auto under = [&](const Pointable& thing) { return thing.Under(mouse.x, mouse.y); };
  if (const std::optional<Pointable> thing = FindPointable(*this, kinds, under)) MarkHovered(*this, *thing);
}
