#pragma once

// The pictures shared by the play screen, the front end and the animations,
// kept in numbered slots so that animations can refer to them by slot.

#include <array>
#include <cstdint>
#include <memory>

#include "game/engine/BMPSurf.h"

class PictureTable {
 public:
  static constexpr int32_t kSlots = 2048;

  // Loads name into slot count; reports a missing or unreadable picture with
  // code 1000 and the name, and a full table with code 2000.
  bool AddPicture(const char* name);
  // Restore every picture (after activation or a mode switch).
  void RestoreAll();
  // Frees every picture; count back to 0.
  void FreeAll();

  // Slots below count are in use (some may be empty after a free).
  int32_t count = 0;
  std::array<std::unique_ptr<BMPSurf>, kSlots> slots;
};

extern PictureTable pictureTable;
