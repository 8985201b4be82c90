/*
 * Turns a row of the button table into the closure that runs when its button is clicked.
 * CommandFor looks at the row's place command first, then at its menu and last at its id, so
 * purchases and orders that need a spot on the map have no case of their own. The closures capture
 * small values by copy and ask for the host, the panel and the selection only when they run.
 * Changes to the farm leave as a GameAction through Host().Issue, while latches, list rows and
 * selection marks are changed at once.
 */
#include "game/ui/ButtonCommands.h"

#include <span>

#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Placement.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/PlayScreenHost.h"

namespace {

using B = ButtonId;

// The span is cut to the current cow count, so take it anew at each use and do not keep it while
// the herd may change.
std::span<const OwnedEntity<Cow>> Herd() { return Host().Tables().herd.Used(Host().Accounts().cowCount); }
std::span<const OwnedEntity<Farmer>> Farmers() { return Host().Tables().farmers.Used(Host().Accounts().farmerCount); }

// Relies on each of the world's items, from 0 to ItemCount() - 1, being a Building: the cast's
// result is used without a test.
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
  Host().ClearSelection();
  controlPanel.CloseItems();
  Host().StartPlacing(placeCommand);
}

// A button's action, for the start of the next step.
Button::Command Issuing(GameAction action) {
  // The action is captured by value, because the one passed in is a temporary that is gone long
  // before the click.
  return [action](Button&) { Host().Issue(action); };
}

// The action of the selected farmer (its a), when one is selected.
void IssueForSelectedFarmer(GameAction action) {
  // The farmer is looked up at the click, since the selection differs from one click to the next.
  // The action is a by-value copy, so filling in its a leaves the caller's untouched; with no
  // farmer selected nothing is issued.
  if (const Farmer* farmer = Host().SelectedFarmer()) {
    action.a = farmer->listIndex;
    Host().Issue(action);
  }
}

// The selected farmer's order with no place to pick; the farm notes why one
// cannot be carried out, for the player to hear.
Button::Command FarmerOrder(FarmerOrderKind order) {
  return [order](Button&) {
    // An earlier choice that was still waiting for a spot on the map must not stay in force beside
    // this order.
    Host().SetPlaceCommand(PlaceCommand::kNone);
    // The 0 only holds the place of a, which IssueForSelectedFarmer overwrites with the farmer's
    // list index.
    IssueForSelectedFarmer(GameAction{ActionKind::kOrder, 0, static_cast<int32_t>(order)});
  };
}

// The production sheet opens on the farm tab, whatever was open.
void OpenProductionSheet(Button&) {
  Host().ClearSelection();
  controlPanel.CloseAll();
  // The latches must follow CloseAll, which would release all three. A sheet is drawn only while
  // the farm tab, the balances button and the sheet's own button are all latched, so each level is
  // set by hand. The results of Get are used untested: the panel must have been built.
  controlPanel.Get(B::kFarmTab)->latched = true;
  controlPanel.Get(B::kBalances)->latched = true;
  controlPanel.Get(B::kSheetProduction)->latched = true;
}

// The entry in the slot of the chosen list becomes the only selection of
// both lists and the buildings, and the view centres on it.
template <class Chosen, class Other>
void SelectInList(std::span<const OwnedEntity<Chosen>> chosen, std::span<const OwnedEntity<Other>> other,
                  int32_t slot) {
  // The row latches released here come back from the selected marks, which
  // ControlPanel::UpdateList reads on each update.
  controlPanel.CloseItems();
  for (size_t i = 0; i < chosen.size(); ++i) {
    // Slot 2 of a herd of 5 selects entry 2 and clears 0, 1, 3 and 4; a slot past the end matches
    // nothing and leaves both lists without a selection.
    if (static_cast<int32_t>(i) == slot) {
      chosen[i]->Select();
      CentreOnCreature(*chosen[i]);
    } else {
      chosen[i]->sprite.selected = 0;
    }
  }
  for (const OwnedEntity<Other>& entry : other) entry->sprite.selected = 0;
  ClearBuildingMarks();
  Host().SetPlaceCommand(PlaceCommand::kNone);
}

// The job (2 .. 8) of the first latched job button, 0 for none.
int32_t ChosenJob() {
  // The order of this array is the order of the job codes: the index plus Farmer::kHandMilking is
  // the job, so kJobCleaning at index 2 gives 4.
  constexpr ButtonId kJobs[] = {B::kJobMilking, B::kJobAutoMilking, B::kJobCleaning, B::kJobFeeding,
                                B::kJobBedding, B::kJobStabling,    B::kJobPasturing};
  for (size_t i = 0; i < std::size(kJobs); ++i) {
    if (controlPanel.Latched(kJobs[i])) return static_cast<int32_t>(i) + Farmer::kHandMilking;
  }
  return 0;
}

