/*
 * Owns the play screen's buttons and decides on each update which of them appear, can be used and
 * stay pressed. Build makes the named ones from the table and adds the cow, farmer and save rows.
 * Update then works down from the tabs: a sub-menu is reached only while the button above it is
 * latched, so the latches themselves are the record of what is open. Draw paints the buttons
 * marked as shown, and DrawTexts adds names, save rows and sheets by the same latches. listOffset
 * and chosenSlot tie the layout, the scrolling and the texts of the lists together.
 */
#include "game/ui/ControlPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/accounts/Calendar.h"
#include "game/accounts/EntityTables.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Display.h"
#include "game/engine/Sound.h"
#include "game/engine/TextDraw.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Herd.h"
#include "game/farm/InfoText.h"
#include "game/farm/World.h"
#include "game/ui/ButtonCommands.h"
#include "game/ui/FarmSheets.h"
#include "game/ui/MessagePanel.h"
#include "game/ui/PlayScreenHost.h"
#include "game/ui/Requirements.h"

ControlPanel controlPanel;

namespace {

using B = ButtonId;

// The list rows: their left edge, the first row's top and the step down.
constexpr int32_t kRowX = 606;
constexpr int32_t kFirstRowY = 184;
// Row i of a list has its top at 184 + 21 * i, so row 2 stands at 226.
constexpr int32_t kRowStep = 21;
// A row's name is written right of its picture.
constexpr int32_t kRowTextX = 24;
constexpr int32_t kRowTextY = 5;
// A slot's row has no picture on its left: its text takes the whole width.
constexpr int32_t kSaveRowTextX = 5;
constexpr TextColour kBlack{0, 0, 0};
constexpr TextColour kSelectedGreen{0x50, 0xDC, 0x8C};
// Milk below this is no stock worth grading.
constexpr float kGradedMilk = 0.01f;

// The menus whose buttons are commands inside a sub-menu, released by
// CloseItems.
constexpr Menu kItemMenus[] = {Menu::kManagement, Menu::kBalances, Menu::kStore,      Menu::kYard,       Menu::kFodder,
                               Menu::kPharmacy,   Menu::kMarket,   Menu::kEmployment, Menu::kContactSite};

const ItemRegistry& Items() { return world.items; }

// The selected item when it is of a kind between first and last and no cow
// or farmer has claimed it: what the sell buttons sell.
bool SellableSelected(BuildingType first, BuildingType last) {
  // The kinds are compared as a range, so the order of BuildingType's values matters: a kind
  // inserted between two limits becomes sellable by that button.
  const Building* building = Host().SelectedBuilding();
  return building && !building->inUse && building->type >= first && building->type <= last;
}

Button::Spec SpecOf(const ButtonRow& row) {
  Button::Spec spec;
  spec.x = row.x;
  spec.y = row.y;
  spec.folder = row.folder;
  spec.text = TextTable::Get(row.text);
  spec.latching = row.latching;
  // The amount is fixed here, when the button is made. The command is left empty for Build to fill
  // in.
  spec.cost = row.price.Of(gameParams);
  spec.requirement = row.requirement;
  return spec;
}

// Each row is made at the first row's place; LayoutList moves those in view to where they belong.
Button::Spec RowSpec(const char* folder, const char* text) {
  Button::Spec spec;
  spec.x = kRowX;
  spec.y = kFirstRowY;
  spec.folder = folder;
  spec.text = TextTable::Get(text);
  spec.latching = true;
  return spec;
}

}  // namespace

