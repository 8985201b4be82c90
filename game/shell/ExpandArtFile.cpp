#include "game/shell/ExpandArtFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/engine/ShowError.h"
#include "game/shell/GameFiles.h"
#include "game/shell/SzddExpand.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArtName = "Campolux.art";
constexpr const char* kDatName = "Campolux.dat";
constexpr const char* kTemporaryName = "Campolux.dat.tmp";

// Writes beside the target and renames into place, so a crash mid-write
// leaves at worst a stray temporary file, never a half "Campolux.dat".
bool ReplaceDatFile(const fs::path& folder, const std::vector<uint8_t>& bytes) {
  const std::string failure = ReplaceGameFile(folder / kDatName, folder / kTemporaryName, bytes);
  if (failure.empty()) return true;
  return ShowError(kErrorGeneral, "Impossibile scrivere %s: %s", kDatName, failure.c_str());
}

}  // namespace

bool ExpandArtFile(const fs::path& folder) { return ExpandArtFile(folder, folder); }

bool ExpandArtFile(const fs::path& folder, const fs::path& expandedFolder) {
  const fs::path art = folder / kArtName;
  std::error_code error;
  if (!fs::is_regular_file(art, error)) return true;  // nothing delivered
  const bool besideArt = folder == expandedFolder || fs::equivalent(folder, expandedFolder, error);
  if (!besideArt && fs::exists(expandedFolder / kDatName, error)) return true;  // expanded at an earlier start
  const std::optional<std::vector<uint8_t>> compressed = ReadGameFile(art);
  if (!compressed) {
    return ShowError(kErrorFileInvalid, "Impossibile leggere %s: %s", kArtName, std::strerror(errno));
  }
  const SzddResult expanded = SzddExpand(*compressed);
  if (!expanded) {
    // Keeping the damaged file lets a later start retry once it is replaced.
    return ShowError(kErrorFileInvalid, "%s: %s", kArtName, SzddErrorText(expanded.error));
  }
  if (!ReplaceDatFile(expandedFolder, expanded.bytes)) return false;
  if (!besideArt) return true;  // the delivered folder is not the game's to change
  fs::remove(art, error);
  if (error) {
    return ShowError(kErrorGeneral, "Impossibile cancellare %s: %s", kArtName, error.message().c_str());
  }
  return true;
}
