/*
 * Maps a pack entry's name to a path below a folder and copies the entry there, creating missing
 * folders first.
 */
#include "tools/nuvopack/PackExtract.h"

#include <string>
#include <system_error>

#include "game/engine/LoosePath.h"
#include "game/engine/PackFile.h"

namespace fs = std::filesystem;

std::optional<fs::path> ExtractPathOf(std::string_view name, const fs::path& dir) {
  const auto parts = SplitAssetName(name);
  if (!parts) return std::nullopt;
  fs::path path = dir;
  // Appending an absolute path with /= would replace dir, so this relies on SplitAssetName
  // yielding relative components.
  for (const std::string_view part : *parts) path /= std::string(part);
  return path;
}

bool ExtractEntry(PackFile& pack, int32_t index, const fs::path& target, std::string& error) {
  const std::string& name = pack.Entry(index).name;
  std::error_code fsError;
  fs::create_directories(target.parent_path(), fsError);
  if (fsError) {
    error = "\"" + target.parent_path().string() + "\": " + fsError.message();
    return false;
  }
  // ExtractCurrent acts on the entry that Seek has just selected, so the order matters.
  if (!pack.Seek(name) || !pack.ExtractCurrent(target.c_str())) {
    error = "\"" + name + "\": cannot be written to \"" + target.string() + "\"";
    return false;
  }
  return true;
}
