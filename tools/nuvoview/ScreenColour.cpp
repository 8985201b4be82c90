/*
 * Turns a colour into the raw pixel of the display's present layout and fills rectangles with it.
 * With an indexed layout the whole shown palette is searched on each call, so the result follows
 * palette changes and should not be kept.
 */
#include "tools/nuvoview/ScreenColour.h"

#include <algorithm>

#include "game/engine/Display.h"

uint32_t PixelOf(ScreenColour colour) {
  if (display.pixelLayout == PixelLayout::Indexed8) {
    const Palette& palette = display.ShownPalette();
    const auto distance = [&colour](const PaletteColour& p) {
      const int r = p.red - colour.red, g = p.green - colour.green, b = p.blue - colour.blue;
      return r * r + g * g + b * b;
    };
    // Of equally near entries the first wins.
    const auto nearest = std::min_element(palette.begin(), palette.end(),
                                          [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return static_cast<uint32_t>(nearest - palette.begin());
  }
  const ChannelOffsets c = ChannelsOf(display.pixelLayout);
  // The offsets count bytes: an offset of 2 shifts its channel by 16 bits.
  return uint32_t{colour.red} << (8 * c.red) | uint32_t{colour.green} << (8 * c.green) |
         uint32_t{colour.blue} << (8 * c.blue);
}

void FillScreen(const Rect& rect, ScreenColour colour) { display.DrawTarget().Fill(rect, PixelOf(colour)); }