// One farmer more, or fewer, on the chosen job.
Button::Command Staffing(ActionKind kind) {
  return [kind](Button&) {
    // The job is read at the click, so one button serves whichever job is latched then. The 0 for
    // no job must not reach the host as a job number.
    const int32_t job = ChosenJob();
    if (job != 0) Host().Issue(GameAction{kind, job});
  };
}

Button::Command Skill(int32_t skill) {
  return [skill](Button&) { IssueForSelectedFarmer(GameAction{ActionKind::kLearnSkill, 0, skill}); };
}

// An enlargement of the farm, which nothing stays selected for.
Button::Command Enlargement(ActionKind kind) {
  return [kind](Button&) {
    Host().ClearSelection();
    controlPanel.CloseItems();
    Host().SetPlaceCommand(PlaceCommand::kNone);
    Host().Issue(GameAction{kind});
  };
}

// A sale of the selected building or piece of equipment: whoever was
// heading for it loses it.
void SellSelectedBuilding(Button&) {
  // CloseItems releases buttons but leaves the selection marks alone, so the selected building can
  // still be found after it.
  controlPanel.CloseItems();
  if (const Building* building = Host().SelectedBuilding()) {
    Host().Issue(GameAction{ActionKind::kSellBuilding, building->index});
  }
}

// A dismissal: the open menu's commands close first.
Button::Command Dismissal(ActionKind kind) {
  return [kind](Button&) {
    controlPanel.CloseItems();
    Host().Issue(GameAction{kind});
  };
}

}  // namespace

void SelectCowInList(int32_t slot) { SelectInList(Herd(), Farmers(), slot); }

void SelectFarmerInList(int32_t slot) { SelectInList(Farmers(), Herd(), slot); }

