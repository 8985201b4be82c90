#pragma once

// The running program's own folder.

#include <filesystem>

namespace platform {

// The folder that holds the running program.
std::filesystem::path ProgramFolder();

}  // namespace platform
