#pragma once

// The game's icon: a Frisona cow of the game's own sprites on a round
// meadow, in the desktop's icon sizes, and the picture of the window's icon.

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// The sizes the desktop's hicolor theme is given, in pixels.
const std::vector<int>& IconSizes();

// Writes <dir>/<n>x<n>/apps/nuvo.png for every size, and <dir>/Nuvo.bmp, the
// 64-pixel window icon as a 24-bit bitmap whose black is transparent, as in
// every picture of the game. The reasons of the files that could not be
// written, none when all were.
std::vector<std::string> WriteIcons(const std::filesystem::path& dir);

}  // namespace artgen
