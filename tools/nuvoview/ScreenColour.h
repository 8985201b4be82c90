#pragma once

// Solid colours on the display's draw target in either colour mode.

#include <cstdint>

#include "game/engine/Surface.h"

struct ScreenColour {
  uint8_t red, green, blue;
};

// The raw pixel the draw target holds for a colour: its channels in the
// display's layout, or the nearest colour of the shown palette.
uint32_t PixelOf(ScreenColour colour);

// Fills rect (cut to the draw target) with the colour.
void FillScreen(const Rect& rect, ScreenColour colour);