void ControlPanel::Build() {
  // Starting from nothing matters for the buttons skipped below: after a change to 8-bit colour
  // the old window buttons would otherwise stay in named.
  Free();
  const bool trueColour = display.bitsPerPixel != 8;
  for (const ButtonRow& row : ButtonTable()) {
    // A skipped button leaves its entry in named null, which is why Show, ShowIf, Latched and
    // Release test the pointer.
    if (row.menu == Menu::kWindow && !trueColour) continue;
    auto& button = named[static_cast<size_t>(row.id)];
    button = std::make_unique<Button>(SpecOf(row));
    button->command = CommandFor(row);
  }
  Get(B::kNewDay)->available = false;
  // A farmer's salary is told before he is hired.
  Get(B::kHireFarmer)->tooltip += u" - " + Figure("SALARY=", "%.2f", double{gameParams.STIPENDIO_FATTORE});
  // Without a sound output the sound button cannot be used: it says why.
  if (!GameSound().HasOutput()) Get(B::kAudioOn)->tooltip = TextTable::Get("OPTIONS_AUDIO_NONE=");
  // A cow's slot gets two buttons for one place, one for each mood, of which UpdateList updates
  // one. The slot is captured by value, so a row selects whichever cow stands in that slot at the
  // click.
  for (int32_t slot = 0; slot < kCowSlots; ++slot) {
    cowRows[slot][0] = std::make_unique<Button>(RowSpec("MuccaFelice", "SELECT_COW="));
    cowRows[slot][1] = std::make_unique<Button>(RowSpec("MuccaArrabbiata", "SELECT_COW="));
    for (auto& row : cowRows[slot]) row->command = [slot](Button&) { SelectCowInList(slot); };
  }
  for (int32_t slot = 0; slot < kFarmerSlots; ++slot) {
    farmerRows[slot] = std::make_unique<Button>(RowSpec("Fattore", "SELECT_FARMER="));
    farmerRows[slot]->command = [slot](Button&) { SelectFarmerInList(slot); };
  }
  for (int32_t slot = 0; slot < kSaveRows; ++slot) {
    saveRows[slot] = std::make_unique<Button>(RowSpec("Salvataggio", "SELECT_SLOT="));
    // The command only records the choice; UpdateSaveList turns it into the pressed row. Capturing
    // this holds because the panel owns the row.
    saveRows[slot]->command = [this, slot](Button&) { chosenSlot = slot; };
  }
  chosenSlot = SaveSlots::kQuick;
  pointerCaptured = false;
  listOffset = 0;
}

void ControlPanel::Free() {
  for (auto& button : named) button.reset();
  for (auto& rows : cowRows) {
    for (auto& row : rows) row.reset();
  }
  for (auto& row : farmerRows) row.reset();
  for (auto& row : saveRows) row.reset();
  // drawn holds plain pointers to the buttons just destroyed, so it must be emptied with them.
  drawn.clear();
  pointerCaptured = false;
  listOffset = 0;
}

bool ControlPanel::Latched(ButtonId id) const {
  const Button* button = Get(id);
  return button && button->latched;
}

void ControlPanel::Show(ButtonId id, bool checkCost, bool worksWhilePaused) {
  if (Button* button = Get(id)) button->Update(checkCost, worksWhilePaused);
}

void ControlPanel::ShowIf(ButtonId id, bool available, bool checkCost, bool worksWhilePaused) {
  Button* button = Get(id);
  if (!button) return;
  // Set before Update, so that this frame's state already goes by it. The price is tested only for
  // a button that is available at all.
  button->available = available;
  button->Update(available && checkCost, worksWhilePaused);
}

// The action checked here has to be the one CommandFor issues for the same button, or it would be
// offered by one rule and act by another.
void ControlPanel::ShowFor(ButtonId id, const GameAction& action) { ShowIf(id, Host().Check(action).allowed); }

// Places the present unit value between best and worst in thirds, rounded to the nearest: 0 is the
// best grade and 3 the worst, in the order of the quality ids. With best 10 and worst 4, a value
// of 8 gives 3 * 2 / 6 + 0.5 = 1.5, cut to 1.
int32_t ControlPanel::MilkQualityLevel() {
  const float best = gameParams.VALORE_LATTE_FRISONE;
  // The malus is a percentage taken off: 20 percent off a value of 5 leaves 80 * 5 * 0.01 = 4.
  const float worst = (100.0f - gameParams.PERC_MALUS_3_RAZZE) * gameParams.VALORE_LATTE_MALATE * 0.01f;
  const float span = best - worst;
  // Equal best and worst values leave nothing to grade: the milk is as good
  // as it gets.
  if (!(span != 0.0f)) return 0;
  const float level = std::trunc(3.0f * (best - Host().Accounts().effectiveUnitValue) / span + 0.5f);
  // A unit value above best or below worst falls outside the scale; the clamp keeps the sum in
  // Update within the four quality ids. It comes before the cast, since a float too large for the
  // integer has no defined conversion.
  return static_cast<int32_t>(std::clamp(level, 0.0f, 3.0f));
}

