// Saving the match into a slot ("Nuvo.sav" or a numbered one), asked for
// from the in-game menu, and loading one, carried out by the play loop at
// the start of its next pass.

#include <cerrno>
#include <cstring>
#include <filesystem>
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
#include "game/shell/MatchReplay.h"
#include "game/shell/SaveSlots.h"
#include "game/shell/SavedMatch.h"
#include "game/ui/ControlPanel.h"

namespace {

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

bool Game::SaveGame(int32_t slot) {
  if (!vehicle) return false;  // no match to save
  const std::string name = SaveSlots::NameOf(slot);
  constexpr const char* kFailed = "ERRORE DI I/O DURANTE IL SALVATAGGIO\n%s: %s";
  if (slot != SaveSlots::kQuick && !SaveSlots::MakeFolder()) {
    return ShowError(kErrorGeneral, kFailed, name.c_str(), "la cartella non si pu\xf2 creare");
  }
  // Written first beside the saved game and renamed over it once whole.
  const std::filesystem::path target = SaveSlots::PathOf(slot);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  const std::string failure = ReplaceGameFile(target, temporary, WriteSavedMatch(*this, volumeSerial));
  if (!failure.empty()) return ShowError(kErrorGeneral, kFailed, name.c_str(), failure.c_str());
  if (slot == SaveSlots::kQuick) saveExists = true;
  RefreshSlotSummaries();
  ShowMessage(TextTable::Get("GAME_SAVED="));
  return true;
}

void Game::RefreshSlotSummaries() {
  for (int32_t slot = 0; slot <= SaveSlots::kSlots; ++slot) {
    slotSummaries[slot] = SaveSlots::ReadSummary(slot, volumeSerial);
  }
}

void Game::LoadSavedGame() {
  if (paused) TogglePause();
  // The load command is offered only while a file exists: one gone since
  // is nothing to report.
  const std::string name = SaveSlots::NameOf(loadSlot);
  const std::optional<std::vector<uint8_t>> bytes = ReadGameFile(SaveSlots::PathOf(loadSlot));
  if (!bytes) {
    if (errno != ENOENT) ShowError(kErrorFileNotFound, "%s: %s", name.c_str(), std::strerror(errno));
    return;
  }
  LoadSavedBytes(*bytes, name);
}

bool Game::LoadSavedBytes(std::span<const uint8_t> bytes, const std::string& name) {
  SavedMatch staged;
  const SaveFault fault = ParseSavedMatch(bytes, volumeSerial, staged);
  if (fault != SaveFault::kNone) {
    ShowError(kErrorFileInvalid, "%s\nLa partita in corso continua.", SaveFaultText(fault, name).c_str());
    return false;
  }
  matchReplay.MatchEnded(ticksRun);
  ReleaseMatch();
  TakeSavedMatch(staged);
  matchReplay.MatchLoaded(bytes);
  return true;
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