Button::Command CommandFor(const ButtonRow& row) {
  if (row.placeCommand >= PlaceCommand::kFirstBuilding) {
    // The number is copied out of the row, so the closure holds no reference to it.
    const int32_t command = row.placeCommand;
    return [command](Button&) { StartPurchase(command); };
  }
  // Orders such as kOrderMove end here: the place command is set and the selection stays, because
  // the selected farmer is the one to carry it out. StartPurchase would clear it.
  if (row.placeCommand > PlaceCommand::kNone) {
    const int32_t command = row.placeCommand;
    return [command](Button&) { Host().SetPlaceCommand(command); };
  }
  if (row.menu == Menu::kQuality) return OpenProductionSheet;
  // The options tab is a kTab row too, so it has to be caught before the switch below, which would
  // close the menus but not reset the slot list.
  if (row.id == B::kOptionsTab) {
    return [](Button&) {
      controlPanel.CloseAll();
      controlPanel.ShowSlotList();
    };
  }
  switch (row.menu) {
    // CloseAll releases the clicked tab along with the others, so that tab's own latch has to be
    // set after this command has run.
    case Menu::kTab: return [](Button&) { controlPanel.CloseAll(); };
    case Menu::kTown: return [](Button&) { controlPanel.CloseSubmenus(); };
    // These are the sheet buttons. B::kBalances, which opens them, belongs to the kFarm menu and
    // gets its command from the id switch.
    case Menu::kBalances:
      return [](Button&) {
        Host().ClearSelection();
        controlPanel.CloseItems();
      };
    default: break;
  }
  switch (row.id) {
    case B::kCloseWindow:
    case B::kExit: return [](Button&) { Host().QuitMatch(); };
    case B::kRestoreWindow: return [](Button&) { Host().RequestWindow(); };
    case B::kMinimiseWindow: return [](Button&) { Host().RequestMinimise(); };
    case B::kAbout: return [](Button&) { Host().OpenManual(); };
    case B::kCloseMessage: return [](Button&) { messagePanel.Hide(); };
    case B::kCredits:
      return [](Button&) {
        controlPanel.CloseItems();
        Host().StartCredits();
      };
    case B::kNewDay:
      return [](Button&) {
        Host().SetPlaceCommand(PlaceCommand::kNone);
        Host().Issue(GameAction{ActionKind::kNewDay});
      };
    case B::kSlower: return Issuing(GameAction{ActionKind::kSlower});
    case B::kFaster: return Issuing(GameAction{ActionKind::kFaster});
    case B::kCows:
    case B::kFarmers:
      return [cows = row.id == B::kCows](Button&) {
        controlPanel.CloseSubmenus();
        // The offset is reset before the layout, which places the rows by it; otherwise a list
        // would open where the last one was scrolled to.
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
        // CloseSubmenus has just released the jobs, so one is latched here to give the add and
        // remove buttons a job from the start.
        controlPanel.Get(B::kJobMilking)->latched = true;
      };
    case B::kBalances: return [](Button&) { controlPanel.CloseSubmenus(); };
    case B::kJobMilking:
    case B::kJobAutoMilking:
    case B::kJobCleaning:
    case B::kJobFeeding:
    case B::kJobBedding:
    case B::kJobStabling:
    // The job latched before must be released, since ChosenJob takes the first one it meets: with
    // milking still down, a click on cleaning would go unnoticed.
    case B::kJobPasturing: return [](Button&) { controlPanel.CloseItems(); };
    case B::kListUp: return [](Button&) { controlPanel.ScrollList(-1); };
    case B::kListDown: return [](Button&) { controlPanel.ScrollList(1); };
    case B::kJobAdd: return Staffing(ActionKind::kGiveJob);
    case B::kJobRemove: return Staffing(ActionKind::kTakeFromJob);
    case B::kSkillTransport: return Skill(Farmer::kTransport);
    case B::kSkillMilking: return Skill(Farmer::kMilkingSkill);
    case B::kSkillCleaning: return Skill(Farmer::kCleaningSkill);
    case B::kSkillAffinity: return Skill(Farmer::kAffinity);
    case B::kPromotion:
      return [](Button&) {
        Host().SetPlaceCommand(PlaceCommand::kNone);
        IssueForSelectedFarmer(GameAction{ActionKind::kPromote});
      };
    case B::kUpgradeHayBarn: return Enlargement(ActionKind::kUpgradeHayBarn);
    case B::kUpgradeDepot: return Enlargement(ActionKind::kUpgradeDepot);
    case B::kBuyLand: return Enlargement(ActionKind::kBuyLand);
    // The argument tells the two fodders apart. UpdateFodder checks the same actions, so the pairs
    // must change together.
    case B::kEconomyFodder: return Issuing(GameAction{ActionKind::kBuyFodder, 0});
    case B::kGoodFodder: return Issuing(GameAction{ActionKind::kBuyFodder, 1});
    case B::kBuyStraw: return Issuing(GameAction{ActionKind::kBuyStraw});
    case B::kMedicine1: return Issuing(GameAction{ActionKind::kBuyMedicine, 0});
    case B::kMedicine2: return Issuing(GameAction{ActionKind::kBuyMedicine, 1});
    case B::kMedicine3: return Issuing(GameAction{ActionKind::kBuyMedicine, 2});
    case B::kSellEquipment:
    case B::kSellBuilding: return SellSelectedBuilding;
    case B::kSpecialFodder: return Issuing(GameAction{ActionKind::kBuySpecialFodder});
    case B::kSpreadManure: return Issuing(GameAction{ActionKind::kFertilise});
    case B::kDisposeManure: return Issuing(GameAction{ActionKind::kDisposeManure});
    case B::kDiagnosis:
      return [](Button&) {
        if (const Cow* cow = Host().SelectedCow()) Host().Issue(GameAction{ActionKind::kDiagnose, cow->listIndex});
      };
    case B::kHireVet: return Issuing(GameAction{ActionKind::kHireVet});
    case B::kFireVet: return Dismissal(ActionKind::kFireVet);
    case B::kFireDirector: return Dismissal(ActionKind::kFireDirector);
    case B::kFireFarmer:
      return [](Button&) {
        controlPanel.CloseItems();
        IssueForSelectedFarmer(GameAction{ActionKind::kDismissFarmer});
      };
    case B::kSellBovine:
      return [](Button&) {
        controlPanel.CloseItems();
        if (const Cow* cow = Host().SelectedCow()) Host().Issue(GameAction{ActionKind::kSellCow, cow->listIndex});
      };
    case B::kSendScore: return [](Button&) { Host().SendScore(); };
    // Pause and resume send the wanted state, 1 or 0. The two audio buttons below share a toggle,
    // as UpdateOptions shows one of them at a time.
    case B::kPause: return Issuing(GameAction{ActionKind::kPause, 1});
    case B::kResume: return Issuing(GameAction{ActionKind::kPause, 0});
    case B::kAudioOn:
    case B::kAudioOff: return [](Button&) { Host().ToggleAudio(); };
    // chosenSlot is read at the click, so saving and loading act on the row chosen at that moment.
    case B::kSave: return [](Button&) { Host().SaveGame(controlPanel.chosenSlot); };
    case B::kLoad: return [](Button&) { Host().AskToLoad(controlPanel.chosenSlot); };
    case B::kOrderGetFood: return FarmerOrder(FarmerOrderKind::kGetFood);
    case B::kOrderDropFood: return FarmerOrder(FarmerOrderKind::kDropFood);
    case B::kOrderGetStraw: return FarmerOrder(FarmerOrderKind::kGetStraw);
    case B::kOrderDropStraw: return FarmerOrder(FarmerOrderKind::kDropStraw);
    case B::kOrderGetMilk: return FarmerOrder(FarmerOrderKind::kGetMilk);
    case B::kOrderDropMilk: return FarmerOrder(FarmerOrderKind::kDropMilk);
    case B::kOrderClean: return FarmerOrder(FarmerOrderKind::kClean);
    case B::kOrderDropCow: return FarmerOrder(FarmerOrderKind::kDropCow);
    // A row that no test above catches gets an empty command, so a new button needs a case here, a
    // menu rule or a place command in the table before a click does anything.
    default: return nullptr;
  }
}
