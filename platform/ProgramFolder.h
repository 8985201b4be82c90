#pragma once

// The running program's own folder, which is the game's working folder.

#include <filesystem>

namespace platform {

// The folder that holds the running program.
std::filesystem::path ProgramFolder();

// Makes the program's folder the working folder, where the game finds its
// data files. False when it cannot.
bool EnterProgramFolder();

}  // namespace platform
