#pragma once

// Solid-colour drawing on the display's draw target: rectangles, outlines and
// the corner brackets around the thing under the pointer and the selection.
// A colour is a raw pixel value: a palette index in 8-bit mode, otherwise a
// value written unchanged into the pixel.

#include <cstdint>

#include "game/engine/Surface.h"

// Fills (left, top)-(right, bottom), right and bottom excluded, kept inside
// the map view: left and top at least 11, right at most 585, bottom at most
// 552. An equal left and right (or top and bottom) draws a one-pixel line.
void FillRect(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom);

// The outline of the rectangle between two corners given in any order.
void DrawFrame(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Four corner brackets two pixels outside the rectangle, each a quarter of
// its side long.
void DrawBrackets(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The two selection markers of a frame: the first for the thing under the
// pointer, the second for the selected thing.
class SelectionMarkers {
 public:
  struct Marker {
    bool show = false;
    Rect rect;
  };

  void SetFirst(const Rect& rect);
  void SetSecond(const Rect& rect);
  // Brackets for each marker that is shown, then hides it until set again.
  void Draw();
  void Reset();

  Marker first;
  Marker second;
};

extern SelectionMarkers selectionMarkers;
