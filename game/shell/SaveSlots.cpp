/*
 * Finds the files of the save slots and reads from each just enough to summarise the match in it.
 * A slot number becomes a name in NameOf and a full path in PathOf; ReadSummary takes the fixed
 * sections from that file, and SummaryOf judges them with the same ParseSavedHead that a real load
 * goes through first. No fault leaves here as an error: a missing file gives the default Summary,
 * an unusable one gives kDamaged.
 */
#include "game/shell/SaveSlots.h"

#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

#include "game/shell/SavedMatch.h"
#include "platform/GameFolders.h"

namespace fs = std::filesystem;

namespace SaveSlots {

namespace {

const fs::path kFolder = "SavedGames";

// The fixed sections before the first record, and the file's whole length.
bool ReadHead(const fs::path& path, std::vector<uint8_t>& head, uint64_t& size) {
  std::error_code error;
  size = fs::file_size(path, error);
  if (error) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  head.resize(SaveLayout::kRecords);
  // A file shorter than kRecords leaves head at the length really read, which ParseSavedHead then
  // finds too short.
  head.resize(std::fread(head.data(), 1, head.size(), file));
  std::fclose(file);
  return true;
}

Summary Damaged() {
  Summary summary;
  summary.state = Summary::State::kDamaged;
  return summary;
}

// A clock no match could have reached is no date to show.
bool ClockShowable(const Calendar& clock) {
  return clock.month >= 1 && clock.month <= 12 && clock.hours < 24 && clock.minutes < 60;
}

}  // namespace

fs::path PathOf(int32_t slot) { return platform::WritableFile(NameOf(slot)); }

std::string NameOf(int32_t slot) {
  if (slot == kQuick) return "Nuvo.sav";
  return (kFolder / (std::to_string(slot) + ".sav")).string();
}

bool MakeFolder() {
  const fs::path folder = platform::WritableFile(kFolder);
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  // The result goes unchecked, since create_directory fails if something still stands in the way.
  fs::remove(folder, error);
  return fs::create_directory(folder, error);
}

Summary ReadSummary(int32_t slot, uint32_t volumeSerial) {
  const fs::path path = PathOf(slot);
  std::error_code error;
  if (!fs::exists(path, error)) return Summary{};
  std::vector<uint8_t> head;
  uint64_t size = 0;
  if (!fs::is_regular_file(path, error) || !ReadHead(path, head, size)) {
    return Damaged();
  }
  return SummaryOf(head, size, volumeSerial);
}

Summary SummaryOf(std::span<const uint8_t> head, uint64_t fileSize, uint32_t volumeSerial) {
  Summary summary = Damaged();
  SavedHead parsed;
  if (ParseSavedHead(head, fileSize, volumeSerial, parsed) != SaveFault::kNone || !ClockShowable(parsed.clock)) {
    return summary;
  }
  const float value = parsed.accounts.cash + parsed.accounts.goodsValue;
  // Bytes from a damaged file can make the cash or the goods value NaN or infinite, and their sum
  // can overflow too.
  if (!std::isfinite(value)) return summary;
  summary.state = Summary::State::kSaved;
  summary.clock = parsed.clock;
  summary.clock.RebuildText();
  summary.farmValue = value;
  return summary;
}

}  // namespace SaveSlots
