#pragma once

// Where the player may put what he has bought: the preview ("ghost") that
// follows the pointer while a building, piece of equipment, cow or farmer is
// being placed, and the rules that decide whether the cell under it will do.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "game/farm/Building.h"

struct FarmAccounts;

// placeCommand values: 1 and 2 the selected farmer's destination and the
// cow he fetches, 3 .. 15 buildings and equipment, 16 .. 19 a Bruna, Jersey,
// Frisona or a bull, 20 a farmer.
namespace PlaceCommand {
constexpr int32_t kNone = 0;
constexpr int32_t kWalk = 1;
constexpr int32_t kFetchCow = 2;
constexpr int32_t kFirstBuilding = 3;
constexpr int32_t kLastBuilding = 15;
constexpr int32_t kFirstCow = 16;
constexpr int32_t kLastCow = 19;
constexpr int32_t kFarmer = 20;
}  // namespace PlaceCommand

// Whether a cow or a farmer stands on the cell (its current cell).
using CreatureAt = std::function<bool(CellPos)>;

// The kind a building command buys; none for the other commands.
std::optional<BuildingType> PlacedKind(int32_t placeCommand);

// Whether the ghost of a building command may stand with its anchor on the
// cell: allowed, refused by its kind's ground, a creature or the farm's
// room for one more of the kind, or refused only because it would cut a way
// in two (which the player is told, as nothing on the ghost shows it).
enum class PlaceVerdict { Allowed, Refused, CutsAWay };
PlaceVerdict BuildingPlaceVerdict(int32_t placeCommand, const Building& ghost, CellPos anchor,
                                  const CreatureAt& creatureAt);
// The verdict is Allowed.
bool BuildingPlaceAllowed(int32_t placeCommand, const Building& ghost, CellPos anchor, const CreatureAt& creatureAt);
// Whether a bought cow may be dropped on the cell: walkable, neither the
// milking parlour nor the building ground.
bool CowPlaceAllowed(CellPos cell);
// Whether a hired farmer may be dropped on the cell: walkable.
bool FarmerPlaceAllowed(CellPos cell);

// The ghost of a building being bought: the picture folder name, the texts
// the information panel shows and, as its resale value, the price.
std::unique_ptr<Building> StartPlacing(BuildingType type, std::string_view name, std::u16string_view displayText,
                                       std::span<const std::u16string_view> descriptions, float price);

// The ghost of the kind as the store's and yard's buttons start it: the
// kind's picture folder, texts and price.
std::unique_ptr<Building> StartPlacing(BuildingType type);

// One tick of a building ghost over the cell: it stands there and shows the
// allowed or the not-allowed picture. Returns whether it is allowed.
bool UpdateBuildingGhost(Building& ghost, int32_t placeCommand, CellPos cell, const CreatureAt& creatureAt);

// The click that places the ghost: where it shows its allowed picture and
// the rule still holds, the item is bought at the ghost's cell. Null when
// nothing was built (and nothing paid).
Building* PlaceBuilding(const Building& ghost, int32_t placeCommand, FarmAccounts& accounts,
                        const CreatureAt& creatureAt);