void ControlPanel::Update() {
  pointerCaptured = false;
  UpdateFixed();
  Show(B::kFarmTab);
  Show(B::kTownTab);
  Show(B::kOptionsTab);
  if (Host().Accounts().storedMilk >= kGradedMilk) {
    Show(static_cast<ButtonId>(static_cast<int32_t>(B::kQualityBest) + MilkQualityLevel()));
  }
  // The latches are read after the tabs' own updates, in which a click may have changed them.
  if (Latched(B::kFarmTab)) UpdateFarmMenu();
  if (Latched(B::kTownTab)) UpdateTownMenu();
  if (Latched(B::kOptionsTab)) UpdateOptions();
  UpdateSelectedFarmer();
}

void ControlPanel::UpdateFixed() {
  if (!display.windowed && display.bitsPerPixel != 8) {
    Show(B::kCloseWindow, false, true);
    Show(B::kRestoreWindow, false, true);
    Show(B::kMinimiseWindow, false, true);
  }
  if (messagePanel.Visible()) Show(B::kCloseMessage);
  Show(B::kAbout);
  ShowIf(B::kCredits, !Host().Accounts().creditsRunning);
  ShowFor(B::kNewDay, GameAction{ActionKind::kNewDay});
  ShowFor(B::kSlower, GameAction{ActionKind::kSlower});
  ShowFor(B::kFaster, GameAction{ActionKind::kFaster});
}

void ControlPanel::UpdateMenu(Menu menu) {
  // Fits only menus whose buttons need no condition of their own, such as the town's shops and the
  // sheets.
  for (const ButtonRow& row : ButtonTable()) {
    if (row.menu == menu) Show(row.id);
  }
}

void ControlPanel::UpdateFarmMenu() {
  Show(B::kCows);
  Show(B::kFarmers);
  ShowIf(B::kManagement, Items().office != nullptr);
  Show(B::kBalances);
  // One branch at most runs, since the lists, the jobs and the sheets share the same part of the
  // screen.
  if (Latched(B::kManagement)) {
    for (ButtonId job = B::kJobMilking; job <= B::kJobPasturing;
         job = static_cast<ButtonId>(static_cast<int>(job) + 1)) {
      Show(job);
    }
    Show(B::kJobAdd);
    Show(B::kJobRemove);
  } else if (Latched(B::kCows)) {
    UpdateList(true);
  } else if (Latched(B::kFarmers)) {
    UpdateList(false);
  } else if (Latched(B::kBalances)) {
    UpdateMenu(Menu::kBalances);
  }
}

void ControlPanel::UpdateTownMenu() {
  UpdateMenu(Menu::kTown);
  // A shop's command releases the other shops, so these separate tests still open one at a time.
  if (Latched(B::kStore)) UpdateStore();
  if (Latched(B::kYard)) UpdateYard();
  if (Latched(B::kFodder)) UpdateFodder();
  if (Latched(B::kPharmacy)) UpdatePharmacy();
  if (Latched(B::kMarket)) UpdateMarket();
  if (Latched(B::kEmployment)) UpdateEmployment();
  if (Latched(B::kContactSite)) Show(B::kSendScore, true);
}

void ControlPanel::UpdateStore() {
  Show(B::kBuyDrinkingTrough, true);
  Show(B::kBuyHayTrough, true);
  // The feed trough waits for a fodder silo and the milking machine for a milk silo, besides their
  // price.
  ShowIf(B::kBuyFeedTrough, Items().fodderSilos.Count() > 0, true);
  Show(B::kBuyBed, true);
  ShowIf(B::kBuyMilkingMachine, Items().milkSilos.Count() > 0, true);
  Show(B::kBuyCooler, true);
  Show(B::kBuyCupboard, true);
  ShowIf(B::kSellEquipment, SellableSelected(BuildingType::DrinkingTrough, BuildingType::Freezer));
}

