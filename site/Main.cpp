// NuvoSite: sends the score the game left in "Score.dat" to the score site.
#include "site/ScoreSender.h"
#include "site/SiteSettings.h"
#include "site/SiteWindow.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>

namespace {

// Where the settings file is looked for: the folder named by
// NUVOSITE_SETTINGS_DIR when set, else the program's own folder.
std::filesystem::path SettingsFolder() {
  if (const char* folder = std::getenv("NUVOSITE_SETTINGS_DIR"); folder && *folder) return folder;
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : program.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::string baseUrl = site::LoadBaseUrl(SettingsFolder() / site::kSettingsFileName, std::cerr);
  site::ScoreSender sender(std::move(baseUrl));
  return site::RunSiteWindow(argc, argv, sender);
}
