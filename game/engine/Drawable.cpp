#include "game/engine/Drawable.h"

#include "game/engine/DrawList.h"
#include "game/engine/DrawShapes.h"
#include "game/engine/MapView.h"

Drawable::Drawable() { drawList.Add(this); }

Drawable::~Drawable() { drawList.Remove(this); }

void Drawable::DrawItem() const {
  if (!animation) return;
  if (scale == kFullScale) {
    animation->DrawInView(x, y, false);
  } else {
    animation->DrawScaledInView(x, y, scale, false);
  }
  Rect rect;
  if (!DrawnRect(rect)) return;
  if (selected) {
    selectionMarkers.SetSecond(rect);
  } else if (highlighted) {
    selectionMarkers.SetFirst(rect);
  }
}

bool Drawable::DrawnRect(Rect& out) const {
  const Animation::Frame* frame = animation ? animation->CurrentFrame() : nullptr;
  if (!frame) return false;
  int64_t left = frame->x, top = frame->y, width = frame->width, height = frame->height;
  if (scale != kFullScale) {
    left = left * scale >> 7;
    top = top * scale >> 7;
    width = width * scale >> 7;
    height = height * scale >> 7;
  }
  left += int64_t{x} - mapView.viewX;
  top += int64_t{y} - mapView.viewY;
  // Far off the screen a rectangle means nothing; keep it in 32 bits.
  const auto fits = [](int64_t v) { return v > INT32_MIN / 2 && v < INT32_MAX / 2; };
  if (!fits(left) || !fits(top) || !fits(left + width) || !fits(top + height)) return false;
  out = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
         static_cast<int32_t>(top + height)};
  return true;
}

bool Drawable::IsHitAt(int32_t px, int32_t py) const {
  Rect rect;
  if (!DrawnRect(rect) || px < rect.left || px >= rect.right || py < rect.top || py >= rect.bottom) return false;
  const BMPSurf* picture = Animation::PictureOf(*animation->CurrentFrame());
  if (!picture) return false;
  int64_t u = px - rect.left, v = py - rect.top;
  // A scaled sprite is tested at the picture pixel drawn there.
  if (scale != kFullScale && scale > 0) {
    u = u * kFullScale / scale;
    v = v * kFullScale / scale;
  }
  return picture->IsOpaqueAt(static_cast<int32_t>(u), static_cast<int32_t>(v));
}

void Drawable::PlaceOnScreen() {
  Rect drawn;
  if (!DrawnRect(drawn)) {
    visible = 0;
    return;
  }
  screenRect = drawn;
  // Both rectangles leave out their right and bottom edges, so they share a
  // pixel exactly when their intersection is not empty.
  visible = Intersect(drawn, kMapViewArea).Empty() ? 0 : 1;
}
