/*
 * Decides whether a player's action may be done now, and carries it out. CheckAction applies the
 * rules shared by every action and CheckKind those of the single kind. ExecuteAction runs that
 * check, tells the match, then calls Apply, which relies on the check and dereferences farmers,
 * cows and building kinds without testing them again. IssueAction only queues, and
 * ApplyIssuedActions empties the queue in order. All of it works on the current match and the
 * global world, calendar and gameParams, so SetCurrentMatch must have been given a match first.
 */
#include "game/match/GameActions.h"

#include <optional>
#include <utility>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Herd.h"
#include "game/farm/ItemReferences.h"
#include "game/farm/OfficeStaff.h"
#include "game/farm/Placement.h"
#include "game/farm/StoreFilling.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/match/Match.h"

namespace {

using K = ActionKind;

// One queue for the whole program, not one per match: actions left in it outlive a change of match
// unless ForgetIssuedActions is called.
std::vector<GameAction> issued;

// A null reason still refuses; it only leaves the player without a text.
ActionCheck Requires(bool present, const char* reason) {
  return present ? ActionCheck::Yes() : ActionCheck::No(reason);
}

// Cash equal to the price is enough.
ActionCheck Affords(float price) { return Requires(CurrentMatch().cash >= price, nullptr); }

// Both must allow; the first refusal is the one told.
ActionCheck And(ActionCheck first, ActionCheck second) { return first.allowed ? second : first; }

Farmer* FarmerOf(const GameAction& action) { return CurrentMatch().FarmView().FarmerAt(action.a); }

// An index out of range gives null, so callers may pass an action's raw number.
Building* BuildingAt(int32_t index) {
  return index >= 0 && index < world.ItemCount() ? AsBuilding(world.Item(index)) : nullptr;
}

// A plain function of the cell alone, so that BuildingPlaceAllowed can be handed it as its
// creature test.
bool CreatureOn(CellPos cell) { return CurrentMatch().CreatureStandsOn(cell); }

CellPos PlacementCell(const GameAction& action) { return CellPos{action.b, action.c}; }

// The building a placement puts down, standing on its cell.
std::unique_ptr<Building> PlacedBuilding(const GameAction& action) {
  const std::optional<BuildingType> kind = PlacedKind(action.a);
  if (!kind) return nullptr;
  // This building serves only to test the spot: CheckKind drops it, and BuyBuilding is later given
  // the kind and cell afresh.
  std::unique_ptr<Building> building = StartPlacing(*kind);
  if (building) building->MoveTo(PlacementCell(action));
  return building;
}

// What can be sold is two runs of the BuildingType enum, both ends included, so inserting or
// moving a type there changes the answer.
bool SellableBuilding(const Building* building) {
  if (!building || building->inUse) return false;
  const BuildingType type = building->type;
  return (type >= BuildingType::DrinkingTrough && type <= BuildingType::Freezer) ||
         (type >= BuildingType::HayBarn && type <= BuildingType::StrawStack);
}

ActionCheck CheckFarmerOrder(const Farmer& farmer, FarmerOrderKind order) {
  const ItemRegistry& items = world.items;
  using O = FarmerOrderKind;
  // A farmer on a job, or loading a store's goods, takes no order.
  const bool free =
      farmer.job == Farmer::kNoJob && farmer.phase != Farmer::kLoadingFood && farmer.phase != Farmer::kLoadingStraw;
  if (!free) return ActionCheck::No();
  // Orders that need a place ask only that one exists, not that it holds goods or has room. The
  // farmer's own outcome in ApplyFarmerOrder settles the rest, so an order allowed here can still
  // come back refused.
  switch (order) {
    case O::kGetFood: return Requires(items.hayBarn != nullptr, "REQUIRES_GRANARY1=");
    case O::kDropFood: return Requires(items.fodderTroughs.Count() > 0, "REQUIRES_FODDERTROUGH1=");
    case O::kGetStraw: return Requires(items.strawStack != nullptr, "REQUIRES_STRAWSTACK=");
    case O::kDropStraw: return Requires(items.beds.Count() > 0, "REQUIRES_PALLET=");
    case O::kDropMilk: return Requires(items.freezers.Count() > 0, "REQUIRES_FREEZER=");
    case O::kClean: return Requires(items.depot != nullptr, "REQUIRES_FERTILIZER_DEPOT=");
    case O::kGetMilk:
    case O::kDropCow: return ActionCheck::Yes();
  }
  return ActionCheck::No();
}

// The reason names the barn the chosen fodder needs. With a plain HayBarn, a = 1 is refused with
// REQUIRES_GRANARY2=, while a = 0 goes on to the room and the price.
ActionCheck CheckFodder(const GameAction& action) {
  const ItemRegistry& items = world.items;
  const Building* barn = items.hayBarn ? AsBuilding(items.hayBarn) : nullptr;
  const bool good = action.a != 0;
  if (!barn) return ActionCheck::No(good ? "REQUIRES_GRANARY2=" : "REQUIRES_GRANARY1=");
  if (good && barn->type != BuildingType::BigHayBarn) return ActionCheck::No("REQUIRES_GRANARY2=");
  return And(Requires(barn->food < barn->foodCapacity, nullptr),
             Affords(good ? gameParams.COSTO_MANGIME_BUONO : gameParams.COSTO_MANGIME_ECONOMICO));
}

ActionCheck CheckSpecialFodder() {
  const ItemRegistry& items = world.items;
  // Silos and troughs share one stock figure, so their capacities are added: two silos and one
  // trough hold 2 * MAX_CIBO_SILOS_MANGIMI + kFeedTroughFodder. With neither the sum is 0, and the
  // missing silos are the reason told.
  const float room = static_cast<float>(items.fodderSilos.Count()) * gameParams.MAX_CIBO_SILOS_MANGIMI +
                     static_cast<float>(items.feedTroughs.Count()) * kFeedTroughFodder;
  return And(
      Requires(room > 0.0f, "REQUIRES_FODDER_SILOS="),
      And(Requires(CurrentMatch().stockSpecialFodder < room, nullptr), Affords(gameParams.COSTO_MANGIME_SPECIALE)));
}

// No depot counts as no manure. The callers need this, because And evaluates both its arguments
// even when the depot test has already refused.
float DepotManure() { return world.items.depot ? AsBuilding(world.items.depot)->manure : 0.0f; }

// What the kind asks of the match, past the rules every action shares.
ActionCheck CheckKind(const GameAction& action) {
  const ItemRegistry& items = world.items;
  Farm farm = CurrentMatch().FarmView();
  // There is no default case: a kind added without its own case falls through to the refusal at
  // the end.
  switch (action.kind) {
    case K::kPlaceBuilding: {
      const std::unique_ptr<Building> building = PlacedBuilding(action);
      if (!building || !CanAddBuilding(building->type)) return ActionCheck::No();
      return Requires(BuildingPlaceAllowed(action.a, *building, PlacementCell(action), CreatureOn), nullptr);
    }
    case K::kBuyCow:
      // The breed later indexes the purchase prices in Match::BuyCow, so it must be held to 0 .. 3
      // here.
      if (action.a < 0 || action.a > 3) return ActionCheck::No();
      return And(Requires(MarketHasRoom(CurrentMatch()), nullptr),
                 Requires(CowPlaceAllowed(WorldToCell(WorldPoint{action.x, action.y})), nullptr));
    case K::kHireFarmer:
      return And(Requires(CurrentMatch().farmerCount < EntityTables::kFarmerSize, nullptr),
                 Requires(FarmerPlaceAllowed(WorldToCell(WorldPoint{action.x, action.y})), nullptr));
    case K::kSellCow: return Requires(farm.CowAt(action.a) != nullptr, nullptr);
    case K::kSellBuilding: return Requires(SellableBuilding(BuildingAt(action.a)), nullptr);
    case K::kWalk: return Requires(FarmerOf(action) != nullptr, nullptr);
    case K::kFetchCow: return Requires(FarmerOf(action) && farm.CowAt(action.b), nullptr);
    case K::kOrder: {
      const Farmer* farmer = FarmerOf(action);
      // The range is tested before the cast, so CheckFarmerOrder and ApplyFarmerOrder see only
      // named orders.
      if (!farmer || action.b < 0 || action.b > kLastFarmerOrder) return ActionCheck::No();
      return CheckFarmerOrder(*farmer, static_cast<FarmerOrderKind>(action.b));
    }
    case K::kGiveJob:
    case K::kTakeFromJob:
      // The range is half open: kHandMilking itself is a valid job, kHandMilking + kJobKinds is
      // not.
      return And(Requires(items.office != nullptr, "REQUIRES_OFFICE="),
                 Requires(action.a >= Farmer::kHandMilking && action.a < Farmer::kHandMilking + FarmAccounts::kJobKinds,
                          nullptr));
    case K::kLearnSkill: {
      const Farmer* farmer = FarmerOf(action);
      // The skill number must be in range before it indexes skillBars and is priced below.
      if (!farmer || action.b < 0 || action.b >= Farmer::kSkillCount) return ActionCheck::No();
      if (farmer->skillBars[action.b].Full()) return ActionCheck::No();
      return And(Requires(items.trainingCentre != nullptr, "REQUIRES_SCHOOL="), Affords(Farmer::SkillPrice(action.b)));
    }
    case K::kPromote: {
      const Farmer* farmer = FarmerOf(action);
      return Requires(farmer && farmer->PromotionOffered(), "REQUIRES_UPGRADES=");
    }
    case K::kDismissFarmer: return Requires(FarmerOf(action) != nullptr, nullptr);
    case K::kFireDirector: return Requires(Office() != nullptr, "REQUIRES_OFFICE=");
    // With an office standing, hiring and firing exclude each other: no vet allows the first, one
    // or more allows the second.
    case K::kHireVet: return Requires(Office() && Office()->veterinarians == 0, "REQUIRES_OFFICE=");
    case K::kFireVet: return Requires(Office() && Office()->veterinarians > 0, nullptr);
    case K::kUpgradeHayBarn:
      // Only the plain type qualifies, so a BigHayBarn is not offered the upgrade.
      return And(Requires(items.hayBarn && items.hayBarn->type == BuildingType::HayBarn, nullptr),
                 Affords(gameParams.COSTO_MIGLIORA_FIENILE));
    case K::kUpgradeDepot:
      return And(Requires(items.depot && items.depot->type == BuildingType::FertilizerDepot, nullptr),
                 Affords(gameParams.COSTO_MIGLIORA_DEPOSITO_CONCIME));
    case K::kBuyLand:
      return And(Requires(world.LandForSale(), "REQUIRES_FREE_LAND="), Affords(gameParams.COSTO_TERRENO));
    case K::kBuyFodder: return CheckFodder(action);
    case K::kBuyStraw: {
      const Building* stack = items.strawStack ? AsBuilding(items.strawStack) : nullptr;
      // And is an ordinary function, so its second argument is evaluated even without a stack;
      // that is why stack is tested again before its straw is read.
      return And(
          Requires(stack != nullptr, "REQUIRES_STRAWSTACK="),
          And(Requires(stack && stack->straw < stack->strawCapacity, nullptr), Affords(gameParams.COSTO_PAGLIA)));
    }
    case K::kBuySpecialFodder: return CheckSpecialFodder();
    case K::kFertilise:
      return And(Requires(items.depot != nullptr, "REQUIRES_FERTILIZER_DEPOT="),
                 Requires(DepotManure() >= kSpreadManure, nullptr));
    case K::kDisposeManure:
      // A full depot is carted away even on credit.
      return And(Requires(items.depot != nullptr, "REQUIRES_FERTILIZER_DEPOT="),
                 Requires(DepotManure() >= kDisposedManure, nullptr));
    case K::kBuyMedicine:
      // Must return before MedicinePrice, which is called with this number even when there is no
      // cupboard.
      if (action.a < 0 || action.a > 2) return ActionCheck::No();
      return And(Requires(items.medicineCupboards.Count() > 0, "REQUIRES_CUPBOARD="),
                 Affords(gameParams.MedicinePrice(action.a)));
    case K::kDiagnose: {
      const Cow* cow = farm.CowAt(action.a);
      // An empty slot, a cow showing no illness and one already diagnosed are all refused with the
      // same text.
      return And(Requires(cow && cow->IllnessShows() && !cow->diseaseKnown, "REQUIRES_SICK_COW="),
                 Affords(gameParams.COSTO_DIAGNOSI));
    }
    case K::kSlower: return Requires(calendar.CanGoSlower(), nullptr);
    case K::kFaster: return Requires(calendar.CanGoFaster(), nullptr);
    // Only 0 and 1 pass, though Apply would take any other number as a pause. Pausing a paused
    // match is allowed.
    case K::kPause: return Requires(action.a == 0 || action.a == 1, nullptr);
    // The flag is worked out by Match::ServeNight during the night steps.
    case K::kNewDay: return Requires(CurrentMatch().newDayOffered, nullptr);
  }
  return ActionCheck::No();
}

// An order's outcome is told to the player, and is the order's result.
bool Told(Farm& farm, OrderOutcome outcome) {
  // Every outcome is handed over, successes included, not only the refusals.
  farm.events.RecordRefusal(outcome);
  return static_cast<bool>(outcome);
}

bool ApplyFarmerOrder(Farmer& farmer, Farm& farm, FarmerOrderKind order) {
  using O = FarmerOrderKind;
  switch (order) {
    case O::kGetFood: return Told(farm, farmer.GetFood());
    case O::kDropFood: return Told(farm, farmer.DropFood());
    case O::kGetStraw: return Told(farm, farmer.GetStraw());
    case O::kDropStraw: return Told(farm, farmer.DropStraw());
    case O::kGetMilk: return Told(farm, farmer.GetMilk(farm));
    case O::kDropMilk: return Told(farm, farmer.DropMilk(farm));
    case O::kClean: return Told(farm, farmer.Clean(farm));
    // DropCow gives no outcome to tell, so the order counts as done.
    case O::kDropCow: farmer.DropCow(farm); return true;
  }
  return false;
}

// Whether the action found something to do: a purchase that found room and
// was paid, an order carried out.
bool Apply(const GameAction& action) {
  Farm farm = CurrentMatch().FarmView();
  // Cases whose call gives no result report true; the others pass on what the call found.
  switch (action.kind) {
    case K::kPlaceBuilding: return BuyBuilding(*PlacedKind(action.a), PlacementCell(action), CurrentMatch()) != nullptr;
    case K::kBuyCow: return CurrentMatch().BuyCow(action.a, WorldPoint{action.x, action.y});
    case K::kHireFarmer: {
      // AddFarmer returns nothing, so the head count before and after tells whether someone was
      // hired.
      const uint32_t before = CurrentMatch().farmerCount;
      CurrentMatch().AddFarmer(action.x, action.y);
      return CurrentMatch().farmerCount > before;
    }
    case K::kSellCow: CurrentMatch().SellCow(action.a); return true;
    case K::kSellBuilding:
      // The lambda holds farm by reference, so SellBuilding must call it before this function
      // returns.
      return SellBuilding(action.a, CurrentMatch(), [&farm](int32_t removed) { FollowItemRemoval(farm, removed); });
    case K::kWalk:
      FarmerOf(action)->WalkToward(farm, Farmer::WalkTarget{action.b, action.c, WorldPoint{action.x, action.y}});
      return true;
    case K::kFetchCow: return Told(farm, FarmerOf(action)->GetCow(farm, action.b));
    case K::kOrder: return ApplyFarmerOrder(*FarmerOf(action), farm, static_cast<FarmerOrderKind>(action.b));
    case K::kGiveJob: return GiveJob(farm, action.a);
    case K::kTakeFromJob: return TakeFromJob(farm, action.a);
    case K::kLearnSkill: return FarmerOf(action)->LearnSkill(action.b, CurrentMatch());
    case K::kPromote: return PromoteFarmer(farm, action.a);
    case K::kDismissFarmer: DismissFarmer(farm, action.a); return true;
    case K::kFireDirector: return FireDirector(farm);
    case K::kHireVet: return HireVeterinarian(farm);
    case K::kFireVet: return FireVeterinarian(CurrentMatch());
    case K::kUpgradeHayBarn: return UpgradeHayBarn(CurrentMatch());
    case K::kUpgradeDepot: return UpgradeDepot(CurrentMatch());
    case K::kBuyLand: return world.ExtendProperty(CurrentMatch());
    // The amount filled is the answer: a barn that took nothing means the action found nothing to
    // do.
    case K::kBuyFodder: return FillHayBarn(CurrentMatch(), action.a != 0) > 0.0f;
    case K::kBuyStraw: return FillStrawStack(CurrentMatch()) > 0.0f;
    case K::kBuySpecialFodder: return FillFodderSilos(CurrentMatch()) > 0.0f;
    case K::kFertilise:
      // Counted only after the spreading succeeded, so a failed try leaves the count alone.
      if (!SpreadManure(CurrentMatch())) return false;
      ++CurrentMatch().fertilizerSpread;
      return true;
    case K::kDisposeManure: return DisposeManure(CurrentMatch());
    case K::kBuyMedicine: CurrentMatch().BuyMedicine(action.a); return true;
    case K::kDiagnose: DiagnoseCow(*farm.CowAt(action.a), CurrentMatch()); return true;
    case K::kSlower:
      // The calendar changes first, so that an override of SpeedChanged reads the new speed.
      calendar.Slower();
      CurrentMatch().SpeedChanged();
      return true;
    case K::kFaster:
      calendar.Faster();
      CurrentMatch().SpeedChanged();
      return true;
    case K::kPause: CurrentMatch().SetPaused(action.a != 0); return true;
    // Ends the day at once, without waiting for ServeNight to reach the closing time.
    case K::kNewDay: CurrentMatch().EndOfDay(); return true;
  }
  return false;
}

}  // namespace

