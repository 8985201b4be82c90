/*
 * Builds lines, frames and brackets from thin filled rectangles, all passed through FillRect,
 * which clamps them to the map view and fills the display's draw target. Drawable::DrawItem sets
 * the selection markers while the draw list is drawn, so SelectionMarkers::Draw must follow it to
 * show the same frame's brackets.
 */
#include "game/engine/DrawShapes.h"

#include <utility>

#include "game/engine/Display.h"

SelectionMarkers selectionMarkers;

namespace {

// The map view: nothing drawn here may cover the frame around it.
constexpr int32_t kViewLeft = 11;
constexpr int32_t kViewTop = 11;
constexpr int32_t kViewRight = 585;
constexpr int32_t kViewBottom = 552;

void Order(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

}  // namespace

void FillRect(uint32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left < kViewLeft) left = kViewLeft;
  if (top < kViewTop) top = kViewTop;
  if (right > kViewRight) right = kViewRight;
  if (bottom > kViewBottom) bottom = kViewBottom;
  if (left == right) ++right;
  if (top == bottom) ++bottom;
  display.DrawTarget().Fill({left, top, right, bottom}, colour);
}

void DrawFrame(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Order(x1, y1, x2, y2);
  FillRect(colour, x1, y1, x2, y1);
  // The right side stops one row above y2, so this line runs a pixel further to fill the corner:
  // x1 = 20 and x2 = 30 cover 20 to 30 inclusive.
  FillRect(colour, x1, y2, x2 + 1, y2);
  FillRect(colour, x2, y1, x2, y2);
  FillRect(colour, x1, y1, x1, y2);
}

void DrawBrackets(uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Order(x1, y1, x2, y2);
  const int32_t l = x1 - 2, t = y1 - 2, r = x2 + 2, b = y2 + 2;
  // The sides are at least 4 apart here, so an arm is at least 1 long; x1 = 100 and x2 = 136 give
  // l = 98, r = 138 and qx = 10.
  const int32_t qx = (r - l) >> 2, qy = (b - t) >> 2;
  FillRect(colour, l, t, l + qx, t);
  FillRect(colour, l, b, l + qx, b);
  FillRect(colour, r - qx, t, r, t);
  // One pixel longer than its twin at the top, so the corner is closed.
  FillRect(colour, r - qx, b, x2 + 3, b);
  FillRect(colour, l, t, l, t + qy);
  FillRect(colour, r, t, r, t + qy);
  FillRect(colour, l, b - qy, l, b);
  FillRect(colour, r, b - qy, r, b);
}

void SelectionMarkers::SetFirst(const Rect& rect) { first = {true, rect}; }

void SelectionMarkers::SetSecond(const Rect& rect) { second = {true, rect}; }

void SelectionMarkers::Draw() {
  const bool indexed = display.bitsPerPixel == 8;
  const auto draw = [](Marker& marker, uint32_t colour) {
    if (!marker.show) return;
    DrawBrackets(colour, marker.rect.left, marker.rect.top, marker.rect.right, marker.rect.bottom);
    // Cleared after drawing, so a thing no longer highlighted or selected loses its brackets.
    marker.show = false;
  };
  draw(first, indexed ? 59 : 0xFF0000);
  draw(second, indexed ? 14 : 0xFFFF10);
}

void SelectionMarkers::Reset() { *this = SelectionMarkers(); }
