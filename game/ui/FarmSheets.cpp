/*
 * Draws the farm tab's figures as text straight from the host's accounts. Both entry points read
 * Host().Accounts() on each call and keep nothing between frames, so the host must be set before
 * either runs. The management panel pairs a fixed table of places with the job counts, while a
 * balance sheet first becomes a list of finished strings, chosen by its button, which are then
 * drawn one under the other.
 */
#include "game/ui/FarmSheets.h"

#include <string>
#include <vector>

#include "game/farm/InfoText.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/PlayScreenHost.h"

namespace {

constexpr TextColour kBlack{0, 0, 0};
constexpr TextColour kChosenGreen{0x50, 0xDC, 0x8C};

// The job counts stand right of the job buttons, in the buttons' order.
struct CountPlace {
  ButtonId job;
  int32_t x, y;
};
// An entry's index here is also its index into the accounts' jobCounts, so reordering the rows
// would put counts beside the wrong jobs.
constexpr CountPlace kJobCounts[] = {
    {ButtonId::kJobMilking, 657, 193},   {ButtonId::kJobAutoMilking, 657, 214}, {ButtonId::kJobCleaning, 657, 235},
    {ButtonId::kJobFeeding, 657, 256},   {ButtonId::kJobBedding, 776, 193},     {ButtonId::kJobStabling, 776, 214},
    {ButtonId::kJobPasturing, 776, 235},
};
constexpr int32_t kFreeFarmersX = 609;
constexpr int32_t kFreeFarmersY = 274;

constexpr int32_t kTitleX = 696;
constexpr int32_t kTitleY = 300;
constexpr int32_t kLinesX = 606;
constexpr int32_t kFirstLineY = 321;
// Line n, from 0, stands at 321 + 21 * n, so the ninth and last line of the general sheet is at
// 489.
constexpr int32_t kLineStep = 21;

// The cast makes the argument match %lld even where int64_t is a plain long.
std::u16string Count(const char* key, int64_t count) { return Figure(key, "%lld", static_cast<long long>(count)); }
std::u16string Amount(const char* key, double amount) { return Figure(key, "%.2f", amount); }

std::vector<std::u16string> SheetLines(ButtonId sheet, const FarmAccounts& g) {
  switch (sheet) {
    case ButtonId::kSheetHerd:
      return {Count("CATTLE=", g.cowCount),      Count("BULLS=", g.bullCount),
              Count("BRUNE=", g.brunaCount),     Count("JERSEY=", g.jerseyCount),
              Count("FRISONE=", g.frisonaCount), Count("SHE_CALVES=", g.femaleCalfCount),
              Count("CALVES=", g.maleCalfCount), Count("PREGNANT=", g.pregnantCount)};
    case ButtonId::kSheetStaff:
      return {Count("FARMERS=", g.farmerCount), Count("DIRECTORS=", g.directorCount),
              Count("VETERINARIES=", g.vetCount)};
    case ButtonId::kSheetEquipment:
      return {Amount("ECONOMIC_FOOD=", g.stockEconomicFodder), Amount("GOOD_FOOD=", g.stockGoodFodder),
              Amount("SPECIAL_FOOD=", g.stockSpecialFodder),   Amount("STRAW=", g.stockStraw),
              Amount("FERTILIZER=", g.stockFertilizer),        Count("BUILDINGS=", g.buildingCount),
              Count("EQUIPMENTS=", g.equipmentCount)};
    case ButtonId::kSheetProduction: {
      // The effective values mean nothing without milk in store.
      const bool milk = g.storedMilk > 0.0f;
      const auto unknown = [](const char* key) { return std::u16string(TextTable::Get(key)) + u" ???"; };
      return {Amount("STORED_MILK=", g.storedMilk), Amount("MILK_UNIT_VALUE=", g.milkUnitValue),
              Amount("MILK_VALUE=", g.storedMilkValue),
              milk ? Amount("EFFECTIVE_MILK_UNIT_VALUE=", g.effectiveUnitValue) : unknown("EFFECTIVE_MILK_UNIT_VALUE="),
              milk ? Amount("EFFECTIVE_VALUE=", g.storedMilkEffectiveValue) : unknown("EFFECTIVE_VALUE=")};
    }
    case ButtonId::kSheetGeneral: {
      // Cash is widened first, so the sum is made in double. With cash 1000, goods 5000 and
      // salaries 300, the total capital reads 6000.00, the salaries -300.00, their minus coming
      // from the format, and the month's end 5700.00.
      const double worth = double{g.cash} + g.goodsValue;
      return {Amount("CASH=", g.cash),
              Amount("MILK_VALUE=", g.storedMilkValue),
              Amount("COWS_VALUE=", g.cowsValue),
              Amount("EQUIPMENT_VALUE=", g.equipmentValue),
              Amount("BUILDINGS_VALUE=", g.buildingsValue),
              Amount("CAPITAL=", g.goodsValue),
              Amount("TOTAL_CAPITAL=", worth),
              Figure("SALARIES=", "-%.02f", double{g.salaries}),
              Amount("END_MONTH_PREVISION=", worth - g.salaries)};
    }
    // For another button the list is empty and DrawBalanceSheet draws just the title.
    default: return {};
  }
}

}  // namespace

void DrawManagementPanel() {
  for (size_t job = 0; job < std::size(kJobCounts); ++job) {
    const CountPlace& place = kJobCounts[job];
    const bool chosen = controlPanel.Latched(place.job);
    DrawText(place.x, place.y, Widen(std::to_string(Host().Accounts().jobCounts[job]).c_str()),
             chosen ? kChosenGreen : kBlack);
  }
  DrawText(kFreeFarmersX, kFreeFarmersY, Count("FREE_FARMERS=", Host().Accounts().freeFarmers), kBlack);
}

void DrawBalanceSheet(ButtonId sheet) {
  DrawText(kTitleX, kTitleY, TextTable::Get(RowOf(sheet).text), kBlack, TextAlign::Centre);
  int32_t y = kFirstLineY;
  for (const std::u16string& line : SheetLines(sheet, Host().Accounts())) {
    DrawText(kLinesX, y, line, kBlack);
    y += kLineStep;
  }
}
