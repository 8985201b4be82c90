#pragma once

// Every named button of the play screen in one table: the menu that shows
// it, its pictures' folder under "Pulsanti", its tool-tip text key, its
// place on the 800 x 600 screen, whether it stays pressed, its price, its
// requirement code and, for a purchase, the place command it starts. The
// control panel creates the buttons in table order.

#include <array>
#include <cstdint>

#include "game/data/GameParams.h"

// Which latched button a button belongs to; kFixed ones show always (or by
// their own rule), the others while their menu is open.
enum class Menu : uint8_t {
  kFixed,
  kWindow,   // full screen in true colour only
  kQuality,  // one of the four, by the stored milk's quality
  kTab,
  kFarm,  // the farm tab's sub-menus
  kManagement,
  kBalances,
  kTown,  // the town tab's sub-menus
  kStore,
  kYard,
  kFodder,
  kPharmacy,
  kMarket,
  kEmployment,
  kContactSite,
  kOptions,
  kOrders,  // the selected farmer's
  kSkills,
  kListScroll,
};

// One per table row, in table order.
// clang-format off
enum class ButtonId : uint8_t {
  kCloseWindow, kRestoreWindow, kMinimiseWindow, kAbout, kCloseMessage, kCredits, kNewDay, kSlower, kFaster,
  kQualityBest, kQualityGood, kQualityFair, kQualityPoor,
  kFarmTab, kTownTab, kOptionsTab,
  kCows, kFarmers, kManagement, kBalances,
  kJobMilking, kJobAutoMilking, kJobCleaning, kJobFeeding, kJobBedding, kJobStabling, kJobPasturing, kJobRemove,
  kJobAdd,
  kSheetHerd, kSheetStaff, kSheetEquipment, kSheetProduction, kSheetGeneral,
  kStore, kYard, kFodder, kPharmacy, kMarket, kEmployment, kContactSite,
  kBuyDrinkingTrough, kBuyHayTrough, kBuyFeedTrough, kBuyBed, kBuyMilkingMachine, kBuyCooler, kBuyCupboard,
  kSellEquipment,
  kBuildHayBarn, kUpgradeHayBarn, kBuildStrawStack, kBuildDepot, kUpgradeDepot, kBuildMilkSilo, kBuildFodderSilo,
  kBuildSchool, kBuyLand, kSellBuilding,
  kEconomyFodder, kGoodFodder, kSpecialFodder, kBuyStraw, kSpreadManure, kDisposeManure,
  kMedicine1, kMedicine2, kMedicine3, kDiagnosis,
  kBuyBruna, kBuyJersey, kBuyFrisona, kBuyBull, kSellBovine,
  kHireFarmer, kHireVet, kFireFarmer, kFireDirector, kFireVet,
  kSendScore,
  kPause, kResume, kAudioOn, kAudioOff, kSave, kLoad, kExit,
  kOrderMove, kOrderGetFood, kOrderDropFood, kOrderGetMilk, kOrderDropMilk, kOrderClean, kOrderGetStraw,
  kOrderDropStraw, kOrderGetCow, kOrderDropCow,
  kSkillTransport, kSkillMilking, kSkillCleaning, kSkillAffinity, kPromotion,
  kListUp, kListDown,
  kCount
};
// clang-format on

// A price read from the parameters when the button is made: a field, or a
// bovine's purchase price by breed.
struct Price {
  float GameParams::*field = nullptr;
  int8_t breed = -1;
  float Of(const GameParams& params) const;
};

struct ButtonRow {
  ButtonId id;
  Menu menu;
  const char* folder;
  const char* text;  // text table key
  int16_t x, y;
  bool latching;
  Price price;
  uint8_t requirement;
  int8_t placeCommand;  // what a purchase places; 0 for the other buttons
};

constexpr size_t kButtonCount = static_cast<size_t>(ButtonId::kCount);

const std::array<ButtonRow, kButtonCount>& ButtonTable();
const ButtonRow& RowOf(ButtonId id);
