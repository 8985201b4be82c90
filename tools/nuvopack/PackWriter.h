#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Makes packs: the files of a folder tree become one "BANK" file whose
// directory is sorted by the same case-insensitive order the game searches by.

struct PackSource {
  std::string name;            // the asset name: relative path with backslashes
  std::filesystem::path file;  // where its bytes are read from
  uint32_t size = 0;
};

// Every regular file below dir, named by its path relative to dir with "\"
// between the components, in the pack's order. Fails (and says why in error)
// on names that differ only in case, names the pack cannot hold, and files
// too large for it. A file equivalent to skip (the pack being made, when it
// lies inside dir) is left out.
bool CollectPackSources(const std::filesystem::path& dir, const std::filesystem::path& skip,
                        std::vector<PackSource>& sources, std::string& error);

// Writes the pack of sources, which must already be in the pack's order with
// no two names equal but for case. A failed write leaves no file behind.
bool WritePack(const std::vector<PackSource>& sources, const std::filesystem::path& out, std::string& error);
