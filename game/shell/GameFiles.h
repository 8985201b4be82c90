#pragma once

// Whole files of the game folder read into memory, and files replaced so
// that a failed write never leaves a half-written one in place.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The whole file, or nullopt with errno saying why it cannot be opened or
// read.
std::optional<std::vector<uint8_t>> ReadGameFile(const std::filesystem::path& path);

// Writes bytes to temporary (beside target, so that the rename stays on one
// file system) and renames it over target. An empty text on success; else
// why it failed, with temporary removed and target as it was.
std::string ReplaceGameFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                            const std::vector<uint8_t>& bytes);