void ControlPanel::UpdateYard() {
  const ItemRegistry& items = Items();
  // Building and enlarging the barn share one place on the screen, so only one of the two may be
  // updated; the depot's pair below works alike.
  if (items.hayBarn) {
    ShowFor(B::kUpgradeHayBarn, GameAction{ActionKind::kUpgradeHayBarn});
  } else {
    Show(B::kBuildHayBarn, true);
  }
  ShowIf(B::kBuildStrawStack, !items.strawStack, true);
  if (items.depot) {
    ShowFor(B::kUpgradeDepot, GameAction{ActionKind::kUpgradeDepot});
  } else {
    Show(B::kBuildDepot, true);
  }
  Show(B::kBuildMilkSilo, true);
  Show(B::kBuildFodderSilo, true);
  ShowIf(B::kBuildSchool, !items.trainingCentre, true);
  ShowFor(B::kBuyLand, GameAction{ActionKind::kBuyLand});
  ShowIf(B::kSellBuilding, SellableSelected(BuildingType::HayBarn, BuildingType::StrawStack));
}

void ControlPanel::UpdateFodder() {
  ShowFor(B::kEconomyFodder, GameAction{ActionKind::kBuyFodder, 0});
  ShowFor(B::kGoodFodder, GameAction{ActionKind::kBuyFodder, 1});
  ShowFor(B::kSpecialFodder, GameAction{ActionKind::kBuySpecialFodder});
  ShowFor(B::kBuyStraw, GameAction{ActionKind::kBuyStraw});
  ShowFor(B::kSpreadManure, GameAction{ActionKind::kFertilise});
  ShowFor(B::kDisposeManure, GameAction{ActionKind::kDisposeManure});
}

void ControlPanel::UpdatePharmacy() {
  for (int32_t kind = 0; kind < 3; ++kind) {
    ShowFor(static_cast<ButtonId>(static_cast<int32_t>(B::kMedicine1) + kind),
            GameAction{ActionKind::kBuyMedicine, kind});
  }
  const Cow* cow = Host().SelectedCow();
  // -1 stands for no selected cow. The check is made all the same, so the button still gets its
  // update and keeps its place in the menu.
  ShowFor(B::kDiagnosis, GameAction{ActionKind::kDiagnose, cow ? cow->listIndex : -1});
}

void ControlPanel::UpdateMarket() {
  const bool room = MarketHasRoom(Host().Accounts());
  ShowIf(B::kBuyBruna, room, true);
  ShowIf(B::kBuyJersey, room, true);
  ShowIf(B::kBuyFrisona, room, true);
  ShowIf(B::kBuyBull, room, true);
  // Looked up only after the purchase buttons: the command of a clicked one runs StartPurchase,
  // which clears the selection. UpdateEmployment waits in the same way before it asks for the
  // farmer.
  const Cow* cow = Host().SelectedCow();
  ShowFor(B::kSellBovine, GameAction{ActionKind::kSellCow, cow ? cow->listIndex : -1});
}

void ControlPanel::UpdateEmployment() {
  // A button's command runs inside its update, and firing the last director
  // closes the office: each button is checked afresh.
  ShowIf(B::kHireFarmer, Host().Accounts().farmerCount < EntityTables::kFarmerSize);
  ShowFor(B::kHireVet, GameAction{ActionKind::kHireVet});
  const Farmer* farmer = Host().SelectedFarmer();
  ShowFor(B::kFireFarmer, GameAction{ActionKind::kDismissFarmer, farmer ? farmer->listIndex : -1});
  ShowFor(B::kFireDirector, GameAction{ActionKind::kFireDirector});
  ShowFor(B::kFireVet, GameAction{ActionKind::kFireVet});
}

void ControlPanel::UpdateOptions() {
  Show(Host().Paused() ? B::kResume : B::kPause, false, true);
  if (GameSound().HasOutput()) {
    Show(Host().AudioOn() ? B::kAudioOff : B::kAudioOn, false, true);
  } else {
    ShowIf(B::kAudioOn, false);
  }
  Show(B::kSave, false, true);
  // A slot without a saved match makes the button unavailable, and it is then not exempted from
  // the pause either. The rows are updated later, so a newly clicked slot counts here from the
  // next update on.
  const bool loadable = Host().SlotSummary(chosenSlot).state == SaveSlots::Summary::State::kSaved;
  ShowIf(B::kLoad, loadable, false, loadable);
  Show(B::kExit, false, true);
  UpdateSaveList();
}

