#pragma once

// "Nuvo.sav": the whole match as one little-endian file bound to the
// computer's volume serial, and the staging record a load reads it into, so
// that nothing of the running match is let go before the file has proved
// whole.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/accounts/FarmAccounts.h"
#include "game/farm/ItemRegistry.h"
#include "game/farm/MapCell.h"
#include "game/farm/Zones.h"

class Cow;
class Farmer;
class Flower;
class Game;
class Vehicle;

// Where the sections lie: the header, the zone rectangles, the cell grid,
// the clock, the accounts and the item count have fixed places; the records
// follow back to back.
namespace SaveLayout {
constexpr size_t kSignatureSize = 4;
constexpr size_t kRects = 8;
constexpr size_t kCells = kRects + kZoneRectOrder.size() * ZoneRect::kRecordSize;
constexpr size_t kClock = kCells + kCellCount * MapCell::kRecordSize;
constexpr size_t kAccounts = kClock + Calendar::kRecordSize;
constexpr size_t kItemCount = kAccounts + FarmAccounts::kRecordSize;
constexpr size_t kRecords = kItemCount + 4;
}  // namespace SaveLayout

// Why a file was not taken as a saved game.
enum class SaveFault {
  kNone,
  kNotASavedGame,  // no "GSAV" at its start
  kOtherComputer,  // saved where the volume serial differs
  kCutShort,       // shorter than its sections and counts promise
  kTooLong,        // longer than they promise
  kTooMany,        // a count or a kind of item beyond what the farm holds
  kDamaged,        // a record that no match could have written
};

// The player's text for a fault of the file named (Windows-1252).
std::string SaveFaultText(SaveFault fault, const std::string& fileName);

// What the fixed head of a saved game tells of the match, before any record
// is read: its clock, its accounts and its item count.
struct SavedHead {
  Calendar clock;  // the eight saved fields; no text yet
  FarmAccounts accounts;
  uint32_t items = 0;
};

// Checks the signature, the volume serial, the head's length and that the
// counts fit the tables and fileSize, and reads the head from the front of
// bytes (at least the fixed sections, or the fault tells what is missing).
SaveFault ParseSavedHead(std::span<const uint8_t> bytes, uint64_t fileSize, uint32_t volumeSerial, SavedHead& head);

// A whole saved match, read and checked, waiting to replace the running one.
struct SavedMatch {
  std::array<ZoneRect, kZoneRectOrder.size()> rects;
  std::span<const uint8_t> cells;  // the grid's bytes, inside the file read
  Calendar clock;                  // the eight saved fields; no text yet
  FarmAccounts accounts;
  ItemRegistry items;  // in registry order, not placed on the map
  std::vector<std::unique_ptr<Cow>> cows;
  std::vector<std::unique_ptr<Farmer>> farmers;
  std::vector<std::unique_ptr<Flower>> flowers;
  std::unique_ptr<Vehicle> vehicle;

  SavedMatch();
  ~SavedMatch();
  SavedMatch(const SavedMatch&) = delete;
  SavedMatch& operator=(const SavedMatch&) = delete;
};

// The file of the running match, bound to volumeSerial.
std::vector<uint8_t> WriteSavedMatch(const Game& match, uint32_t volumeSerial);

// Reads the whole file into staged, which keeps pointing into bytes. Every
// record is checked; pictures and sounds are left to the match that takes
// it. Anything but kNone leaves staged of no use.
SaveFault ParseSavedMatch(std::span<const uint8_t> bytes, uint32_t volumeSerial, SavedMatch& staged);
