#pragma once

// The error box the game shows a failure in.

#include <string>

namespace platform {

// Shows a modal error box with one OK button and waits until it is closed.
// Caption and text are UTF-8. Without a display (tests, headless runs) the
// text goes to standard error instead.
void ShowMessageBox(const std::string& caption, const std::string& text);

}  // namespace platform
