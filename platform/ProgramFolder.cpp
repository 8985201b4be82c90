/*
 * Finds the running executable's folder through the /proc/self/exe link and can make it the
 * working directory; failure gives an empty path or false.
 */
#include "platform/ProgramFolder.h"

namespace platform {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

bool EnterProgramFolder() {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

}  // namespace platform
