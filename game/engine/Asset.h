#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// One way for every loader to open a read-only asset by its relative path
// ("Screens\GameScr.bmp"), whether the assets come from the pack "Nuvo.dat"
// or from loose files below the current folder. The choice is the pack's
// (GamePack() in PackFile.h): with a pack in use loose files are never looked at.
//
// All pack assets share the pack's one read position, so an asset is read
// whole before the next one is opened. Loose names are matched per folder
// without regard to case; names that would leave the folder are not found.

using AssetHandle = int;
constexpr AssetHandle kNoAsset = -1;

// Opens the asset; on success sets size and returns a handle positioned at the
// asset's first byte. kNoAsset when it does not exist (size untouched).
AssetHandle OpenAsset(const char* path, uint32_t& size);

// Size of the asset behind the handle.
uint32_t AssetSize(AssetHandle handle);

// Reads up to count bytes at the handle's position; returns the bytes read.
size_t ReadAsset(AssetHandle handle, void* buffer, size_t count);

// How many assets this process has opened (or tried to open) so far: every
// read of an asset goes through OpenAsset, so a count that stands still over
// a stretch of play shows that stretch read no file.
uint64_t AssetOpenCount();

// Releases the handle; the pack's handle is shared and stays open.
void CloseAsset(AssetHandle handle);

// Closes every loose file still open and empties their table, as in a fresh
// process (a reset between tests and headless runs).
void CloseAllLooseFiles();

// Open, read whole, close: what every loader does. extraZeros zero bytes are
// appended after the contents (a text's terminator). nullopt when absent or
// when fewer bytes than its size could be read.
std::optional<std::vector<uint8_t>> LoadAsset(const char* path, size_t extraZeros = 0);
