// The town's and the farm's commands played headless through their buttons,
// pressed where the button table puts them: purchases placed on the map,
// sales, the depot's manure, special fodder, the diagnosis, the employment
// office and the management of the farmers' jobs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/shell/MatchReplay.h"
#include "game/match/ReplayFile.h"
#include "game/ui/ButtonTable.h"
#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/tests/PlayKit.h"

namespace {

using B = ButtonId;

// Every button picture is at least 20 pixels each way: this point lies on it.
std::string At(ButtonId id) {
  const ButtonRow& row = RowOf(id);
  // Only the corner comes from the button table, so a button moved in the table is still hit.
  // Eight pixels in from it stay well inside the smallest picture.
  return std::to_string(row.x + 8) + " " + std::to_string(row.y + 8);
}

// The pointer stays on the button, so a usable one reads S afterwards unless it is latched.
// Callers append kMap when they want the resting picture E.
std::string Press(ButtonId id) { return "move " + At(id) + "\nticks 1\nclick " + At(id) + "\nticks 1\n"; }

// The tab, then the sub-menu (a tab or sub-menu already open stays open).
std::string Open(ButtonId tab, ButtonId submenu) { return Press(tab) + Press(submenu); }

// A click on the map cell the view is centred on: what is being placed is
// dropped there, or the thing standing there is selected.
std::string ClickCell(int cellX, int cellY) {
  // Centring the view first lets one fixed screen point serve for any cell. The same click has two
  // uses: right after a purchase button it sets the preview down, and on a cell already built on
  // it selects what stands there.
  return "view " + std::to_string(cellX) + " " + std::to_string(cellY) +
         "\nmove 287 271\nticks 1\nclick 287 271\nticks 2\n";
}

// A building bought in its shop and placed on the cell.
std::string Build(ButtonId shop, ButtonId purchase, int cellX, int cellY) {
  // The button starts the preview and the click on the map completes and pays it. The farm must
  // already have the cash and whatever the purchase requires, or the button does nothing. The shop
  // stays open, so a following Press can use the same menu.
  return Open(B::kTownTab, shop) + Press(purchase) + ClickCell(cellX, cellY);
}

// The picture letter (and + when latched) of the first shown button of the
// folder; empty when the last frame did not show it.
std::string StateOf(const Summary& summary, const std::string& folder) {
  std::istringstream buttons(summary.at("buttons"));
  for (std::string entry; buttons >> entry;) {
    if (entry.rfind(folder + ":", 0) == 0) return entry.substr(folder.size() + 1);
  }
  return "";
}

float Number(const Summary& summary, const char* field) { return std::stof(summary.at(field)); }
// Expected amounts are read from the game's own parameters, so a change of price does not break
// the tests.
float Param(const char* key) { return std::stof(ParamsValue(key)); }

const std::string kStart = "move 300 280\nticks 1\n";
// The same text as kStart, used in the middle of a scenario: it takes the pointer off the last
// button and lets a step pass, so that the summary shows the button without a pointer over it.
const std::string kMap = "move 300 280\nticks 1\n";

// Where each kind bought in town may stand on the shipped farm.
constexpr int kGround[] = {18, 2};       // the building ground
constexpr int kStall[] = {30, 16};       // inside the stall
constexpr int kNursery[] = {38, 16};     // inside the nursery
constexpr int kBesideSilo[] = {39, 16};  // in the nursery, next to a fodder silo on kNursery
constexpr int kParlour[] = {28, 1};      // the milking parlour
constexpr int kPasture[] = {40, 8};      // open pasture

TEST(TownCommandsTest, EveryPurchaseIsPaidWhenItsPreviewIsPlacedOnTheMap) {
  // The milking machine needs a milk silo and the feed trough a fodder silo; without them their
  // buttons stay disabled and nothing would be placed. The other purchases start from the farm as
  // shipped.
  const std::string milkSilo = Build(B::kYard, B::kBuildMilkSilo, 14, 5);
  const std::string fodderSilo = Build(B::kYard, B::kBuildFodderSilo, kNursery[0], kNursery[1]);
  const struct {
    const char* what;
    std::string before;  // what the purchase needs first
    ButtonId shop, purchase;
    const int* cell;
    const char* price;
    const char* grows;  // the summary count that grows by one
  } cases[] = {
      {"drinking trough", "", B::kStore, B::kBuyDrinkingTrough, kPasture, "COSTO_ABBEVERATOIO", "items"},
      {"hay trough", "", B::kStore, B::kBuyHayTrough, kStall, "COSTO_MANGIATOIA", "items"},
      {"feed trough", fodderSilo, B::kStore, B::kBuyFeedTrough, kBesideSilo, "COSTO_MANGIMAIA", "items"},
      {"straw bed", "", B::kStore, B::kBuyBed, kStall, "COSTO_GIACIGLIO", "items"},
      {"milking machine", milkSilo, B::kStore, B::kBuyMilkingMachine, kParlour, "COSTO_MUNGITRICE", "items"},
      {"milk cooler", "", B::kStore, B::kBuyCooler, kParlour, "COSTO_FREEZER", "items"},
      {"medicine cupboard", "", B::kStore, B::kBuyCupboard, kNursery, "COSTO_DISPENSA_MEDICA", "items"},
      {"hay barn", "", B::kYard, B::kBuildHayBarn, kGround, "COSTO_FIENILE", "items"},
      {"straw stack", "", B::kYard, B::kBuildStrawStack, kGround, "COSTO_PAGLIAIO", "items"},
      {"manure depot", "", B::kYard, B::kBuildDepot, kGround, "COSTO_DEPOSITO_CONCIME", "items"},
      {"milk silo", "", B::kYard, B::kBuildMilkSilo, kGround, "COSTO_SILOS", "items"},
      {"fodder silo", "", B::kYard, B::kBuildFodderSilo, kNursery, "COSTO_SILOS_MANGIMI", "items"},
      {"training centre", "", B::kYard, B::kBuildSchool, kGround, "COSTO_CENTRO_FORMATIVO", "items"},
      {"Bruna", "", B::kMarket, B::kBuyBruna, kPasture, "COSTO_BRUNA", "herd"},
      {"Jersey", "", B::kMarket, B::kBuyJersey, kPasture, "COSTO_JERSEY", "herd"},
      {"Frisona", "", B::kMarket, B::kBuyFrisona, kPasture, "COSTO_FRISONA", "herd"},
      {"bull", "", B::kMarket, B::kBuyBull, kPasture, "COSTO_TORO", "herd"},
      {"farmer", "", B::kEmployment, B::kHireFarmer, kPasture, nullptr, "farmers"},
  };
  for (const auto& c : cases) {
    // The first summary is taken after the silo a case may need, so the difference between the two
    // is this purchase alone.
    const Played played =
        Play(kStart + c.before + "summary\n" + Build(c.shop, c.purchase, c.cell[0], c.cell[1]) + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary &before = played.summaries.at(0), &after = played.summaries.at(1);
    EXPECT_EQ(std::stoi(after.at(c.grows)), std::stoi(before.at(c.grows)) + 1) << c.what;
    EXPECT_FLOAT_EQ(Number(after, "cash"), Number(before, "cash") - (c.price ? Param(c.price) : 0.0f)) << c.what;
    EXPECT_EQ(after.at("placing"), "0") << c.what;
  }
}

// The selected building's resale value comes back and it leaves the map.
TEST(TownCommandsTest, TheSellButtonsSellTheSelectedBuildingOrPieceOfEquipmentForHalfItsPrice) {
  const struct {
    const char* what;
    ButtonId shop, purchase, sell;
    const int* cell;
    const char* price;
    const char* wrongShop;  // the other sell button, which does not sell this kind
  } cases[] = {
      {"manure depot", B::kYard, B::kBuildDepot, B::kSellBuilding, kGround, "COSTO_DEPOSITO_CONCIME",
       "VendiAttrezzatura"},
      {"drinking trough", B::kStore, B::kBuyDrinkingTrough, B::kSellEquipment, kPasture, "COSTO_ABBEVERATOIO",
       "VendiEdificio"},
  };
  for (const auto& c : cases) {
    const ButtonId otherShop = c.shop == B::kYard ? B::kStore : B::kYard;
    // The building is set down by the first click and selected by the second. The selection must
    // outlast the change of menu, because the summaries then follow in turn the other shop, the
    // right shop and the sale.
    const Played played = Play(kStart + Build(c.shop, c.purchase, c.cell[0], c.cell[1]) +
                               ClickCell(c.cell[0], c.cell[1]) + Open(B::kTownTab, otherShop) + kMap + "summary\n" +
                               Press(c.shop) + kMap + "summary\n" + Press(c.sell) + kMap + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary &otherMenu = played.summaries.at(0), &selected = played.summaries.at(1),
                  &sold = played.summaries.at(2);
    EXPECT_NE(selected.at("selectedBuilding"), "-1") << c.what;
    // With a building selected, the sell button of the other shop still stays disabled: the
    // selection's kind decides, not its presence.
    EXPECT_EQ(StateOf(otherMenu, c.wrongShop), "D") << c.what << ": not of that menu's kind";
    EXPECT_EQ(StateOf(selected, RowOf(c.sell).folder), "E") << c.what;
    // A thing bought for 200 brings back 100. The parameter is the full price, and the cash is
    // compared from just before the sale.
    EXPECT_FLOAT_EQ(Number(sold, "cash"), Number(selected, "cash") + Param(c.price) * 0.5f) << c.what;
    EXPECT_EQ(std::stoi(sold.at("items")), std::stoi(selected.at("items")) - 1) << c.what;
    // -1 stands for no selection: the sold building does not stay selected, so its sell button is
    // disabled again.
    EXPECT_EQ(sold.at("selectedBuilding"), "-1") << c.what;
    EXPECT_EQ(StateOf(sold, RowOf(c.sell).folder), "D") << c.what << ": nothing left to sell";
  }
}

TEST(TownCommandsTest, TheDepotIsEnlargedOnceAndItsManureSpreadOrCartedAway) {
  const std::string depot = Build(B::kYard, B::kBuildDepot, kGround[0], kGround[1]);
  // Build leaves the yard open, so the enlargement button can be pressed without opening a menu.
  const Played upgraded = Play(kStart + depot + Press(B::kUpgradeDepot) + kMap + "summary\n");
  ASSERT_EQ(upgraded.status, 0) << upgraded.err;
  // The cash once the depot stands. Every match below starts anew and buys the same depot, so it
  // is the base for all the cases.
  const float built = Param("EURO_INIZIALI") - Param("COSTO_DEPOSITO_CONCIME");
  EXPECT_FLOAT_EQ(Number(upgraded.summaries.at(0), "cash"), built - Param("COSTO_MIGLIORA_DEPOSITO_CONCIME"));
  EXPECT_EQ(StateOf(upgraded.summaries.at(0), "MiglioraDepositoConcime"), "D+") << "enlarged once only";

  // The amounts sit at the edges of the rules. 49 units are too few to spread, 199 can be spread
  // but not carted away, and 200 allows both. One spreading takes 50 units, so 199 leaves 149, and
  // it costs nothing; one disposal takes the whole 200 and is paid. The rows that press a disabled
  // button expect manure and cash unchanged.
  const struct {
    const char* what;
    float manure;
    ButtonId button;
    const char *spreadState, *disposeState;
    float manureAfter, cashSpent;
    const char* spreads;
  } cases[] = {
      {"49 units: neither", 49.0f, B::kSpreadManure, "D", "D", 49.0f, 0.0f, "0"},
      {"199 units: spread", 199.0f, B::kSpreadManure, "E", "D", 149.0f, 0.0f, "1"},
      {"199 units: no disposal", 199.0f, B::kDisposeManure, "E", "D", 199.0f, 0.0f, "0"},
      {"200 units: disposal", 200.0f, B::kDisposeManure, "E", "E", 0.0f, Param("COSTO_SMALTIMENTO_CONCIME"), "0"},
  };
  for (const auto& c : cases) {
    const Played played =
        Play(kStart + depot + "manure " + std::to_string(c.manure) + "\n" + Open(B::kTownTab, B::kFodder) + kMap +
             "summary\n" + Press(c.button) + kMap + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary &before = played.summaries.at(0), &after = played.summaries.at(1);
    EXPECT_EQ(StateOf(before, "SpargiConcime"), c.spreadState) << c.what;
    EXPECT_EQ(StateOf(before, "SmaltisciConcime"), c.disposeState) << c.what;
    EXPECT_FLOAT_EQ(Number(after, "depotManure"), c.manureAfter) << c.what;
    EXPECT_FLOAT_EQ(Number(after, "fertilizer"), c.manureAfter) << c.what;
    EXPECT_FLOAT_EQ(Number(after, "cash"), built - c.cashSpent) << c.what;
    EXPECT_EQ(after.at("manureSpreads"), c.spreads) << c.what;
  }
}

TEST(TownCommandsTest, SpecialFodderFillsTheFodderSiloTenUnitsAtATimeUntilItIsFull) {
  std::string scenario = kStart + Build(B::kYard, B::kBuildFodderSilo, kNursery[0], kNursery[1]) +
                         Open(B::kTownTab, B::kFodder) + kMap + "summary\n";
  // Presses needed to fill the silo from empty, ten units each: a capacity of 50 would need 5. The
  // division drops a remainder, so the capacity has to be a multiple of ten for the silo to end
  // exactly full.
  const int purchases = static_cast<int>(Param("MAX_CIBO_SILOS_MANGIMI") / 10.0f);
  for (int i = 0; i < purchases; ++i) scenario += Press(B::kSpecialFodder);
  const Played played = Play(scenario + kMap + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary &empty = played.summaries.at(0), &full = played.summaries.at(1);
  EXPECT_EQ(StateOf(empty, "CompraMangimeSpeciale"), "E");
  EXPECT_FLOAT_EQ(Number(full, "specialFodder"), Param("MAX_CIBO_SILOS_MANGIMI"));
  EXPECT_FLOAT_EQ(Number(full, "cash"), Number(empty, "cash") - purchases * Param("COSTO_MANGIME_SPECIALE"));
  EXPECT_EQ(StateOf(full, "CompraMangimeSpeciale"), "D") << "no room left";
}

// Cow 1 of the first herd, chosen in the herd list.
const std::string kSelectSecondCow = Open(B::kFarmTab, B::kCows) + "move 680 214\nticks 1\nclick 680 214\nticks 1\n";

TEST(TownCommandsTest, TheDiagnosisMakesTheSelectedCowsDiseaseKnownOnceItShows) {
  const struct {
    const char* what;
    // The illness shows at three months and not yet at two, so the two cases stand on either side
    // of that limit.
    int monthsIll;
    const char* state;
    const char* known;
    float paid;
  } cases[] = {
      {"ill two months: nothing shows yet", 2, "D", "0", 0.0f},
      {"ill three months", 3, "E", "1", Param("COSTO_DIAGNOSI")},
  };
  for (const auto& c : cases) {
    // The illness is set by command before the cow is chosen: the first number is the cow, the
    // last the months she has been ill. The button is pressed in both cases, so the first one also
    // shows that a disabled diagnosis neither pays nor tells.
    const Played played =
        Play(kStart + "ill 1 2 " + std::to_string(c.monthsIll) + "\n" + kSelectSecondCow +
             Open(B::kTownTab, B::kPharmacy) + kMap + "summary\n" + Press(B::kDiagnosis) + kMap + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary &before = played.summaries.at(0), &after = played.summaries.at(1);
    EXPECT_EQ(before.at("selectedCow"), "1") << c.what;
    EXPECT_EQ(StateOf(before, "Diagnosi"), c.state) << c.what;
    EXPECT_EQ(after.at("diseaseKnown"), c.known) << c.what;
    EXPECT_FLOAT_EQ(Number(after, "cash"), Number(before, "cash") - c.paid) << c.what;
    // Disabled for two different reasons: in the first case the illness still does not show, in
    // the second it is already known. DiagnosisWanted needs it to show and to be unknown.
    EXPECT_EQ(StateOf(after, "Diagnosi"), "D") << c.what;
  }
}

// Two farmers hired, then the first one promoted: an office with one
// director; of the two farmers left the second is free for a job, the
// first is the player's own.
const std::string kOffice =
    kStart + Build(B::kEmployment, B::kHireFarmer, 40, 8) + Press(B::kHireFarmer) + ClickCell(41, 9) + "promote 0\n";

TEST(TownCommandsTest, TheEmploymentOfficeHiresAndFiresTheVeterinarianAndTheDirector) {
  // Four summaries are taken: the office opened, the veterinarian hired, the veterinarian fired,
  // and at last the veterinarian hired again and the director fired with him in place. The order
  // matters, since each cash check builds on the one before.
  const Played played = Play(kOffice + "ill 1 2 3\n" + Open(B::kTownTab, B::kEmployment) + kMap + "summary\n" +
                             Press(B::kHireVet) + kMap + "summary\n" + Press(B::kFireVet) + kMap + "summary\n" +
                             Press(B::kHireVet) + Press(B::kFireDirector) + kMap + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary &office = played.summaries.at(0), &vet = played.summaries.at(1), &noVet = played.summaries.at(2),
                &closed = played.summaries.at(3);
  EXPECT_EQ(office.at("directors"), "1");
  EXPECT_EQ(office.at("managedFarmers"), "3");
  EXPECT_EQ(office.at("freeFarmers"), "1");
  EXPECT_EQ(StateOf(office, "AssumiVeterinario"), "E");
  EXPECT_EQ(StateOf(office, "LicenziaVeterinario"), "D");

  EXPECT_EQ(vet.at("vets"), "1");
  EXPECT_FLOAT_EQ(Number(vet, "cash"), Number(office, "cash")) << "paid with the salaries at night";
  EXPECT_EQ(StateOf(vet, "AssumiVeterinario"), "D") << "one veterinarian at most";

  EXPECT_EQ(noVet.at("vets"), "0");
  // Hiring took nothing, so the whole difference to the first summary is the one salary paid on
  // firing.
  EXPECT_FLOAT_EQ(Number(noVet, "cash"), Number(office, "cash") - Param("STIPENDIO_VETERINARIO"));

  // The last director leaves with the veterinarian and the office.
  EXPECT_EQ(closed.at("directors"), "0");
  EXPECT_EQ(closed.at("vets"), "0");
  EXPECT_EQ(std::stoi(closed.at("items")), std::stoi(office.at("items")) - 1);
  // Two salaries this time: the director goes, and the veterinarian hired again goes with him.
  EXPECT_FLOAT_EQ(Number(closed, "cash"),
                  Number(noVet, "cash") - Param("STIPENDIO_DIRIGENTE") - Param("STIPENDIO_VETERINARIO"));
  EXPECT_EQ(closed.at("managedFarmers"), "0");
  EXPECT_EQ(closed.at("freeFarmers"), "0");
  // One number per farmer. Under a director the second farmer would read 1 while free; without one
  // both read 0.
  EXPECT_EQ(NumberList(played, 3, "assignedJobs"), (std::vector<int>{0, 0})) << "nobody works under a director";
  EXPECT_EQ(StateOf(closed, "LicenziaDirettore"), "D");
}

TEST(TownCommandsTest, AVeterinarianHiredKnowsTheDiseaseOfEveryCowWhoseIllnessShows) {
  // The illnesses are set before the hiring, so the veterinarian meets them when he arrives. Cow 1
  // has been ill three months and cow 2 one month. The list rows are 21 pixels apart, so 214 is
  // cow 1 and 235 is cow 2.
  const Played played = Play(kOffice + "ill 1 2 3\nill 2 1 1\n" + Open(B::kTownTab, B::kEmployment) +
                             Press(B::kHireVet) + kSelectSecondCow + kMap + "summary\n" +
                             "move 680 235\nticks 1\nclick 680 235\nticks 1\n" + kMap + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.summaries.at(0).at("diseaseKnown"), "1") << "ill three months";
  EXPECT_EQ(played.summaries.at(1).at("selectedCow"), "2");
  EXPECT_EQ(played.summaries.at(1).at("diseaseKnown"), "0") << "ill one month: nothing shows yet";
}

TEST(TownCommandsTest, FiringTheSelectedFarmerPaysHisSalaryAndTakesHimOffTheList) {
  // Farmer 0 is the player's own, in the first row; the hired one is farmer 1, in the row at 214.
  // He is chosen in the farm's list, and the selection holds while the town tab opens the
  // employment office.
  const Played played = Play(kStart + Build(B::kEmployment, B::kHireFarmer, 40, 8) + Open(B::kFarmTab, B::kFarmers) +
                             "move 680 214\nticks 1\nclick 680 214\nticks 1\n" + Open(B::kTownTab, B::kEmployment) +
                             kMap + "summary\n" + Press(B::kFireFarmer) + kMap + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary &before = played.summaries.at(0), &after = played.summaries.at(1);
  EXPECT_EQ(before.at("selectedFarmer"), "1");
  EXPECT_EQ(StateOf(before, "LicenziaFattore"), "E");
  EXPECT_EQ(after.at("farmers"), "1");
  EXPECT_EQ(after.at("selectedFarmer"), "-1");
  EXPECT_FLOAT_EQ(Number(after, "cash"), Number(before, "cash") - Param("STIPENDIO_FATTORE"));
  EXPECT_EQ(StateOf(after, "LicenziaFattore"), "D");
}

TEST(TownCommandsTest, TheManagementGivesEachJobToTheFreeFarmerAndTakesItBack) {
  // The order is that of the summary's jobCounts, and the numbers in assignedJobs follow it from 2
  // on. A job added or moved here has to keep that order, or the expected lists below no longer
  // fit.
  const ButtonId jobs[] = {B::kJobMilking, B::kJobAutoMilking, B::kJobCleaning, B::kJobFeeding,
                           B::kJobBedding, B::kJobStabling,    B::kJobPasturing};
  for (size_t j = 0; j < std::size(jobs); ++j) {
    // Adding is clicked twice with one free farmer, and removing twice with one farmer at work.
    // The second click of each must change nothing, which keeps the counts from going past the
    // farmers there are or below zero.
    const Played played =
        Play(kOffice + Open(B::kFarmTab, B::kManagement) + Press(jobs[j]) + Press(B::kJobAdd) + Press(B::kJobAdd) +
             kMap + "summary\n" + Press(B::kJobRemove) + Press(B::kJobRemove) + kMap + "summary\n");
    const std::string job = RowOf(jobs[j]).folder;
    ASSERT_EQ(played.status, 0) << job << ": " << played.err;
    std::vector<int> given(7, 0);
    given[j] = 1;
    EXPECT_EQ(NumberList(played, 0, "jobCounts"), given) << job << ": the second click finds nobody free";
    EXPECT_EQ(played.summaries.at(0).at("freeFarmers"), "0") << job;
    // The player's own farmer stays 0. The other reads his job's place plus 2, because 0 and 1 are
    // taken by no job and free; cleaning, at place 2, reads 4.
    EXPECT_EQ(NumberList(played, 0, "assignedJobs"), (std::vector<int>{0, static_cast<int>(j) + 2})) << job;
    EXPECT_EQ(NumberList(played, 1, "jobCounts"), std::vector<int>(7, 0)) << job << ": the second click finds none";
    EXPECT_EQ(played.summaries.at(1).at("freeFarmers"), "1") << job;
    EXPECT_EQ(NumberList(played, 1, "assignedJobs"), (std::vector<int>{0, 1})) << job;
  }
}

TEST(TownCommandsTest, EverySubMenuOpensOnItsCommands) {
  const struct {
    // One button of the menu stands for all its commands. Two menus share the list buttons, so the
    // latched menu button is checked too.
    ButtonId tab, submenu, command;
  } cases[] = {
      {B::kFarmTab, B::kCows, B::kListUp},           {B::kFarmTab, B::kFarmers, B::kListUp},
      {B::kFarmTab, B::kBalances, B::kSheetHerd},    {B::kTownTab, B::kStore, B::kBuyDrinkingTrough},
      {B::kTownTab, B::kYard, B::kBuildHayBarn},     {B::kTownTab, B::kFodder, B::kEconomyFodder},
      {B::kTownTab, B::kPharmacy, B::kMedicine1},    {B::kTownTab, B::kMarket, B::kBuyBruna},
      {B::kTownTab, B::kEmployment, B::kHireFarmer}, {B::kTownTab, B::kContactSite, B::kSendScore},
  };
  for (const auto& c : cases) {
    const Played played = Play(kStart + Open(c.tab, c.submenu) + kMap + "summary\n");
    ASSERT_EQ(played.status, 0) << RowOf(c.submenu).folder << ": " << played.err;
    EXPECT_EQ(StateOf(played.summaries.at(0), RowOf(c.submenu).folder), "P+");
    EXPECT_NE(StateOf(played.summaries.at(0), RowOf(c.command).folder), "") << RowOf(c.submenu).folder;
  }
  // The management cannot be opened without a director, so it is played apart from the table, on a
  // farm with an office.
  const Played managed = Play(kOffice + Open(B::kFarmTab, B::kManagement) + kMap + "summary\n");
  ASSERT_EQ(managed.status, 0) << managed.err;
  EXPECT_EQ(StateOf(managed.summaries.at(0), "FattoreMunge"), "P+") << "the first job comes chosen";
  const Played options = Play(kStart + Press(B::kOptionsTab) + kMap + "summary\n");
  ASSERT_EQ(options.status, 0) << options.err;
  EXPECT_EQ(StateOf(options.summaries.at(0), "Pausa"), "E");
}

// The shipped sender stands in as a script that keeps what the game handed
// it: the score file as it was when the sender started.
TEST(TownCommandsTest, SendingTheScoreWritesTheScoreFileAndStartsTheSender) {
  const TempFolder folder;
  const std::filesystem::path sender = folder / "NuvoSite.eee";
  // The script copies to a temporary name and renames it, so sent.dat appears only when it is
  // complete. The wait below looks for the file's presence alone and would otherwise be able to
  // read half a copy.
  std::ofstream(sender) << "#!/bin/sh\ncp Score.dat sent.tmp && mv sent.tmp sent.dat\n";
  // A freshly written file is not executable, and the sender is started as a program.
  std::filesystem::permissions(sender, std::filesystem::perms::owner_all);

  // The match runs in the temporary folder, where the game finds the sender and leaves its score
  // file.
  const Played played = PlayInFolder(
      folder.Path(), kStart + Open(B::kTownTab, B::kContactSite) + "summary\n" + Press(B::kSendScore) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.err, "");
  EXPECT_EQ(played.summaries.at(0).at("scoreFile"), "-1");
  EXPECT_EQ(played.summaries.at(1).at("scoreFile"), "22");
  // The sender runs detached: give it a few seconds to start.
  for (int i = 0; i < 250 && !std::filesystem::exists(folder / "sent.dat"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The wait above lasts at most 250 times 20 milliseconds, five seconds. The copy equals the file
  // only if the score was written before the sender started.
  EXPECT_EQ(ReadWholeFile(folder / "sent.dat"), ReadWholeFile(folder / "Score.dat"));
  EXPECT_EQ(ReadWholeFile(folder / "sent.dat").size(), 22u);
}

// A button that cannot be used says why when pointed at; the hire button
// tells the farmer's salary before he is hired.
TEST(TownCommandsTest, AButtonThatCannotBeUsedSaysWhyAndTheHireButtonTellsTheSalary) {
  // Far more cash than the land costs, so that the button ends up disabled for want of land and
  // not of money.
  std::string landBoughtOut = "cash 1000000\n" + Open(B::kTownTab, B::kYard);
  // The property stops 18 columns on.
  for (int i = 0; i < 20; ++i) landBoughtOut += Press(B::kBuyLand);
  // A young cow put on the pasture, then, once a frame has shown her,
  // clicked where she grazes.
  const std::string kHealthyCowChosen = "view 30 7\ncow 1 30 34 4\nmove 510 274\nticks 2\nclick 510 274\nticks 1\n";
  const char* const noDirector =
      " (nessun direttore: promuovi un aiutante che ha finito i 12 livelli del centro formativo)";
  const struct {
    const char* what;
    std::string scenario;
    ButtonId button;
    const char* state;
    // Only the end of the text is compared, the part in brackets or the salary, so the wording in
    // front may change.
    std::string hoverEnd;
    // -1 is no cow. Only the healthy cow's case sets 4, the number the new cow gets after the
    // first herd's 0 to 3.
    const char* selectedCow = "-1";
  } cases[] = {
      {"milking machine without a milk silo", Open(B::kTownTab, B::kStore), B::kBuyMilkingMachine, "D",
       " (serve un silos del latte)"},
      {"diagnosis without a cow", Open(B::kTownTab, B::kPharmacy), B::kDiagnosis, "D",
       " (scegli una mucca malata non ancora diagnosticata)"},
      {"diagnosis of a healthy cow", kHealthyCowChosen + Open(B::kTownTab, B::kPharmacy), B::kDiagnosis, "D",
       " (scegli una mucca malata non ancora diagnosticata)", "4"},
      {"land bought out", landBoughtOut, B::kBuyLand, "D",
       // The summary writes the accents as JSON escapes.
       " (tutto il terreno in vendita \\u00e8 gi\\u00e0 tuo)"},
      {"firing a director without one", Open(B::kTownTab, B::kEmployment), B::kFireDirector, "D", noDirector},
      {"management without a director", Press(B::kFarmTab), B::kManagement, "D", noDirector},
      {"hiring a farmer", Open(B::kTownTab, B::kEmployment), B::kHireFarmer, "S",
       "Assumi un aiutante - Stipendio: " + ParamsValue("STIPENDIO_FATTORE") + ".00"},
  };
  for (const auto& c : cases) {
    const Played played = Play(kStart + c.scenario + "move " + At(c.button) + "\nticks 1\nsummary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary& s = played.summaries.at(0);
    // Without this check, a click that missed the healthy cow would still give the same disabled
    // button and the same reason.
    EXPECT_EQ(s.at("selectedCow"), c.selectedCow) << c.what;
    EXPECT_EQ(StateOf(s, RowOf(c.button).folder), c.state) << c.what;
    const std::string& hover = s.at("hoverText");
    EXPECT_TRUE(hover.ends_with(c.hoverEnd)) << c.what << ": " << hover;
  }
}

}  // namespace

// Each priced button is offered only while the cash covers its own price
// (carting manure away is offered by the manure alone); a button that buys
// at once takes that price and fills its own stock.
TEST(TownCommandsTest, EachPricedButtonIsOfferedForItsOwnPriceAndBuysItsOwnThing) {
  const std::string barn = Build(B::kYard, B::kBuildHayBarn, kGround[0], kGround[1]);
  const std::string largerBarn = barn + Press(B::kUpgradeHayBarn);
  const std::string stack = Build(B::kYard, B::kBuildStrawStack, kGround[0], kGround[1]);
  const std::string depot = Build(B::kYard, B::kBuildDepot, kGround[0], kGround[1]);
  const std::string cupboard = Build(B::kStore, B::kBuyCupboard, kNursery[0], kNursery[1]);
  const std::string fodderSilo = Build(B::kYard, B::kBuildFodderSilo, kNursery[0], kNursery[1]);
  const std::string milkSilo = Build(B::kYard, B::kBuildMilkSilo, 14, 5);
  // A hired farmer chosen in the farmer list, with a training centre.
  const std::string trainee = Build(B::kYard, B::kBuildSchool, kGround[0], kGround[1]) +
                              Build(B::kEmployment, B::kHireFarmer, 40, 8) + Open(B::kFarmTab, B::kFarmers) +
                              "move 680 214\nticks 1\nclick 680 214\nticks 1\n";
  const struct {
    const char* what;
    std::string before;  // what the button needs besides the cash
    ButtonId menu, button;
    const char* price;
    const char* stock;  // the summary field the purchase changes; null: the map click pays
    // 0 for the enlargements, the land and the courses: they add no item, and for them the cash
    // falling to zero shows the purchase.
    float change;
  } cases[] = {
      {"drinking trough", "", B::kStore, B::kBuyDrinkingTrough, "COSTO_ABBEVERATOIO", nullptr, 0},
      {"hay trough", "", B::kStore, B::kBuyHayTrough, "COSTO_MANGIATOIA", nullptr, 0},
      {"feed trough", fodderSilo, B::kStore, B::kBuyFeedTrough, "COSTO_MANGIMAIA", nullptr, 0},
      {"straw bed", "", B::kStore, B::kBuyBed, "COSTO_GIACIGLIO", nullptr, 0},
      {"milking machine", milkSilo, B::kStore, B::kBuyMilkingMachine, "COSTO_MUNGITRICE", nullptr, 0},
      {"milk cooler", "", B::kStore, B::kBuyCooler, "COSTO_FREEZER", nullptr, 0},
      {"medicine cupboard", "", B::kStore, B::kBuyCupboard, "COSTO_DISPENSA_MEDICA", nullptr, 0},
      {"hay barn", "", B::kYard, B::kBuildHayBarn, "COSTO_FIENILE", nullptr, 0},
      {"straw stack", "", B::kYard, B::kBuildStrawStack, "COSTO_PAGLIAIO", nullptr, 0},
      {"manure depot", "", B::kYard, B::kBuildDepot, "COSTO_DEPOSITO_CONCIME", nullptr, 0},
      {"milk silo", "", B::kYard, B::kBuildMilkSilo, "COSTO_SILOS", nullptr, 0},
      {"fodder silo", "", B::kYard, B::kBuildFodderSilo, "COSTO_SILOS_MANGIMI", nullptr, 0},
      {"training centre", "", B::kYard, B::kBuildSchool, "COSTO_CENTRO_FORMATIVO", nullptr, 0},
      {"Bruna", "", B::kMarket, B::kBuyBruna, "COSTO_BRUNA", nullptr, 0},
      {"Jersey", "", B::kMarket, B::kBuyJersey, "COSTO_JERSEY", nullptr, 0},
      {"Frisona", "", B::kMarket, B::kBuyFrisona, "COSTO_FRISONA", nullptr, 0},
      {"bull", "", B::kMarket, B::kBuyBull, "COSTO_TORO", nullptr, 0},
      // A hundred units of hay or straw are priced as one.
      {"economy fodder", barn, B::kFodder, B::kEconomyFodder, "COSTO_MANGIME_ECONOMICO", "economicFodder", 100},
      {"good fodder", largerBarn, B::kFodder, B::kGoodFodder, "COSTO_MANGIME_BUONO", "goodFodder", 100},
      {"straw", stack, B::kFodder, B::kBuyStraw, "COSTO_PAGLIA", "straw", 100},
      {"special fodder", fodderSilo, B::kFodder, B::kSpecialFodder, "COSTO_MANGIME_SPECIALE", "specialFodder", 10},
      {"manure carted away", depot + "manure 200\n", B::kFodder, B::kDisposeManure, "COSTO_SMALTIMENTO_CONCIME",
       "depotManure", -200},
      {"first medicine", cupboard, B::kPharmacy, B::kMedicine1, "COSTO_FARMACO_1", "firstMedicine", 1},
      {"second medicine", cupboard, B::kPharmacy, B::kMedicine2, "COSTO_FARMACO_2", "secondMedicine", 1},
      {"third medicine", cupboard, B::kPharmacy, B::kMedicine3, "COSTO_FARMACO_3", "thirdMedicine", 1},
      {"diagnosis", "ill 1 2 3\n" + kSelectSecondCow, B::kPharmacy, B::kDiagnosis, "COSTO_DIAGNOSI", "diseaseKnown", 1},
      {"larger hay barn", barn, B::kYard, B::kUpgradeHayBarn, "COSTO_MIGLIORA_FIENILE", "items", 0},
      {"larger depot", depot, B::kYard, B::kUpgradeDepot, "COSTO_MIGLIORA_DEPOSITO_CONCIME", "items", 0},
      {"land", "", B::kYard, B::kBuyLand, "COSTO_TERRENO", "items", 0},
      // The selected farmer's courses, offered beside any open menu.
      {"transport course", trainee, B::kStore, B::kSkillTransport, "COSTO_UPGRADE_TRASPORTO", "items", 0},
      {"milking course", trainee, B::kStore, B::kSkillMilking, "COSTO_UPGRADE_MUNGITURA", "items", 0},
      {"cleaning course", trainee, B::kStore, B::kSkillCleaning, "COSTO_UPGRADE_PULITURA", "items", 0},
      {"affinity course", trainee, B::kStore, B::kSkillAffinity, "COSTO_UPGRADE_AFFINITA", "items", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float price = Param(c.price);
    const std::string folder = RowOf(c.button).folder;
    const bool cashChecked = c.button != B::kDisposeManure;
    // A purchase placed on the map is only checked for its offer, as pressing its button pays
    // nothing yet. The others get a third summary after the press.
    const std::string afterPurchase = c.stock ? Press(c.button) + kMap + "summary\n" : "";
    // The cash is set after the preparation, whose cost therefore does not matter: first a cent
    // below the price, then the price itself. With a price of 200 the button is disabled at 199.99
    // and offered at 200, which pins its price down to the cent. The menu stays open between the
    // two, and moving to the map lets a step pass so that the new cash shows.
    const Played played =
        Play(kStart + c.before + "cash " + std::to_string(price - 0.01f) + "\n" + Open(B::kTownTab, c.menu) + kMap +
             "summary\ncash " + std::to_string(price) + "\n" + kMap + "summary\n" + afterPurchase);
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    EXPECT_EQ(StateOf(played.summaries.at(0), folder), cashChecked ? "D" : "E") << c.what << ": a cent short";
    EXPECT_EQ(StateOf(played.summaries.at(1), folder), "E") << c.what << ": its price in cash";
    if (!c.stock) continue;
    const Summary &offered = played.summaries.at(1), &bought = played.summaries.at(2);
    // The cash was exactly the price, so paying any other amount would not end at zero.
    EXPECT_NEAR(Number(bought, "cash"), 0.0f, 0.01f) << c.what << ": its own price paid";
    // The stock is compared with the summary just before the press: special fodder grows by 10,
    // the manure shrinks by 200.
    EXPECT_FLOAT_EQ(Number(bought, c.stock), Number(offered, c.stock) + c.change) << c.what;
  }
}

// The market counts each pregnancy as a calf to come: a herd and its
// pregnancies that make sixty leave no room for a purchase.
TEST(TownCommandsTest, TheMarketSellsNoBovineOnceTheHerdAndItsPregnanciesMakeSixty) {
  // The first herd: a bull and three pregnant cows, seven places.
  const struct {
    const char* what;
    int calves;
    int adultCows;  // each comes pregnant
    // The first herd takes 4 + 3 = 7 places. With 52 calves that makes 59, one place is left and
    // the buttons are offered; with 53 it makes 60 and they are not. One pregnant cow takes two
    // places, so 51 calves and one cow also make 60.
    const char* state;
  } cases[] = {
      {"56 head and 3 pregnancies", 52, 0, "E"},
      {"57 head and 3 pregnancies", 53, 0, "D"},
      {"56 head and 4 pregnancies", 51, 1, "D"},
  };
  for (const auto& c : cases) {
    std::string herd;
    for (int i = 0; i < c.calves; ++i) herd += "cow 3 6 40 8\n";
    for (int i = 0; i < c.adultCows; ++i) herd += "cow 2 30 40 9\n";
    const Played played = Play(kStart + herd + Open(B::kTownTab, B::kMarket) + kMap + "summary\n");
    ASSERT_EQ(played.status, 0) << c.what << ": " << played.err;
    const Summary& market = played.summaries.at(0);
    EXPECT_EQ(market.at("herd"), std::to_string(4 + c.calves + c.adultCows)) << c.what;
    for (const char* folder : {"CompraBruna", "CompraJersey", "CompraFrisona", "CompraToro"}) {
      EXPECT_EQ(StateOf(market, folder), c.state) << c.what << ": " << folder;
    }
  }
}

// The room is the purchase's own rule, not only its button's: a Frisona
// taken from the market with one place left, then set down after a birth
// has filled it, is neither bought nor paid.
TEST(TownCommandsTest, ABovineSetDownOnceTheMarketsRoomIsGoneIsNotBought) {
  std::string herd;
  for (int i = 0; i < 52; ++i) herd += "cow 3 6 40 8\n";  // 56 head and 3 pregnancies
  // The order is the point of the test. The button is pressed at 59 places taken, when the
  // purchase is still offered; the calf then takes the last place, and the click on the map must
  // refuse.
  const Played played = Play(kStart + herd + "summary\n" + Open(B::kTownTab, B::kMarket) + Press(B::kBuyFrisona) +
                             "cow 3 6 40 8\n" + ClickCell(kPasture[0], kPasture[1]) + "summary\n");
  ASSERT_EQ(played.status, 0) << played.err;
  const Summary &before = played.summaries.at(0), &after = played.summaries.at(1);
  // 56 head and the new calf. A Frisona bought all the same would make 58.
  EXPECT_EQ(after.at("herd"), "57");
  EXPECT_FLOAT_EQ(Number(after, "cash"), Number(before, "cash"));
}

// Every button of a small match goes through a game action: the same
// actions, given at the same steps without a button or a click, make the
// same match.
TEST(TownCommandsTest, TheButtonsActionsGivenDirectlyMakeTheSameMatch) {
  const std::string byButtons =
      kStart + Build(B::kYard, B::kBuildHayBarn, kGround[0], kGround[1]) + Open(B::kTownTab, B::kFodder) +
      Press(B::kEconomyFodder) + Open(B::kTownTab, B::kMarket) + Press(B::kBuyFrisona) +
      ClickCell(kPasture[0], kPasture[1]) + Open(B::kTownTab, B::kEmployment) + Press(B::kHireFarmer) +
      ClickCell(kPasture[0] + 1, kPasture[1] + 1) + Press(B::kFaster) + Press(B::kFaster) + Press(B::kOptionsTab) +
      Press(B::kPause) + Press(B::kResume) + "ticks 600\nsummary\n";
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "buttons.rpl";
  PlayOptions recording;
  recording.pack = AssetSet("truecolour");
  recording.setUp = [&file] { matchReplay.RecordTo(file); };
  const Played buttons = PlayWith(recording, byButtons);
  ASSERT_EQ(buttons.status, 0) << buttons.err;

  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  const std::optional<Replay> replay = ReplayFile::Parse(bytes, error);
  ASSERT_TRUE(replay) << error;
  std::vector<std::string> kinds;
  std::string byActions;
  // The step of the last action written, from which the next wait is counted.
  uint64_t step = 0;
  for (const ReplayRecord& record : replay->records) {
    if (record.kind != ReplayRecord::Kind::kAction) continue;
    const GameAction& a = record.action;
    kinds.emplace_back(a.Name());
    char line[160];
    // Records carry absolute steps, while the ticks command waits a number of them, so the
    // difference is written: actions at steps 40 and 52 give waits of 40 and 12. Nine significant
    // digits bring a float back unchanged, so the replayed places are exactly the recorded ones.
    std::snprintf(line, sizeof line, "ticks %llu\nact %s %d %d %d %.9g %.9g\n",
                  static_cast<unsigned long long>(record.step - step), std::string(a.Name()).c_str(), a.a, a.b, a.c,
                  static_cast<double>(a.x), static_cast<double>(a.y));
    byActions += line;
    step = record.step;
  }
  // Eight actions come from far more clicks: opening a tab and starting a preview are not actions.
  // Pause and resume are the same action given twice.
  EXPECT_EQ(kinds, (std::vector<std::string>{"place-building", "buy-fodder", "buy-cow", "hire-farmer", "faster",
                                             "faster", "pause", "pause"}));
  const uint64_t end = std::stoull(buttons.summaries.at(0).at("tick"));
  // The waits so far reach the last action; this one brings both matches to the same step, so the
  // summaries can be compared.
  byActions += "ticks " + std::to_string(end - step) + "\nsummary\n";
  const Played actions = Play(byActions);
  ASSERT_EQ(actions.status, 0) << actions.err;

  // What the screen showed differs (no tab was opened, nothing hovered);
  // the match does not.
  Summary a = buttons.summaries.at(0), b = actions.summaries.at(0);
  for (const char* shown : {"frameHash", "visible", "drawList", "buttons", "hovered", "hoverText", "listOffset",
                            "placing", "ghostShown", "ghostAllowed", "selectedCow", "selectedFarmer",
                            "selectedBuilding", "vehicleSelected", "pointerConfined", "screen", "notices"}) {
    // Both copies lose the same fields, so a field added to the summary is compared unless it is
    // listed here.
    a.erase(shown);
    b.erase(shown);
  }
  EXPECT_EQ(a, b);
  // Equal summaries could also come from two matches in which nothing was bought. The first herd's
  // four and the Frisona make 5, the player's farmer and the hired one 2.
  EXPECT_EQ(a.at("herd"), "5");
  EXPECT_EQ(a.at("farmers"), "2");
}
