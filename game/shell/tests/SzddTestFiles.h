#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tests/kit/TempFolder.h"

// Whole-file I/O and Debian's mscompress, for the tests of the SZDD expander
// and of ExpandArtFile.

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// original compressed by mscompress, run inside folder. Records a test failure
// naming the cause and returns nullopt when mscompress is missing or fails.
std::optional<std::vector<uint8_t>> Mscompress(const std::vector<uint8_t>& original,
                                               const std::filesystem::path& folder);
