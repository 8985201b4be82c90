#pragma once

// Where the game reads its data and where it writes its own files.
//
// Built, the game runs from its game folder and writes beside its data, as
// it always has. Installed, the program lies in <prefix>/games and its data
// in the read-only <prefix>/share/games/nuvo; the files the game and the
// score sender write (saved games and slots, "Score.dat", the sender's copy,
// the expanded art file, the lock) then live in $XDG_DATA_HOME/nuvo
// (default ~/.local/share/nuvo), under the same names.

#include <filesystem>

namespace platform {

// <prefix>/share/games/nuvo for a program in <prefix>/games (or any folder
// one level below the prefix), whether it exists or not.
std::filesystem::path InstalledDataFolder();

// $XDG_DATA_HOME/nuvo, else ~/.local/share/nuvo; empty without either.
std::filesystem::path UserDataFolder();

// Settles where the game writes for a game whose data lie in dataFolder:
// the user's data folder (created when missing) when dataFolder is the
// installed one, else beside the data. False when the user's folder cannot
// be made.
bool ChooseWriteFolder(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& installedFolder = InstalledDataFolder());

// Where the game writes, and reads back, its own file name ("Nuvo.sav",
// "SavedGames/3.sav", "Score.dat", ...). Beside the data this is name itself,
// relative to the working folder, which is the game folder.
std::filesystem::path WritableFile(const std::filesystem::path& name);

// The folder WritableFile puts its files in: "." beside the data.
std::filesystem::path WriteFolder();

// Makes the game's data folder the working folder: the installed data folder
// when there is one, else the program's own folder, and chooses the write
// folder for it. False when either cannot be entered or made.
bool EnterGameFolder();

}  // namespace platform
