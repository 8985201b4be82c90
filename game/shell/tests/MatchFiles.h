#pragma once

// What a match loads: three pictures and a farm of one fenced property, as
// small loose files in a working folder.

#include <string>
#include <vector>

#include "tests/kit/BmpBytes.h"
#include "tests/kit/TempFolder.h"

// A 4 x 4 grey picture stands in for any the test does not give.
inline void WriteMatchFiles(const TempFolder& folder, std::vector<uint8_t> credits = {}) {
  folder.Write("Levels/Buildings.txt", "PROPRIETA(24,-2,46,21)\r\n");
  TestBmp grey;
  grey.width = grey.height = 4;
  grey.pixels.assign(4 * 4 * 3, 0x40);
  const std::vector<uint8_t> small = MakeBmp(grey);
  if (credits.empty()) credits = small;
  folder.Write("Levels/Tiles.bmp", std::string(small.begin(), small.end()));
  folder.Write("Screens/GameScr.bmp", std::string(small.begin(), small.end()));
  folder.Write("Screens/Credits.bmp", std::string(credits.begin(), credits.end()));
}
