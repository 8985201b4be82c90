#pragma once

// The authored text data of the asset set, taken from the project's data
// folder and put into the forms the game reads: every line ending CR LF,
// narrow files in Windows-1252, "Strings.txt" in UTF-16 little-endian with
// its byte-order mark. Files already in those forms pass unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace artgen {

// Lone LF becomes CR LF; CR LF stays.
std::vector<uint8_t> WithCrLf(std::span<const uint8_t> text);

// Valid UTF-8 with characters beyond ASCII becomes Windows-1252; other text
// (plain ASCII, or already Windows-1252) is returned as it is. nullopt when
// a character has no Windows-1252 form.
std::optional<std::vector<uint8_t>> ToWindows1252(std::span<const uint8_t> text);

// A text that starts with the UTF-16 little-endian byte-order mark is kept;
// otherwise it is read as UTF-8 and written as UTF-16 little-endian with the
// mark. nullopt for invalid UTF-8.
std::optional<std::vector<uint8_t>> ToUtf16Strings(std::span<const uint8_t> text);

// Puts each of the game's data files found below dataDir ("Params.txt",
// "Strings.txt", "Levels/Buildings.txt", "Intro/StartMenu.txt") into the sink.
// Returns one line per file that is missing or could not be converted.
std::vector<std::string> AddDataFiles(AssetSink& sink, const std::filesystem::path& dataDir);

}  // namespace artgen
