#pragma once

// The error box the game shows a failure in.

#include <string>

namespace platform {

// Shows a modal error box with one OK button and waits until it is closed.
// Caption and text are UTF-8. The report goes to standard error as well; it
// goes there alone when the program has no display (tests, headless runs, SDL
// video off or on its dummy driver) or the box cannot be shown.
void ShowMessageBox(const std::string& caption, const std::string& text);

}  // namespace platform
