#pragma once

// Every button of the play screen: the fixed ones, the three tabs with their
// menus, the milk-quality indicator, the herd and farmer lists and the
// selected farmer's orders; which of them show in a frame, what they do,
// and their drawing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/accounts/SlotSummary.h"
#include "game/match/GameAction.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonTable.h"

class Creature;

class ControlPanel {
 public:
  // A list shows this many rows from listOffset on.
  static constexpr int32_t kListRows = 5;
  static constexpr int32_t kCowSlots = 60;
  static constexpr int32_t kFarmerSlots = 10;
  // The options' list of saved-game slots: "Nuvo.sav", then 1 to 10.
  static constexpr int32_t kSaveRows = SaveSlots::kSlots + 1;

  // Creates the named buttons in table order, then the list rows. The
  // window buttons are made only for a true-colour display.
  void Build();
  // Destroys every button.
  void Free();
  // The frame's buttons in order: window, message, fixed, tabs, quality,
  // the open menu, the selected farmer's orders. A click on a button is
  // consumed there and runs its command.
  void Update();
  // The message panel while it shows, then every button updated this frame.
  void Draw();
  // The open list's names, the management's counts or the open balance
  // sheet.
  void DrawTexts();

  // Release latched buttons: the open sub-menu's commands; and the
  // sub-menus; and the tabs.
  void CloseItems();
  void CloseSubmenus();
  void CloseAll();
  // Every menu closes and the options tab opens, its slot list from the
  // top and read afresh.
  void OpenOptions();
  // The options tab was opened: its slot list from the top, read afresh.
  void ShowSlotList();

  // Rows listOffset .. listOffset + 4 of the list, the offset kept within
  // the list; the scroll buttons usable where there is more.
  void LayoutCowList();
  void LayoutFarmerList();
  // One row up (by -1) or down (by 1) in the open list, while there is more.
  void ScrollList(int32_t by);

  // The text of slot n's row in the options' list: its name, then the
  // match's month, year and farm value, or why there is none.
  static std::u16string SaveRowText(int32_t slot);

  Button* Get(ButtonId id) const { return named[static_cast<size_t>(id)].get(); }
  bool Latched(ButtonId id) const;
  // The quality of the stored milk, 0 (best) to 3.
  static int32_t MilkQualityLevel();

  // A button took the left press in this frame: the map ignores it.
  bool pointerCaptured = false;
  int32_t listOffset = 0;
  std::array<std::unique_ptr<Button>, kButtonCount> named;
  // By herd slot: the happy and the angry row; by farmer slot: one row.
  std::array<std::array<std::unique_ptr<Button>, 2>, kCowSlots> cowRows;
  std::array<std::unique_ptr<Button>, kFarmerSlots> farmerRows;
  // By save slot: one row; the chosen one is where the options' save and
  // load buttons save and load.
  std::array<std::unique_ptr<Button>, kSaveRows> saveRows;
  int32_t chosenSlot = SaveSlots::kQuick;
  // The buttons the last frame showed, in drawing order.
  std::vector<const Button*> drawn;

 private:
  // Updates the button with its own availability; a missing one (a window
  // button in 8-bit colour) is skipped.
  void Show(ButtonId id, bool checkCost = false, bool worksWhilePaused = false);
  void ShowIf(ButtonId id, bool available, bool checkCost = false, bool worksWhilePaused = false);
  // Shown, and offered when the action it issues may be done now (its
  // price paid included).
  void ShowFor(ButtonId id, const GameAction& action);
  void UpdateFixed();
  void UpdateFarmMenu();
  void UpdateTownMenu();
  void UpdateStore();
  void UpdateYard();
  void UpdateFodder();
  void UpdatePharmacy();
  void UpdateMarket();
  void UpdateEmployment();
  void UpdateOptions();
  // The herd list, the farmer list or the options' slot list: its length
  // and the row buttons of an entry; the one the open menu shows.
  enum class List { kCows, kFarmers, kSaves };
  static int32_t ListCount(List list);
  std::vector<Button*> RowsOf(List list, int32_t entry) const;
  List OpenList() const;
  void LayoutList(List list);
  // The creature in a slot of the herd or farmer list.
  static const Creature* ListEntry(bool cows, int32_t slot);
  void UpdateList(bool cows);
  void DrawListNames(bool cows) const;
  void UpdateSaveList();
  void DrawSaveList() const;
  void UpdateSelectedFarmer();
  void UpdateMenu(Menu menu);
  void Release(Menu menu);
  void ReleaseRows();
};

extern ControlPanel controlPanel;
