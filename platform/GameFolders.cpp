/*
 * Finds the data folder and decides where the game's own files go. EnterGameFolder picks the
 * folder, makes it the working folder and then calls ChooseWriteFolder, which sets the shared
 * writeFolder. WritableFile and WriteFolder only read that value, so paths built before the choice
 * are relative to the working folder.
 */
#include "platform/GameFolders.h"

#include <cstdlib>
#include <system_error>

#include "platform/ProgramFolder.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Empty beside the data; the user's data folder once installed.
fs::path writeFolder;

// A path that cannot be compared, such as a missing installed folder, counts as different, which
// selects writing beside the data.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

fs::path InstalledDataFolder() {
  const fs::path program = ProgramFolder();
  if (program.empty()) return {};
  return program.parent_path() / "share" / "games" / "nuvo";
}

fs::path UserDataFolder() {
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "nuvo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "nuvo";
  }
  return {};
}

bool ChooseWriteFolder(const fs::path& dataFolder, const fs::path& installedFolder) {
  writeFolder.clear();
  if (!SameFolder(dataFolder, installedFolder)) return true;
  const fs::path folder = UserDataFolder();
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) return false;
  // Set only once the folder is known to exist; after a failure writeFolder stays empty.
  writeFolder = folder;
  return true;
}

fs::path WritableFile(const fs::path& name) { return writeFolder.empty() ? name : writeFolder / name; }

fs::path WriteFolder() { return writeFolder.empty() ? fs::path(".") : writeFolder; }

bool EnterGameFolder() {
  std::error_code error;
  fs::path folder = InstalledDataFolder();
  if (folder.empty() || !fs::is_directory(folder, error)) folder = ProgramFolder();
  if (folder.empty()) return false;
  fs::current_path(folder, error);
  return !error && ChooseWriteFolder(folder);
}

}  // namespace platform