// Each row names its slot, the match's month and year and the farm's value;
// its tool-tip adds the hour. The chosen row stays pressed.
void ControlPanel::UpdateSaveList() {
  LayoutList(List::kSaves);
  for (int32_t i = 0; i < kListRows && listOffset + i < kSaveRows; ++i) {
    const int32_t slot = listOffset + i;
    Button& row = *saveRows[slot];
    const SaveSlots::Summary& summary = Host().SlotSummary(slot);
    row.tooltip = std::u16string(TextTable::Get("SELECT_SLOT=")) + u" - " + SaveSlots::DateText(summary);
    if (summary.state == SaveSlots::Summary::State::kSaved) row.tooltip += u" - " + SaveSlots::ValueText(summary);
    // Written from chosenSlot before each row's update, so the choice has one source. When a click
    // changes it, rows already passed follow on the next update.
    row.latched = slot == chosenSlot;
    row.Update(false, true);
  }
  Show(B::kListUp, false, true);
  Show(B::kListDown, false, true);
}

int32_t ControlPanel::ListCount(List list) {
  switch (list) {
    case List::kCows: return static_cast<int32_t>(Host().Accounts().cowCount);
    case List::kFarmers: return static_cast<int32_t>(Host().Accounts().farmerCount);
    case List::kSaves: break;
  }
  return kSaveRows;
}

// Callers use the result without a test, so slot must lie below the list's count.
const Creature* ControlPanel::ListEntry(bool cows, int32_t slot) {
  if (cows) return Host().Tables().herd[static_cast<uint32_t>(slot)];
  return Host().Tables().farmers[static_cast<uint32_t>(slot)];
}

// For a cow the contented row comes first and the angry one second, the order UpdateList indexes
// by. The pointers are borrowed; the panel keeps the buttons.
std::vector<Button*> ControlPanel::RowsOf(List list, int32_t entry) const {
  switch (list) {
    case List::kCows: return {cowRows[entry][0].get(), cowRows[entry][1].get()};
    case List::kFarmers: return {farmerRows[entry].get()};
    case List::kSaves: break;
  }
  return {saveRows[entry].get()};
}

// Farmers is also the answer when no list is open, so ask only while one is. The scroll buttons
// keep to this, as they are updated together with a list.
ControlPanel::List ControlPanel::OpenList() const {
  if (Latched(B::kOptionsTab)) return List::kSaves;
  return Latched(B::kCows) ? List::kCows : List::kFarmers;
}

void ControlPanel::LayoutList(List list) {
  const int32_t count = ListCount(list);
  // Keeps the window inside a list that may have shrunk. Were kListRows 5, an offset of 4 over 7
  // entries would become 2; with 3 entries the limit is -2, and the outer max brings it back to 0.
  listOffset = std::max(0, std::min(listOffset, count - kListRows));
  const int32_t capacity = list == List::kCows ? kCowSlots : list == List::kFarmers ? kFarmerSlots : kSaveRows;
  // Hides the whole capacity and not just the entries in use, so that rows scrolled away or left
  // by a sold cow are not drawn. The callers' loops then update those in view.
  for (int32_t entry = 0; entry < capacity; ++entry) {
    for (Button* row : RowsOf(list, entry)) row->shown = false;
  }
  for (int32_t i = 0; i < kListRows && listOffset + i < count; ++i) {
    for (Button* row : RowsOf(list, listOffset + i)) row->MoveTo(kRowX, kFirstRowY + kRowStep * i);
  }
  Get(B::kListUp)->available = listOffset > 0;
  Get(B::kListDown)->available = listOffset < count - kListRows;
}

void ControlPanel::LayoutCowList() { LayoutList(List::kCows); }

void ControlPanel::LayoutFarmerList() { LayoutList(List::kFarmers); }