ActionCheck CheckAction(const GameAction& action) {
  // Comes before the pause rule, so a finished match refuses even the pause.
  if (CurrentMatch().matchOver) return ActionCheck::No();
  // Paused, the farm stands still: only the pause itself can be let go.
  if (CurrentMatch().paused && action.kind != K::kPause) return ActionCheck::No();
  return CheckKind(action);
}

bool ExecuteAction(const GameAction& action) {
  // Checked at execution, whatever was true when the action was issued, because earlier actions in
  // the queue may have changed the match. With one place left for a farmer, two queued hires both
  // looked possible at the press; once the first has come, the second is refused here.
  if (!CheckAction(action).allowed) return false;
  Match& match = CurrentMatch();
  // Comes before Apply, so an action is noted even if it then finds nothing to do, while one the
  // check refused is not.
  match.ActionApplied(action);
  const bool done = Apply(action);
  // Called for every kind and whatever Apply returned, so an override must bear calls where no
  // money moved. A cow's sale calls it twice, since SellCow does so itself.
  match.MoneyChanged();
  return done;
}

void IssueAction(const GameAction& action) { issued.push_back(action); }

void ApplyIssuedActions() {
  // The queue is emptied before the first action runs. An action issued while these are applied
  // lands in the fresh queue and waits for the next call, instead of growing the list being
  // walked.
  const std::vector<GameAction> now = std::exchange(issued, {});
  // Results are dropped: a refused action does not stop those after it.
  for (const GameAction& action : now) ExecuteAction(action);
}

// This is the live queue, not a copy: later calls to issue, apply or forget change what the caller
// sees.
const std::vector<GameAction>& IssuedActions() { return issued; }

// The dropped actions are neither executed nor noted in a replay.
void ForgetIssuedActions() { issued.clear(); }
