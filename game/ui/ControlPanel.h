#pragma once

// Every button of the play screen: the fixed ones, the three tabs with their
// menus, the milk-quality indicator, the herd and farmer lists and the
// selected farmer's orders; which of them show in a frame, what they do,
// and their drawing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/Button.h"
#include "game/ui/ButtonTable.h"

class Creature;

class ControlPanel {
 public:
  // A list shows this many rows from listOffset on.
  static constexpr int32_t kListRows = 5;
  static constexpr int32_t kCowSlots = 60;
  static constexpr int32_t kFarmerSlots = 10;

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
  // Every menu closes and the options tab opens.
  void OpenOptions();

  // Rows listOffset .. listOffset + 4 of the list, the offset kept within
  // the list; the scroll buttons usable where there is more.
  void LayoutCowList();
  void LayoutFarmerList();
  // One row up (by -1) or down (by 1) in the open list, while there is more.
  void ScrollList(int32_t by);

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
  // The buttons the last frame showed, in drawing order.
  std::vector<const Button*> drawn;

 private:
  // Updates the button with its own availability; a missing one (a window
  // button in 8-bit colour) is skipped.
  void Show(ButtonId id, bool checkCost = false, bool worksWhilePaused = false);
  void ShowIf(ButtonId id, bool available, bool checkCost = false, bool worksWhilePaused = false);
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
  // The herd list (cows) or the farmer list: its length, the creature in a
  // slot, and the slot's row buttons.
  static int32_t ListCount(bool cows);
  static const Creature* ListEntry(bool cows, int32_t slot);
  std::vector<Button*> SlotRows(bool cows, int32_t slot) const;
  void LayoutList(bool cows);
  void UpdateList(bool cows);
  void DrawListNames(bool cows) const;
  void UpdateSelectedFarmer();
  void UpdateMenu(Menu menu);
  void Release(Menu menu);
  void ReleaseRows();
};

extern ControlPanel controlPanel;
