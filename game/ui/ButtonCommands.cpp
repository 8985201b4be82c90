#include "game/ui/ButtonCommands.h"

#include <span>

#include "game/accounts/Calendar.h"
#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/ItemReferences.h"
#include "game/farm/OfficeStaff.h"
#include "game/farm/Placement.h"
#include "game/farm/StoreFilling.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/ExternalLaunches.h"
#include "game/shell/Game.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/MessagePanel.h"

namespace {

using B = ButtonId;

void ClearBuildingMarks() {
  for (int32_t i = 0; i < world.ItemCount(); ++i) AsBuilding(world.Item(i))->sprite.selected = 0;
}

void CentreOnCreature(const Creature& creature) {
  const MapPoint anchor = CreatureAnchor(WorldPoint{creature.x, creature.y});
  mapView.CentreOn(anchor.x, anchor.y);
}

// A store, yard or market purchase, or a hire: its preview follows the
// pointer until a click on the map places it.
void StartPurchase(int32_t placeCommand) {
  game.ClearSelection();
  controlPanel.CloseItems();
  game.StartPlacing(placeCommand);
}

// The selected farmer's order with no place to pick; the farm notes why one
// cannot be carried out, for the player to hear.
template <class Order>
Button::Command FarmerOrder(Order order) {
  return [order](Button&) {
    game.placeCommand = PlaceCommand::kNone;
    if (Farmer* farmer = game.SelectedFarmer()) {
      Farm farm = game.FarmView();
      farm.events.RecordRefusal(order(*farmer, farm));
    }
  };
}

Button::Command Medicine(int32_t kind) {
  return [kind](Button&) { game.BuyMedicine(kind); };
}

Button::Command SpeedStep(void (Calendar::*step)()) {
  return [step](Button&) {
    (calendar.*step)();
    game.RefreshSpeedText();
  };
}

// The production sheet opens on the farm tab, whatever was open.
void OpenProductionSheet(Button&) {
  game.ClearSelection();
  controlPanel.CloseAll();
  controlPanel.Get(B::kFarmTab)->latched = true;
  controlPanel.Get(B::kBalances)->latched = true;
  controlPanel.Get(B::kSheetProduction)->latched = true;
}

// The entry in the slot of the chosen list becomes the only selection of
// both lists and the buildings, and the view centres on it.
template <class Chosen, class Other>
void SelectInList(std::span<const OwnedEntity<Chosen>> chosen, std::span<const OwnedEntity<Other>> other,
                  int32_t slot) {
  controlPanel.CloseItems();
  for (size_t i = 0; i < chosen.size(); ++i) {
    if (static_cast<int32_t>(i) == slot) {
      chosen[i]->Select();
      CentreOnCreature(*chosen[i]);
    } else {
      chosen[i]->sprite.selected = 0;
    }
  }
  for (const OwnedEntity<Other>& entry : other) entry->sprite.selected = 0;
  ClearBuildingMarks();
  game.placeCommand = PlaceCommand::kNone;
}

// The job (2 .. 8) of the first latched job button, 0 for none.
int32_t ChosenJob() {
  constexpr ButtonId kJobs[] = {B::kJobMilking, B::kJobAutoMilking, B::kJobCleaning, B::kJobFeeding,
                                B::kJobBedding, B::kJobStabling,    B::kJobPasturing};
  for (size_t i = 0; i < std::size(kJobs); ++i) {
    if (controlPanel.Latched(kJobs[i])) return static_cast<int32_t>(i) + Farmer::kHandMilking;
  }
  return 0;
}

// One farmer more, or fewer, on the chosen job.
Button::Command Staffing(bool (*change)(Farm&, int32_t)) {
  return [change](Button&) {
    const int32_t job = ChosenJob();
    if (job == 0) return;
    Farm farm = game.FarmView();
    change(farm, job);
  };
}

Button::Command Skill(int32_t skill) {
  return [skill](Button&) {
    if (Farmer* farmer = game.SelectedFarmer()) farmer->LearnSkill(skill, game);
  };
}

// An enlargement of the farm, which nothing stays selected for.
Button::Command Enlargement(bool (*enlarge)(FarmAccounts&)) {
  return [enlarge](Button&) {
    game.ClearSelection();
    controlPanel.CloseItems();
    game.placeCommand = PlaceCommand::kNone;
    enlarge(game);
  };
}

// A sale of the selected building or piece of equipment: whoever was
// heading for it loses it.
void SellSelectedBuilding(Button&) {
  controlPanel.CloseItems();
  const Building* building = game.SelectedBuilding();
  if (!building) return;
  Farm farm = game.FarmView();
  SellBuilding(building->index, game, [&farm](int32_t removed) { FollowItemRemoval(farm, removed); });
  game.RefreshMoneyTexts();
}

// A purchase or a payment of the town's offices; the money lines follow.
void Pay(void (*pay)(Farm&)) {
  Farm farm = game.FarmView();
  pay(farm);
  game.RefreshMoneyTexts();
}

Button::Command Paying(void (*pay)(Farm&)) {
  return [pay](Button&) { Pay(pay); };
}

// A dismissal: the open menu's commands close first.
Button::Command Dismissal(void (*dismiss)(Farm&)) {
  return [dismiss](Button&) {
    controlPanel.CloseItems();
    Pay(dismiss);
  };
}

}  // namespace

