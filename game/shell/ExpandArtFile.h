#pragma once

#include <filesystem>

// Expands the delivered "Campolux.art" (SZDD-compressed) into "Campolux.dat"
// once, at start-up, and deletes it. Does nothing when there is no
// "Campolux.art". A damaged file is reported and kept, and no "Campolux.dat"
// is left behind; "Campolux.dat" only ever appears whole. Returns false when
// a failure was reported. Tests pass their own folder; the game works in the
// current one.
bool ExpandArtFile(const std::filesystem::path& folder = {});
