#pragma once

// The drawing part of every thing on the farm map: where its anchor lies in
// map pixels, at what scale, whether it is shown, and the animation it shows.
// Each one is in the draw list for as long as it exists.

#include <cstdint>

#include "game/engine/Animation.h"
#include "game/engine/Surface.h"

class Drawable {
 public:
  // Joins the end of the draw list at (0, 0), full size, not visible.
  Drawable();
  // Leaves the draw list.
  ~Drawable();
  // The list holds Drawables by address.
  Drawable(const Drawable&) = delete;
  Drawable& operator=(const Drawable&) = delete;

  // Draws the current frame in the map view and collects the selection
  // marker around it: the selected thing's, else the one under the pointer.
  void DrawItem() const;
  // The screen rectangle the current frame covers when drawn with the view's
  // present scroll position; false when there is no frame to draw.
  bool DrawnRect(Rect& out) const;
  // Whether the screen point (x, y) lies on an opaque pixel of the drawn
  // frame.
  bool IsHitAt(int32_t x, int32_t y) const;
  // The owner's step after moving the thing: screenRect becomes the drawn
  // rectangle, and the thing is visible while any pixel of it lies in the map
  // view. Without a frame it is hidden and screenRect kept.
  void PlaceOnScreen();

  Rect screenRect;  // the owner's own rectangle of the current frame, set every tick
  int32_t x = 0;    // anchor, map pixels
  int32_t y = 0;
  int32_t scale = kFullScale;
  uint8_t ground = 0;  // flat things lying on the ground are drawn first
  uint8_t visible = 0;
  uint8_t highlighted = 0;  // under the pointer
  uint8_t selected = 0;
  Animation* animation = nullptr;
};
