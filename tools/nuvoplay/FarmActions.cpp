/*
 * Turns a strategy's wishes into GameAction values for ExecuteAction, working out the place or the
 * farmer each one needs. The state comes from the globals game, world and gameParams, which are
 * read afresh on each call, so nothing is remembered here between calls. Purchases first search a
 * zone for a cell that the placement rules accept and report false when there is none. The staff
 * functions build on each other: FreeFarmerReady may call HireDirector, which may buy a training
 * centre, and both hire through HireFarmer.
 */
#include "tools/nuvoplay/FarmActions.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Placement.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"

namespace {

using T = BuildingType;

// The ground each kind is bought for: troughs and beds serve the stall,
// the milking gear the parlour, the stores the yard by the road.
Zone GroundOf(BuildingType type) {
  // FeedTrough, FodderSilo and MedicineCupboard are sent to the nursery; a kind not listed, such
  // as TrainingCentre, goes to the building ground.
  switch (type) {
    case T::DrinkingTrough:
    case T::FodderTrough:
    case T::Bed: return Zone::Stall;
    case T::MilkingMachine:
    case T::Freezer: return Zone::Parlour;
    case T::FeedTrough:
    case T::FodderSilo:
    case T::MedicineCupboard: return Zone::Nursery;
    default: return Zone::BuildingGround;
  }
}

// Inverts PlacedKind by trying each command of the range, both ends included. A kind that no
// command places gives nullopt, which BuyItem reports as false.
std::optional<int32_t> PlaceCommandOf(BuildingType type) {
  for (int32_t command = PlaceCommand::kFirstBuilding; command <= PlaceCommand::kLastBuilding; ++command) {
    if (PlacedKind(command) == type) return command;
  }
  return std::nullopt;
}

// Wraps the member call in a plain function that can be handed to BuildingPlaceAllowed.
bool CreatureOn(CellPos cell) { return game.CreatureStandsOn(cell); }

// The first cell of the zone's rectangle that passes the test, starting
// from the start-th cell and going round, so that creatures placed one
// after another spread.
std::optional<CellPos> FindCell(Zone zone, uint32_t start, const std::function<bool(CellPos)>& fits) {
  const ZoneRect& rect = world.Rect(zone);
  // Leaves before the remainder below, which must not be taken with zero cells.
  if (rect.IsEmpty()) return std::nullopt;
  // The corners x1 and y1 belong to the rectangle, hence the + 1.
  const uint32_t width = static_cast<uint32_t>(rect.x1 - rect.x0 + 1);
  const uint32_t cells = width * static_cast<uint32_t>(rect.y1 - rect.y0 + 1);
  for (uint32_t i = 0; i < cells; ++i) {
    // The remainder lets start be any number and makes the search visit each cell once. In a
    // rectangle 10 wide with at least 38 cells, n = 37 is column 7 of row 3.
    const uint32_t n = (start + i) % cells;
    const CellPos cell{rect.x0 + static_cast<int32_t>(n % width), rect.y0 + static_cast<int32_t>(n / width)};
    if (fits(cell)) return cell;
  }
  return std::nullopt;
}

// The cell of the zone's rectangle that passes the test nearest the middle
// of the property, where the farmers work: their trips stay short and the
// far corner they walk to faces the farm rather than the road.
std::optional<CellPos> CellNearTheFarm(Zone zone, const std::function<bool(CellPos)>& fits) {
  const ZoneRect& rect = world.Rect(zone);
  const ZoneRect& property = world.Rect(Zone::Property);
  const int32_t midX = (property.x0 + property.x1) / 2, midY = (property.y0 + property.y1) / 2;
  std::optional<CellPos> best;
  int64_t bestDistance = 0;
  for (int32_t y = rect.y0; y <= rect.y1; ++y) {
    for (int32_t x = rect.x0; x <= rect.x1; ++x) {
      // Squared distances order the cells as real ones would, without a root. Widening the first
      // factor keeps each product in 64 bits.
      const int64_t distance = int64_t{x - midX} * (x - midX) + int64_t{y - midY} * (y - midY);
      // The cheap comparison comes first, so the placement test runs only for cells that would
      // improve the result. On a tie the cell found earlier stays.
      if ((!best || distance < bestDistance) && fits({x, y})) {
        best = CellPos{x, y};
        bestDistance = distance;
      }
    }
  }
  return best;
}

// A stride that walks the pasture in uneven steps, so that the cows bought
// one after another do not stand in a row.
constexpr uint32_t kSpreadStride = 37;

}  // namespace

