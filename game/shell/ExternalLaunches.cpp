// Opening the game's document and starting the score sender.
#include "game/shell/ExternalLaunches.h"

#include <filesystem>
#include <system_error>

#include "game/data/TextTable.h"
#include "game/engine/ShowError.h"
#include "game/shell/Game.h"
#include "platform/GameFolders.h"
#include "platform/Process.h"

namespace fs = std::filesystem;

namespace {

// The sender ships under another name so that the player's own copy, once
// made, is the one that runs.
constexpr char kSenderShipped[] = "NuvoSite.eee";
constexpr char kSender[] = "NuvoSite.exe";
constexpr char kManual[] = "Nuvo.html";

// Copies source to target, keeping its permissions (the run bit), unless
// target exists. A copy cut short (a full disk) is removed: since an existing
// target is never replaced, a broken one would stay for good.
void CopyUnlessPresent(const fs::path& source, const fs::path& target) {
  std::error_code error;
  if (fs::symlink_status(target, error).type() != fs::file_type::not_found) return;
  if (fs::copy_file(source, target, fs::copy_options::none, error)) return;
  // Unless it appeared meanwhile, target was not there before the copy.
  if (error != std::errc::file_exists) fs::remove(target, error);
}

}  // namespace

bool OpenGameDocument() {
  // A browser opens the HTML form of the manual on any desktop; a word
  // processor for "Nuvo.doc" is seldom there.
  if (platform::OpenDocument(kManual)) return true;
  game.ShowMessage(TextTable::Get("MANUAL_NO_VIEWER="));
  return false;
}

bool StartScoreSender() {
  // The copy lies where the game writes, and runs there, beside the
  // "Score.dat" it takes.
  const fs::path sender = fs::absolute(platform::WritableFile(kSender));
  CopyUnlessPresent(kSenderShipped, sender);
  if (!platform::StartDetached(sender, {}, platform::WriteFolder())) {
    return ShowError(kErrorFileNotFound, "Impossibile aprire NuvoSite.exe");
  }
  return true;
}
