#pragma once

#include <cstdint>

// The pointer as the window reports it, read by the tick and the front end.
struct MouseState {
  int32_t x = 0, y = 0;
  int32_t pressX = 0, pressY = 0;
  int32_t releaseX = 0, releaseY = 0;
  uint8_t leftDown = 0;
  uint8_t leftReleased = 0;  // a completed click, consumed by the tick
  uint8_t rightDown = 0;
  uint8_t shiftHeld = 0;
};