// Reaching the reserve exactly is allowed: cash 10, price 6 and reserve 4 give true.
bool Affords(float price, float reserve) { return game.cash - price >= reserve; }

int32_t ItemCount(BuildingType type) {
  int32_t count = 0;
  for (const auto& item : world.items.all) count += item->type == type ? 1 : 0;
  return count;
}

float ItemPrice(BuildingType type) { return PriceOf(type); }

float LowestStock(BuildingType type) {
  const bool beds = type == T::Bed;
  // Starting from the most an item can hold makes a farm without any look fully stocked, so check
  // ItemCount to tell the two apart. Any kind other than Bed is measured by the fodder troughs.
  float lowest = beds ? gameParams.MAX_PAGLIA_GIACIGLIO : gameParams.MAX_CIBO_MANGIATOIA;
  for (const WorldItem* item : beds ? world.items.beds : world.items.fodderTroughs) {
    lowest = std::min(lowest, beds ? item->straw : item->food);
  }
  return lowest;
}

bool BuyItem(BuildingType type, bool inNursery) {
  const std::optional<int32_t> command = PlaceCommandOf(type);
  // A kind without a command, or one the farm may not add now, ends here before any cell is
  // searched.
  if (!command || !CanAddBuilding(type)) return false;
  // The footprint comes with the picture, as the placement preview has it.
  const std::unique_ptr<Building> ghost = Building::Make(type, CellPos{});
  const auto fits = [&](CellPos cell) { return BuildingPlaceAllowed(*command, *ghost, cell, CreatureOn); };
  // Asking for the nursery moves only the kinds that belong in the stall; the others keep their
  // own ground.
  const Zone ground = inNursery && GroundOf(type) == Zone::Stall ? Zone::Nursery : GroundOf(type);
  const std::optional<CellPos> cell = CellNearTheFarm(ground, fits);
  // With no cell the right-hand side is not evaluated, so no action is issued.
  return cell && ExecuteAction(GameAction{ActionKind::kPlaceBuilding, *command, cell->x, cell->y});
}

// The breed indexes the price table directly and is not checked.
float CowPrice(int32_t breed) { return gameParams.purchasePrice[breed]; }

bool BuyCow(int32_t breed) {
  // The rectangle of the property can contain cells that ZoneAt assigns to another zone; the first
  // test passes over those.
  const auto fits = [](CellPos cell) { return world.ZoneAt(cell) == Zone::Property && CowPlaceAllowed(cell); };
  // The herd's size sets where the search begins: with 3 cows it is cell 111, taken round the
  // rectangle, with 4 it is cell 148.
  const std::optional<CellPos> cell = FindCell(Zone::Property, game.cowCount * kSpreadStride, fits);
  if (!cell) return false;
  const WorldPoint at = CellToWorld(*cell);
  // A cow is placed by world coordinates, so the two cell fields stay 0.
  return ExecuteAction(GameAction{ActionKind::kBuyCow, breed, 0, 0, at.x, at.y});
}

int32_t AdultCows() { return static_cast<int32_t>(game.brunaCount + game.jerseyCount + game.frisonaCount); }

int32_t CowsInMilk() {
  int32_t inMilk = 0;
  for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) {
    // A range test on status, which relies on the pregnant months and kMother being numbered in
    // one unbroken run.
    const bool milking = cow->status >= Cow::kFirstPregnantMonth && cow->status <= Cow::kMother;
    inMilk += milking && cow->age >= static_cast<uint32_t>(Cow::kAdultAge) ? 1 : 0;
  }
  return inMilk;
}

int32_t CowsOutside() {
  int32_t outside = 0;
  for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) {
    const Zone zone = world.ZoneAt(cow->Cell());
    const bool inside = zone == Zone::Stall || zone == Zone::Nursery;
    // Dead cows and calves still following their mothers are left out, wherever they stand.
    outside += !inside && !cow->IsDead() && !cow->FollowsMother() ? 1 : 0;
  }
  return outside;
}

