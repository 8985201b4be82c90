#pragma once

// A picture button of the play screen: four pictures (enabled, disabled,
// under the pointer, pressed), a hit rectangle, a price and a requirement
// whose text the tool-tip adds while the button cannot be used, and a
// command run on a click that began and ended on it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/engine/Animation.h"

class Button {
 public:
  using Command = std::function<void(Button&)>;

  // What a button is made of; the pictures come from "Pulsanti\<folder>".
  struct Spec {
    int32_t x = 0, y = 0;
    const char* folder = "";
    std::u16string text;
    bool latching = false;
    float cost = 0.0f;
    uint32_t requirement = 0;
    Command command;
  };

  // Loads the pictures (a missing one is reported and leaves its state
  // without frames), builds the tool-tip with the price and joins the
  // registry at its end.
  explicit Button(Spec spec);
  // Leaves the registry; the pictures go with the match's.
  ~Button();
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  // The frame's state: usable or not, the click, the picture shown and the
  // tool-tip in the hover text. Only for buttons that belong on screen now.
  void Update(bool checkCost, bool worksWhilePaused);
  // The current picture, then the button waits for its next update.
  void Draw();

  // Whether a screen point lies on the button (every edge included).
  bool Contains(int32_t px, int32_t py) const { return px >= left && px <= right && py >= top && py <= bottom; }
  // Places the button (and its hit rectangle) at a new top-left corner.
  void MoveTo(int32_t newX, int32_t newY);
  // Which of the four pictures shows: 'E', 'D', 'S' (under the pointer) or
  // 'P' (pressed).
  char StateLetter() const;

  int32_t x = 0, y = 0;
  bool shown = false;
  bool enabled = false;
  bool available = true;
  bool latching = false;
  bool latched = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  float cost = 0.0f;
  uint32_t requirement = 0;
  Animation enabledPicture, disabledPicture, selectedPicture, pressedPicture;
  const Animation* current = &enabledPicture;
  std::u16string tooltip;
  std::string folder;
  Command command;

 private:
  void HandleClick();
  void ShowTooltip(bool withRequirement) const;
};

// Every live button in creation order, which is the drawing order.
std::vector<Button*>& ButtonRegistry();