// The rows follow the list as it changes: laid out anew every frame, each
// latched while its cow or farmer is the selected one. A cow's row shows
// her mood.
void ControlPanel::UpdateList(bool cows) {
  const List list = cows ? List::kCows : List::kFarmers;
  LayoutList(list);
  for (int32_t i = 0; i < kListRows && listOffset + i < ListCount(list); ++i) {
    const int32_t slot = listOffset + i;
    const Creature* entry = ListEntry(cows, slot);
    // The picture's name tells the mood, so the string must match the folder Build gives to the
    // first row. The cast is reached only when cows is true, when the entry is known to be a Cow.
    const bool angry = cows && std::string_view(static_cast<const Cow*>(entry)->HerdListPicture()) != "MuccaFelice";
    Button& row = *RowsOf(list, slot)[angry ? 1 : 0];
    row.latched = entry->sprite.selected != 0;
    row.Update(false, false);
  }
  Show(B::kListUp);
  Show(B::kListDown);
}

void ControlPanel::ScrollList(int32_t by) {
  const List list = OpenList();
  // These are the limits LayoutList uses for the two buttons' availability, tested again before
  // the offset moves.
  if (by < 0 && listOffset <= 0) return;
  if (by > 0 && listOffset + kListRows >= ListCount(list)) return;
  listOffset += by;
  LayoutList(list);
}

void ControlPanel::UpdateSelectedFarmer() {
  const Farmer* farmer = Host().SelectedFarmer();
  if (!farmer) return;
  const ItemRegistry& items = Items();
  // Orders are offered only to a farmer without a standing job who is not loading food or straw;
  // the skills and the promotion further down are offered either way.
  if (farmer->job == Farmer::kNoJob && farmer->phase != Farmer::kLoadingFood &&
      farmer->phase != Farmer::kLoadingStraw) {
    Show(B::kOrderMove);
    ShowIf(B::kOrderClean, items.depot != nullptr);
    // cowLed is an index in which 0 is a real cow, hence the test for >= 0. Here and below,
    // opposite orders share a place, and what he leads or carries decides which one appears: with
    // strawCarried at 0.5 it is the drop order, at 0 the get order.
    Show(farmer->cowLed >= 0 ? B::kOrderDropCow : B::kOrderGetCow);
    if (farmer->foodCarried > 0.0f) {
      ShowIf(B::kOrderDropFood, items.fodderTroughs.Count() > 0);
    } else {
      ShowIf(B::kOrderGetFood, items.hayBarn != nullptr);
    }
    if (farmer->strawCarried > 0.0f) {
      ShowIf(B::kOrderDropStraw, items.beds.Count() > 0);
    } else {
      ShowIf(B::kOrderGetStraw, items.strawStack != nullptr);
    }
    if (farmer->milkCarried > 0.0f) {
      ShowIf(B::kOrderDropMilk, items.freezers.Count() > 0);
    } else {
      Show(B::kOrderGetMilk);
    }
  }
  for (int32_t skill = 0; skill < Farmer::kSkillCount; ++skill) {
    // A full bar leaves nothing to learn, so the button gets no update at all instead of appearing
    // disabled.
    if (farmer->skillBars[skill].Full()) continue;
    ShowFor(static_cast<ButtonId>(static_cast<int32_t>(B::kSkillTransport) + skill),
            GameAction{ActionKind::kLearnSkill, farmer->listIndex, skill});
  }
  ShowIf(B::kPromotion, farmer->PromotionOffered(), true);
}

// Clears latches without running any command, so it can be called from inside one.
void ControlPanel::Release(Menu menu) {
  for (const ButtonRow& row : ButtonTable()) {
    if (row.menu != menu) continue;
    if (Button* button = Get(row.id)) button->latched = false;
  }
}

// The save rows are left out, because their latch follows chosenSlot and not a click.
void ControlPanel::ReleaseRows() {
  for (auto& rows : cowRows) {
    for (auto& row : rows) {
      if (row) row->latched = false;
    }
  }
  for (auto& row : farmerRows) {
    if (row) row->latched = false;
  }
}

// The closing functions are nested, each calling the narrower one: this one leaves the open list
// or shop standing, CloseSubmenus leaves only the tab, and CloseAll releases that too.
void ControlPanel::CloseItems() {
  for (Menu menu : kItemMenus) Release(menu);
  ReleaseRows();
}

void ControlPanel::CloseSubmenus() {
  CloseItems();
  Release(Menu::kFarm);
  Release(Menu::kTown);
}