void SelectCowInList(int32_t slot) {
  SelectInList(game.herd.Used(game.cowCount), game.farmers.Used(game.farmerCount), slot);
}

void SelectFarmerInList(int32_t slot) {
  SelectInList(game.farmers.Used(game.farmerCount), game.herd.Used(game.cowCount), slot);
}

Button::Command CommandFor(const ButtonRow& row) {
  if (row.placeCommand >= PlaceCommand::kFirstBuilding) {
    const int32_t command = row.placeCommand;
    return [command](Button&) { StartPurchase(command); };
  }
  if (row.placeCommand > PlaceCommand::kNone) {
    const int32_t command = row.placeCommand;
    return [command](Button&) { game.placeCommand = command; };
  }
  if (row.menu == Menu::kQuality) return OpenProductionSheet;
  if (row.id == B::kOptionsTab) {
    return [](Button&) {
      controlPanel.CloseAll();
      controlPanel.ShowSlotList();
    };
  }
  switch (row.menu) {
    case Menu::kTab: return [](Button&) { controlPanel.CloseAll(); };
    case Menu::kTown: return [](Button&) { controlPanel.CloseSubmenus(); };
    case Menu::kBalances:
      return [](Button&) {
        game.ClearSelection();
        controlPanel.CloseItems();
      };
    default: break;
  }
  switch (row.id) {
    case B::kCloseWindow:
    case B::kExit: return [](Button&) { game.QuitMatch(); };
    case B::kRestoreWindow: return [](Button&) { game.windowRequest = true; };
    case B::kMinimiseWindow: return [](Button&) { game.minimiseRequest = true; };
    case B::kAbout: return [](Button&) { (void)OpenGameDocument(); };
    case B::kCloseMessage: return [](Button&) { messagePanel.Hide(); };
    case B::kCredits:
      return [](Button&) {
        controlPanel.CloseItems();
        game.StartCredits();
      };
    case B::kNewDay:
      return [](Button&) {
        game.placeCommand = PlaceCommand::kNone;
        game.EndOfDay();
      };
    case B::kSlower: return SpeedStep(&Calendar::Slower);
    case B::kFaster: return SpeedStep(&Calendar::Faster);
    case B::kCows:
    case B::kFarmers:
      return [cows = row.id == B::kCows](Button&) {
        controlPanel.CloseSubmenus();
        controlPanel.listOffset = 0;
        if (cows) {
          controlPanel.LayoutCowList();
        } else {
          controlPanel.LayoutFarmerList();
        }
      };
    case B::kManagement:
      return [](Button&) {
        controlPanel.CloseSubmenus();
        controlPanel.Get(B::kJobMilking)->latched = true;
      };
    case B::kBalances: return [](Button&) { controlPanel.CloseSubmenus(); };
    case B::kJobMilking:
    case B::kJobAutoMilking:
    case B::kJobCleaning:
    case B::kJobFeeding:
    case B::kJobBedding:
    case B::kJobStabling:
    case B::kJobPasturing: return [](Button&) { controlPanel.CloseItems(); };
    case B::kListUp: return [](Button&) { controlPanel.ScrollList(-1); };
    case B::kListDown: return [](Button&) { controlPanel.ScrollList(1); };
    case B::kJobAdd: return Staffing(GiveJob);
    case B::kJobRemove: return Staffing(TakeFromJob);
    case B::kSkillTransport: return Skill(Farmer::kTransport);
    case B::kSkillMilking: return Skill(Farmer::kMilkingSkill);
    case B::kSkillCleaning: return Skill(Farmer::kCleaningSkill);
    case B::kSkillAffinity: return Skill(Farmer::kAffinity);
    case B::kPromotion:
      return [](Button&) {
        game.placeCommand = PlaceCommand::kNone;
        Farm farm = game.FarmView();
        if (const Farmer* farmer = game.SelectedFarmer()) PromoteFarmer(farm, farmer->listIndex);
      };
    case B::kUpgradeHayBarn: return Enlargement(UpgradeHayBarn);
    case B::kUpgradeDepot: return Enlargement(UpgradeDepot);
    case B::kBuyLand: return Enlargement([](FarmAccounts& accounts) { return world.ExtendProperty(accounts); });
    case B::kEconomyFodder: return [](Button&) { FillHayBarn(game, false); };
    case B::kGoodFodder: return [](Button&) { FillHayBarn(game, true); };
    case B::kBuyStraw: return [](Button&) { FillStrawStack(game); };
    case B::kMedicine1: return Medicine(0);
    case B::kMedicine2: return Medicine(1);
    case B::kMedicine3: return Medicine(2);
    case B::kSellEquipment:
    case B::kSellBuilding: return SellSelectedBuilding;
    case B::kSpecialFodder: return Paying([](Farm& farm) { FillFodderSilos(farm.accounts); });
    case B::kSpreadManure:
      return [](Button&) {
        if (SpreadManure(game)) ++game.fertilizerSpread;
      };
    case B::kDisposeManure: return Paying([](Farm& farm) { DisposeManure(farm.accounts); });
    case B::kDiagnosis:
      return Paying([](Farm& farm) {
        if (Cow* cow = game.SelectedCow()) DiagnoseCow(*cow, farm.accounts);
      });
    case B::kHireVet: return Paying([](Farm& farm) { HireVeterinarian(farm); });
    case B::kFireVet: return Dismissal([](Farm& farm) { FireVeterinarian(farm.accounts); });
    case B::kFireDirector: return Dismissal([](Farm& farm) { FireDirector(farm); });
    case B::kFireFarmer:
      return Dismissal([](Farm& farm) {
        if (const Farmer* farmer = game.SelectedFarmer()) DismissFarmer(farm, farmer->listIndex);
      });
    case B::kSellBovine:
      return [](Button&) {
        controlPanel.CloseItems();
        if (const Cow* cow = game.SelectedCow()) game.SellCow(cow->listIndex);
      };
    case B::kSendScore:
      return [](Button&) {
        game.ClearSelection();
        game.WriteScoreFile();
        StartScoreSender();
      };
    case B::kPause:
    case B::kResume: return [](Button&) { game.TogglePause(); };
    case B::kAudioOn:
    case B::kAudioOff: return [](Button&) { game.ToggleAudio(); };
    case B::kSave: return [](Button&) { game.SaveGame(controlPanel.chosenSlot); };
    case B::kLoad: return [](Button&) { game.AskToLoad(controlPanel.chosenSlot); };
    case B::kOrderGetFood: return FarmerOrder([](Farmer& f, Farm&) { return f.GetFood(); });
    case B::kOrderDropFood: return FarmerOrder([](Farmer& f, Farm&) { return f.DropFood(); });
    case B::kOrderGetStraw: return FarmerOrder([](Farmer& f, Farm&) { return f.GetStraw(); });
    case B::kOrderDropStraw: return FarmerOrder([](Farmer& f, Farm&) { return f.DropStraw(); });
    case B::kOrderGetMilk: return FarmerOrder([](Farmer& f, Farm& farm) { return f.GetMilk(farm); });
    case B::kOrderDropMilk: return FarmerOrder([](Farmer& f, Farm& farm) { return f.DropMilk(farm); });
    case B::kOrderClean: return FarmerOrder([](Farmer& f, Farm& farm) { return f.Clean(farm); });
    case B::kOrderDropCow:
      return FarmerOrder([](Farmer& f, Farm& farm) {
        f.DropCow(farm);
        return OrderOutcome{};
      });
    default: return nullptr;
  }
}
