#include "game/farm/Placement.h"

#include <cstdlib>
#include <vector>

#include "game/farm/BuildingPurchase.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/World.h"

namespace {

using T = BuildingType;

// Indexed by placeCommand - 3.
constexpr BuildingType kCommandKinds[] = {
    T::DrinkingTrough, T::FodderTrough, T::FeedTrough,     T::Bed,      T::MilkingMachine,
    T::Freezer,        T::HayBarn,      T::MilkSilo,       T::FodderSilo, T::TrainingCentre,
    T::FertilizerDepot, T::StrawStack,  T::MedicineCupboard,
};

bool CreatureOnFootprint(const Building& ghost, CellPos anchor, const CreatureAt& creatureAt) {
  if (!creatureAt) return false;
  for (int32_t i = 0; i < ghost.footprintWidth; ++i) {
    for (int32_t j = 0; j < ghost.footprintHeight; ++j) {
      if (creatureAt({anchor.x + i, anchor.y - j})) return true;
    }
  }
  return false;
}

bool FodderSiloNextTo(CellPos cell) {
  for (const WorldItem* silo : world.items.fodderSilos) {
    if (std::abs(int64_t{silo->x} - cell.x) <= 1 && std::abs(int64_t{silo->y} - cell.y) <= 1) return true;
  }
  return false;
}

// The cells around a footprint, in order round it (each next to the one
// before), and whether each lies beside the footprint rather than at a
// corner of the ring.
struct RingCell {
  CellPos cell;
  bool beside;
};
std::vector<RingCell> RingAround(CellPos anchor, int32_t w, int32_t h) {
  const int32_t left = anchor.x - 1, right = anchor.x + w, top = anchor.y - h, bottom = anchor.y + 1;
  std::vector<RingCell> ring;
  const auto add = [&](int32_t x, int32_t y) {
    const bool corner = (x == left || x == right) && (y == top || y == bottom);
    ring.push_back({{x, y}, !corner});
  };
  for (int32_t x = left; x < right; ++x) add(x, top);
  for (int32_t y = top; y < bottom; ++y) add(right, y);
  for (int32_t x = right; x > left; --x) add(x, bottom);
  for (int32_t y = bottom; y > top; --y) add(left, y);
  return ring;
}

// Whether blocking the footprint could cut a way in two: the free cells
// round it form more than one run that touches its sides. A doorway, the
// gate, the cell just inside either and a one-cell corridor are such places;
// an item there would shut the animals and the farmers in or out.
bool CutsAWay(CellPos anchor, int32_t w, int32_t h) {
  const std::vector<RingCell> ring = RingAround(anchor, w, h);
  const auto freeAt = [&](size_t i) { return !world.CellAt(ring[i].cell).blocked; };
  // Start the walk round the ring just after a blocked cell, so that no run
  // is split at the start; a ring without one is open ground.
  size_t start = ring.size();
  for (size_t i = 0; i < ring.size(); ++i) {
    if (!freeAt(i)) start = i;
  }
  if (start == ring.size()) return false;
  int32_t runs = 0;
  bool inRun = false, runTouchesSide = false;
  for (size_t k = 1; k <= ring.size(); ++k) {
    const size_t i = (start + k) % ring.size();
    if (freeAt(i)) {
      inRun = true;
      runTouchesSide = runTouchesSide || ring[i].beside;
    } else if (inRun) {
      runs += runTouchesSide ? 1 : 0;
      inRun = runTouchesSide = false;
    }
  }
  return runs > 1;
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
    default: return world.CanPlace(anchor, ghost.footprintWidth, ghost.footprintHeight);
  }
}

}  // namespace

std::optional<BuildingType> PlacedKind(int32_t placeCommand) {
  if (placeCommand < PlaceCommand::kFirstBuilding || placeCommand > PlaceCommand::kLastBuilding) return std::nullopt;
  return kCommandKinds[placeCommand - PlaceCommand::kFirstBuilding];
}

bool BuildingPlaceAllowed(int32_t placeCommand, const Building& ghost, CellPos anchor,
                          const CreatureAt& creatureAt) {
  const std::optional<BuildingType> kind = PlacedKind(placeCommand);
  return kind && CanAddBuilding(*kind) && world.IsFreeGround(anchor) && GroundAllows(*kind, ghost, anchor) &&
         !CutsAWay(anchor, ghost.footprintWidth, ghost.footprintHeight) && !CreatureOnFootprint(ghost, anchor, creatureAt);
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
  ghost.MoveTo(cell);
  const bool allowed = BuildingPlaceAllowed(placeCommand, ghost, cell, creatureAt);
  ghost.ShowPlacementPicture(allowed);
  ghost.Update();
  return allowed;
}

Building* PlaceBuilding(const Building& ghost, int32_t placeCommand, FarmAccounts& accounts,
                        const CreatureAt& creatureAt) {
  const std::optional<BuildingType> kind = PlacedKind(placeCommand);
  if (!kind || !ghost.ShowsAllowedPicture() || !BuildingPlaceAllowed(placeCommand, ghost, ghost.Anchor(), creatureAt)) {
    return nullptr;
  }
  return BuyBuilding(*kind, ghost.Anchor(), accounts);
}