bool HireFarmer() {
  // The count before hiring plays the part that the herd's size plays in BuyCow: it spreads the
  // newcomers.
  const uint32_t before = game.farmerCount;
  const auto fits = [](CellPos cell) { return world.ZoneAt(cell) == Zone::Property && FarmerPlaceAllowed(cell); };
  if (const std::optional<CellPos> cell = FindCell(Zone::Property, before * kSpreadStride, fits)) {
    const WorldPoint at = CellToWorld(*cell);
    return ExecuteAction(GameAction{ActionKind::kHireFarmer, 0, 0, 0, at.x, at.y});
  }
  return false;
}

bool HireDirector() {
  float training = 0.0f;
  // Adds one level of each skill, then multiplies by the number of levels: prices summing to 3
  // with 2 levels make 6.
  for (int32_t skill = 0; skill < Farmer::kSkillCount; ++skill) training += Farmer::SkillPrice(skill);
  training *= static_cast<float>(Farmer::kTopSkillLevel);
  const float centre = world.items.trainingCentre ? 0.0f : ItemPrice(T::TrainingCentre);
  // The centre and all the training are compared with cash before the first purchase, so that a
  // shortage does not stop the work halfway.
  if (Directors() >= kMaxDirectors || game.cash < centre + training) return false;
  if (!world.items.trainingCentre && !BuyItem(T::TrainingCentre)) return false;
  // If no farmer can be hired, a centre bought just above stays on the farm although the result is
  // false.
  if (!HireFarmer()) return false;
  // Takes the newcomer to be last in the list, so the count must be read after HireFarmer.
  const int32_t pupil = static_cast<int32_t>(game.farmerCount) - 1;
  // Issues one lesson per level and skill, matching the sum above, and takes all skills through
  // one level before the next. The lessons' results are not looked at; the promotion decides what
  // is returned.
  for (int32_t level = 0; level < Farmer::kTopSkillLevel; ++level) {
    for (int32_t skill = 0; skill < Farmer::kSkillCount; ++skill) {
      ExecuteAction(GameAction{ActionKind::kLearnSkill, pupil, skill});
    }
  }
  return ExecuteAction(GameAction{ActionKind::kPromote, pupil});
}

// Without an office there are no directors, so the answer is 0.
int32_t Directors() {
  const Building* office = Office();
  return office ? office->directors : 0;
}

// The counts start at kHandMilking, which has index 0; a smaller job number would reach in front
// of them.
int32_t OnJob(int32_t job) { return game.jobCounts[job - Farmer::kHandMilking]; }

int32_t FreeManagedFarmers() { return game.freeFarmers; }

bool FreeFarmerReady(int32_t maxDirectors) {
  if (FreeManagedFarmers() > 0) return true;
  // Farmer 0 is the player's own and is never managed.
  const bool officeFull = game.farmerCount >= game.managedFarmers + 1;
  // The order matters because HireDirector spends money: it is called only when the office is full
  // and the caller's limit still leaves room for a director.
  if (officeFull && (Directors() >= maxDirectors || !HireDirector())) return false;
  // A successful hire alone is not enough; the newcomer must also show up among the free managed
  // farmers, or GiveJob would have nobody to take.
  return HireFarmer() && FreeManagedFarmers() > 0;
}

// Passes only the job, not a farmer, so call FreeFarmerReady first to have someone available.
bool GiveJob(int32_t job) { return ExecuteAction(GameAction{ActionKind::kGiveJob, job}); }

bool TakeFromJob(int32_t job) { return ExecuteAction(GameAction{ActionKind::kTakeFromJob, job}); }

// Adds up all cupboards and gives 0 when there are none. The kind is used as an index unchecked,
// so it must lie in 0 .. 2.
float MedicineStock(int32_t kind) {
  float stock = 0.0f;
  for (WorldItem* item : world.items.medicineCupboards) stock += AsBuilding(item)->medicine[static_cast<size_t>(kind)];
  return stock;
}
