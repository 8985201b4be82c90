/*
 * Picks one of three pointer animations and paints it last, over the selection band. Update resets
 * the choice to cross-hair or arrow, so PointAtButton has to come after it in a tick, and Draw
 * uses whatever current then points at.
 */
#include "game/engine/MouseCursor.h"

#include <algorithm>

#include "game/engine/DrawShapes.h"
#include "game/engine/MapView.h"

MouseCursor mouseCursor;

namespace {

// The place commands that pick a spot on the map rather than a thing.
constexpr int32_t kPickPlaceFirst = 1;
constexpr int32_t kPickPlaceLast = 2;

}  // namespace

bool MouseCursor::Load() {
  // Separate flags rather than one && chain, so a failed load does not skip the ones after it.
  const bool arrowLoaded = arrow.LoadAnimation("Mouse\\Default", "Default_", true);
  const bool selectorLoaded = selector.LoadAnimation("Mouse\\Selector", "Selector_", true);
  const bool fingerLoaded = finger.LoadAnimation("Mouse\\Finger", "Finger_", true);
  current = &arrow;
  return arrowLoaded && selectorLoaded && fingerLoaded;
}

void MouseCursor::Update(int32_t placeCommand) {
  const bool picking = placeCommand >= kPickPlaceFirst && placeCommand <= kPickPlaceLast;
  current = picking ? &selector : &arrow;
}

void MouseCursor::Draw(PointerState& pointer, const DragRules& rules) {
  const bool dragOnMap = pointer.buttonHeld && MapView::IsInView(pointer.dragStartX, pointer.dragStartY);
  if (dragOnMap && !rules.paused && rules.placeCommand == 0 && !rules.pointerCaptured) {
    // The clamp writes to the caller's pointer: x = 700 becomes 585, and both the band and the
    // pointer picture use it.
    pointer.x = std::clamp(pointer.x, kMapViewArea.left, kMapViewArea.right - 1);
    pointer.y = std::clamp(pointer.y, kMapViewArea.top, kMapViewArea.bottom - 1);
    DrawFrame(kBandColour, pointer.dragStartX, pointer.dragStartY, pointer.x, pointer.y);
  }
  current->DrawOnScreen(pointer.x, pointer.y, false);
}

void MouseCursor::Reset() {
  arrow = Animation();
  selector = Animation();
  finger = Animation();
  current = &arrow;
}
