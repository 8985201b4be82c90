#pragma once

// The game's own pointer, drawn over the play screen: an arrow, a cross-hair
// while the player picks a place, a finger over buttons, and the selection
// band while a drag on the map is under way.

#include <cstdint>

#include "game/engine/Animation.h"

// The pointer as the window last reported it.
struct PointerState {
  int32_t x = 0;  // screen pixels
  int32_t y = 0;
  int32_t dragStartX = 0;  // where the left button went down
  int32_t dragStartY = 0;
  bool buttonHeld = false;  // the left button is down
};

// What the match says about a drag under way.
struct DragRules {
  bool paused = false;
  int32_t placeCommand = 0;      // a placement or an order is being chosen
  bool pointerCaptured = false;  // an interface button took the press
};

class MouseCursor {
 public:
  // The band is drawn in this colour, a raw pixel value.
  static constexpr uint32_t kBandColour = 0xFFFF;

  // Loads the three pointers (each missing one is reported) and shows the
  // arrow. The match start clears placeCommand along with it.
  bool Load();
  // At the start of every tick: the cross-hair while placeCommand is 1 or 2,
  // else the arrow. A hovered button shows the finger afterwards.
  void Update(int32_t placeCommand);
  void PointAtButton() { current = &finger; }
  // The selection band, when a drag that began on the map is under way and
  // the match lets it select, then the pointer at (x, y). Drawing the band
  // keeps the pointer's position inside the map view.
  void Draw(PointerState& pointer, const DragRules& rules);

  // Back to the state of program start (tests); pictures stay where they are.
  void Reset();

  Animation arrow;     // "Mouse\Default"
  Animation selector;  // "Mouse\Selector"
  Animation finger;    // "Mouse\Finger"
  Animation* current = &arrow;
};

extern MouseCursor mouseCursor;
