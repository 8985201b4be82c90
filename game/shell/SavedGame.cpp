// Saving the match to "Nuvo.sav", asked for from the in-game menu, and
// loading it, carried out by the play loop at the start of its next pass.

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/data/TextTable.h"
#include "game/engine/ShowError.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Flower.h"
#include "game/farm/Stall.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/farm/pathfind/PathFind.h"
#include "game/shell/GameFiles.h"
#include "game/shell/Game.h"
#include "game/shell/SavedMatch.h"
#include "game/ui/ControlPanel.h"
#include "platform/GameFolders.h"

namespace {

constexpr const char* kSaveName = "Nuvo.sav";
// Written first and renamed over the saved game once whole.
constexpr const char* kTemporaryName = "Nuvo.sav.tmp";

// Moves the staged entities into a table, each with its pictures and sounds.
template <class Entity, class Table>
void FillTable(std::vector<std::unique_ptr<Entity>>& staged, Table& table, uint32_t& count) {
  count = 0;
  for (std::unique_ptr<Entity>& entity : staged) {
    entity->LoadAssets();
    table.Append(count, std::move(entity));
  }
}

}  // namespace

bool Game::SaveGame() {
  if (!vehicle) return false;  // no match to save
  const std::string failure = ReplaceGameFile(platform::WritableFile(kSaveName), platform::WritableFile(kTemporaryName),
                                              WriteSavedMatch(*this, volumeSerial));
  if (!failure.empty()) {
    return ShowError(kErrorGeneral, "ERRORE DI I/O DURANTE IL SALVATAGGIO\n%s: %s", kSaveName, failure.c_str());
  }
  saveExists = true;
  ShowMessage(TextTable::Get("GAME_SAVED="));
  return true;
}

void Game::LoadSavedGame() {
  if (paused) TogglePause();
  // The load command is offered only while a file exists: one gone since
  // is nothing to report.
  const std::optional<std::vector<uint8_t>> bytes = ReadGameFile(platform::WritableFile(kSaveName));
  if (!bytes) {
    if (errno != ENOENT) ShowError(kErrorFileNotFound, "%s: %s", kSaveName, std::strerror(errno));
    return;
  }
  SavedMatch staged;
  const SaveFault fault = ParseSavedMatch(*bytes, volumeSerial, staged);
  if (fault != SaveFault::kNone) {
    ShowError(kErrorFileInvalid, "%s\nLa partita in corso continua.", SaveFaultText(fault));
    return;
  }
  ReleaseMatch();
  TakeSavedMatch(staged);
}

void Game::TakeSavedMatch(SavedMatch& staged) {
  // The pictures were loaded by this match's start; should one have gone
  // since, it is reported and the match goes on without it.
  LoadMatchPictures();
  LoadMatchHud();
  controlPanel.Build();

  // The ground each zone builds, as the layout builds it: the walls of the
  // walled areas are not saved. The obstacle grid starts again with it.
  ResetPathFind();
  FarmLayoutBuilder builder(*this);
  world.rects = staged.rects;
  for (const Zone zone : kZoneRectOrder) {
    if (!world.Rect(zone).IsEmpty()) world.BuildZoneGround(zone, builder);
  }
  world.RebuildZones();
  world.ReadCells(staged.cells);

  calendar = staged.clock;
  calendar.RebuildText();
  static_cast<FarmAccounts&>(*this) = staged.accounts;

  for (std::unique_ptr<WorldItem>& item : staged.items.all) {
    PlaceSavedBuilding(std::unique_ptr<Building>(AsBuilding(item.release())));
  }
  world.RebuildTypeLists(*this);

  FillTable(staged.cows, herd, cowCount);
  FillTable(staged.farmers, farmers, farmerCount);
  Farm farm = FarmView();
  FollowDirectors(farm);
  FillTable(staged.flowers, flowers, flowerCount);
  staged.vehicle->LoadAssets();
  vehicle = OwnEntity(std::move(staged.vehicle));

  newDayOffered = false;
  RefreshMoneyTexts();
  RefreshSpeedText();
}
