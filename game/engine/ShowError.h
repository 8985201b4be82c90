#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game's own error codes; every other code is a result passed through
// from the display, input or sound layer.
constexpr int32_t kErrorFileNotFound = 1000;
constexpr int32_t kErrorFileInvalid = 1001;
constexpr int32_t kErrorInvalidCommand = 1002;
constexpr int32_t kErrorGeneral = 2000;

// Reports a failure to the player: a box captioned by the kind of error, whose
// text is the printf-style message cut to 255 characters, or the system's text
// for the last error when format is null. Always returns false, so a failing
// operation can `return ShowError(...)`.
bool ShowError(int32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The caption shown for a code.
const char* ErrorCaption(int32_t code);

struct ErrorReport {
  int32_t code;
  std::string caption;
  std::string text;  // as the game built it: Windows-1252
};
using ErrorSink = std::function<void(const ErrorReport&)>;

// Sends every later report to sink instead of the message box; an empty sink
// restores the box. Tests use it to read what was reported.
void SetErrorSink(ErrorSink sink);
