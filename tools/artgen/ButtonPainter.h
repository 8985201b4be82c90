#pragma once

// One look for every button: a warm cream face with a wooden rim, drawn in
// four clearly different states.

#include <string>

#include "tools/artgen/Image.h"
#include "tools/artgen/Pictograms.h"

namespace artgen {

enum class ButtonState { kEnabled, kDisabled, kSelected, kPressed };
inline constexpr ButtonState kButtonStates[] = {ButtonState::kEnabled, ButtonState::kDisabled, ButtonState::kSelected,
                                                ButtonState::kPressed};
// "Enabled", "Disabled", "Selected", "Pressed": the folder and prefix names.
const char* StateName(ButtonState state);

enum class ButtonShape {
  kWindow,    // the tiny window buttons of the top strip
  kPlain,     // pictogram, with its label beside or below it where it fits
  kTab,       // a tab: rounded top, pictogram over its label
  kListRow,   // a list row: pictogram, then a field for the name the game writes
  kFrontEnd,  // a large wooden plank with its label (the front end's menus)
  kSlot,      // a frame with nothing inside (the front end's saved-game slots)
};

struct ButtonDesign {
  const char* folder;
  int width, height;
  ButtonShape shape;
  Pictogram pictogram;
  const char* label;  // UTF-8, may be empty
};

Image PaintButton(const ButtonDesign& design, ButtonState state);

}  // namespace artgen
