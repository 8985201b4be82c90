#pragma once

#include <filesystem>

// Expands the delivered "Campolux.art" (SZDD-compressed) into "Campolux.dat"
// once, at start-up, and deletes it. Does nothing when there is no
// "Campolux.art". A damaged file is reported and kept, and no "Campolux.dat"
// is left behind; "Campolux.dat" only ever appears whole. Returns false when
// a failure was reported. Tests pass their own folder; the game works in the
// current one.
bool ExpandArtFile(const std::filesystem::path& folder = {});

// The same for an installed game, whose delivered folder is read-only: the
// art file in folder is expanded into expandedFolder, where the game writes,
// when that holds no "Campolux.dat" yet, and is kept. With both folders the
// same, as above.
bool ExpandArtFile(const std::filesystem::path& folder, const std::filesystem::path& expandedFolder);
