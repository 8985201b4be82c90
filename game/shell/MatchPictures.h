#pragma once

// The play screen's own pictures, loaded into the picture table at the start
// of every match; their slots are remembered because the table may already
// hold pictures of the front end.

#include <cstdint>

#include "game/engine/BMPSurf.h"
#include "game/engine/PictureTable.h"

struct MatchPictures {
  int32_t tiles = -1;
  int32_t gameScreen = -1;
  int32_t credits = -1;

  bool Load() {
    return Add("Levels\\Tiles", tiles) && Add("Screens\\GameScr", gameScreen) && Add("Screens\\Credits", credits);
  }
  static bool Add(const char* name, int32_t& slot) {
    slot = pictureTable.count;
    return pictureTable.AddPicture(name);
  }
  // The picture in slot; null once the table has been freed.
  static const BMPSurf* Get(int32_t slot) {
    if (slot < 0 || slot >= pictureTable.count) return nullptr;
    return pictureTable.slots[slot].get();
  }
};

// Filled by the match start, forgotten by its release.
extern MatchPictures matchPictures;
