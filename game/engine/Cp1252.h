#pragma once

#include <string>
#include <string_view>

// The game's narrow texts (error messages, the front-end script) are
// Windows-1252; the screen and the platform take UTF-8.
std::string Cp1252ToUtf8(std::string_view text);
