#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class PackFile;

// Where an entry of the pack goes when extracted into dir: each "\" becomes a
// folder. nullopt for a name that would land outside dir (absolute, "..").
std::optional<std::filesystem::path> ExtractPathOf(std::string_view name, const std::filesystem::path& dir);

// Writes the entry at index to target, creating its folders. False, with the
// reason in error, when that fails.
bool ExtractEntry(PackFile& pack, int32_t index, const std::filesystem::path& target, std::string& error);
