/*
 * Decides whether a building ghost, cow or farmer may stand on a cell, and carries a building from
 * preview to purchase. A place command is first turned into a building kind, whose ground rule,
 * creatures and ways are then tested against the shared world. StartPlacing makes the ghost,
 * UpdateBuildingGhost moves it and records the verdict in its picture, and PlaceBuilding buys only
 * after that picture and a fresh test agree.
 */
#include "game/farm/Placement.h"

#include <cstdlib>

#include "game/farm/BuildingPurchase.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/WayCut.h"
#include "game/farm/World.h"

namespace {

using T = BuildingType;

// Indexed by placeCommand - 3.
constexpr BuildingType kCommandKinds[] = {
    T::DrinkingTrough,  T::FodderTrough, T::FeedTrough,       T::Bed,        T::MilkingMachine,
    T::Freezer,         T::HayBarn,      T::MilkSilo,         T::FodderSilo, T::TrainingCentre,
    T::FertilizerDepot, T::StrawStack,   T::MedicineCupboard,
};

// The footprint grows from the anchor toward higher x and lower y: a 2 by 2 ghost at (10, 10)
// covers x 10 to 11 and y 9 to 10. An empty callback counts as no creatures.
bool CreatureOnFootprint(const Building& ghost, CellPos anchor, const CreatureAt& creatureAt) {
  if (!creatureAt) return false;
  for (int32_t i = 0; i < ghost.footprintWidth; ++i) {
    for (int32_t j = 0; j < ghost.footprintHeight; ++j) {
      if (creatureAt({anchor.x + i, anchor.y - j})) return true;
    }
  }
  return false;
}

// Diagonal neighbours count too, as each axis may differ by one. The subtraction is done in 64
// bits so that extreme coordinates cannot overflow.
bool FodderSiloNextTo(CellPos cell) {
  for (const WorldItem* silo : world.items.fodderSilos) {
    if (std::abs(int64_t{silo->x} - cell.x) <= 1 && std::abs(int64_t{silo->y} - cell.y) <= 1) return true;
  }
  return false;
}

// The ground rule of each kind at the anchor, creatures aside.
bool GroundAllows(BuildingType kind, const Building& ghost, CellPos anchor) {
  const Zone zone = world.ZoneAt(anchor);
  switch (kind) {
    case T::DrinkingTrough: return zone != Zone::Parlour && zone != Zone::BuildingGround;
    case T::FodderTrough: return zone == Zone::Stall;
    case T::FeedTrough: return zone == Zone::Nursery && FodderSiloNextTo(anchor);
    case T::Bed: return zone == Zone::Stall || zone == Zone::Nursery;
    case T::MilkingMachine:
    case T::Freezer: return zone == Zone::Parlour;
    case T::FodderSilo:
    case T::MedicineCupboard: return zone == Zone::Nursery;
    // Kinds without a zone of their own need their whole footprint to fit; the cases above look
    // only at the anchor's zone.
    default: return world.CanPlace(anchor, ghost.footprintWidth, ghost.footprintHeight);
  }
}

}  // namespace

std::optional<BuildingType> PlacedKind(int32_t placeCommand) {
  if (placeCommand < PlaceCommand::kFirstBuilding || placeCommand > PlaceCommand::kLastBuilding) return std::nullopt;
  // Commands 3 to 15 map to entries 0 to 12, so command 5 gives entry 2, the feed trough. The
  // table's order must follow the command numbers.
  return kCommandKinds[placeCommand - PlaceCommand::kFirstBuilding];
}

PlaceVerdict BuildingPlaceVerdict(int32_t placeCommand, const Building& ghost, CellPos anchor,
                                  const CreatureAt& creatureAt) {
  const std::optional<BuildingType> kind = PlacedKind(placeCommand);
  // The kind is tested first because the later conditions dereference it.
  if (!kind || !CanAddBuilding(*kind) || !world.IsFreeGround(anchor) || !GroundAllows(*kind, ghost, anchor) ||
      CreatureOnFootprint(ghost, anchor, creatureAt)) {
    return PlaceVerdict::Refused;
  }
  // Reached only once every other rule has passed, so CutsAWay means that the way is the sole
  // obstacle. Kinds that can be walked through skip the test.
  const bool cuts =
      !IsWalkThrough(*kind) && FootprintCutsAWay(world, anchor, ghost.footprintWidth, ghost.footprintHeight);
  return cuts ? PlaceVerdict::CutsAWay : PlaceVerdict::Allowed;
}

bool BuildingPlaceAllowed(int32_t placeCommand, const Building& ghost, CellPos anchor, const CreatureAt& creatureAt) {
  return BuildingPlaceVerdict(placeCommand, ghost, anchor, creatureAt) == PlaceVerdict::Allowed;
}

bool CowPlaceAllowed(CellPos cell) {
  const Zone zone = world.ZoneAt(cell);
  return world.IsWalkable(cell) && zone != Zone::Parlour && zone != Zone::BuildingGround;
}

bool FarmerPlaceAllowed(CellPos cell) { return world.IsWalkable(cell); }

std::unique_ptr<Building> StartPlacing(BuildingType type, std::string_view name, std::u16string_view displayText,
                                       std::span<const std::u16string_view> descriptions, float price) {
  auto ghost = std::make_unique<Building>(type, CellPos{});
  ghost->ghost = true;
  ghost->SetName(name);
  ghost->SetDisplayName(displayText);
  for (size_t i = 0; i < descriptions.size(); ++i) ghost->SetDescription(i, descriptions[i]);
  ghost->resaleValue = price;
  ghost->LoadPicture();
  ghost->LoadNotAllowedPicture();
  // A new ghost starts as not allowed, so it cannot be bought before an update has approved a
  // cell.
  ghost->ShowPlacementPicture(false);
  return ghost;
}

std::unique_ptr<Building> StartPlacing(BuildingType type) {
  const BuildingKind& kind = KindOf(type);
  std::unique_ptr<Building> ghost = StartPlacing(type, kind.name, {}, {}, PriceOf(type));
  ghost->SetTexts(kind.displayKey, kind.descriptionKey);
  return ghost;
}

bool UpdateBuildingGhost(Building& ghost, int32_t placeCommand, CellPos cell, const CreatureAt& creatureAt) {
  // The move makes this cell the anchor that PlaceBuilding later tests and buys at.
  ghost.MoveTo(cell);
  const bool allowed = BuildingPlaceAllowed(placeCommand, ghost, cell, creatureAt);
  ghost.ShowPlacementPicture(allowed);
  ghost.Update();
  return allowed;
}

Building* PlaceBuilding(const Building& ghost, int32_t placeCommand, FarmAccounts& accounts,
                        const CreatureAt& creatureAt) {
  const std::optional<BuildingType> kind = PlacedKind(placeCommand);
  // The rule is run again because a creature may have stepped onto the footprint since the last
  // update.
  if (!kind || !ghost.ShowsAllowedPicture() || !BuildingPlaceAllowed(placeCommand, ghost, ghost.Anchor(), creatureAt)) {
    return nullptr;
  }
  return BuyBuilding(*kind, ghost.Anchor(), accounts);
}