void ControlPanel::CloseAll() {
  CloseSubmenus();
  Release(Menu::kTab);
}

void ControlPanel::OpenOptions() {
  CloseAll();
  // Does by hand what a click on the tab does. The latch must come after CloseAll, which releases
  // the tabs.
  if (Button* options = Get(B::kOptionsTab)) options->latched = true;
  ShowSlotList();
}

void ControlPanel::ShowSlotList() {
  listOffset = 0;
  // The summaries are refreshed when the list opens; the rows then only read them through
  // SlotSummary on each frame.
  Host().RefreshSlotSummaries();
}

void ControlPanel::Draw() {
  // The message panel is painted first, so that its own close button lands on top of it.
  if (messagePanel.Visible()) messagePanel.Draw();
  drawn.clear();
  for (Button* button : ButtonRegistry()) {
    if (!button->shown) continue;
    // Records what was painted in this pass, in drawing order.
    drawn.push_back(button);
    button->Draw();
  }
}

void ControlPanel::DrawTexts() {
  if (Latched(B::kOptionsTab)) DrawSaveList();
  if (!Latched(B::kFarmTab)) return;
  if (Latched(B::kCows) || Latched(B::kFarmers)) {
    DrawListNames(Latched(B::kCows));
  } else if (Latched(B::kManagement)) {
    DrawManagementPanel();
  } else if (Latched(B::kBalances)) {
    // The loop ends at the first latched sheet, so two are not written over each other.
    for (ButtonId sheet : {B::kSheetHerd, B::kSheetStaff, B::kSheetEquipment, B::kSheetProduction, B::kSheetGeneral}) {
      if (Latched(sheet)) {
        DrawBalanceSheet(sheet);
        break;
      }
    }
  }
}

void ControlPanel::DrawListNames(bool cows) const {
  const List list = cows ? List::kCows : List::kFarmers;
  for (int32_t i = 0; i < kListRows && listOffset + i < ListCount(list); ++i) {
    const Creature* creature = ListEntry(cows, listOffset + i);
    // The first row serves for the position whichever mood is showing, because LayoutList moves
    // both buttons of a slot together.
    const Button& row = *RowsOf(list, listOffset + i)[0];
    DrawText(row.x + kRowTextX, row.y + kRowTextY, creature->displayName.data(),
             creature->sprite.selected ? kSelectedGreen : kBlack);
  }
}

// "Rapido" names "Nuvo.sav"; the month is its name's first three letters
// and the value is in whole euros, so that the row holds them.
std::u16string ControlPanel::SaveRowText(int32_t slot) {
  const SaveSlots::Summary& summary = Host().SlotSummary(slot);
  std::u16string text =
      slot == SaveSlots::kQuick ? std::u16string(TextTable::Get("SLOT_QUICK=")) : Widen(std::to_string(slot).c_str());
  text += u' ';
  // The month, year and value below are used only for a saved match; in other states the text of
  // DateText follows the slot's name instead.
  if (summary.state != SaveSlots::Summary::State::kSaved) return text + SaveSlots::DateText(summary);
  // For slot 2, a month called Marzo, year 4 and a value of 12345.6 the row reads "2 Mar 4 12346".
  // A name shorter than three letters is taken whole.
  text += std::u16string(TextTable::Get("MONTHNAMES(%i)=", static_cast<int>(summary.clock.month))).substr(0, 3);
  text += u" " + Widen(std::to_string(summary.clock.year).c_str());
  char value[32];
  // The size given bounds the text to 31 characters, so a huge value is cut short and does not
  // overrun the buffer.
  std::snprintf(value, sizeof value, " %.0f", double{summary.farmValue});
  return text + Widen(value);
}

void ControlPanel::DrawSaveList() const {
  // Walks the same window as UpdateSaveList, from the offset its layout has clamped, so each text
  // falls on its own row.
  for (int32_t i = 0; i < kListRows && listOffset + i < kSaveRows; ++i) {
    const int32_t slot = listOffset + i;
    const Button& row = *saveRows[slot];
    DrawText(row.x + kSaveRowTextX, row.y + kRowTextY, SaveRowText(slot), slot == chosenSlot ? kSelectedGreen : kBlack);
  }
}
