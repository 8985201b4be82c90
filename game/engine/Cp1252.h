#pragma once

#include <string>
#include <string_view>

// The game's narrow texts (error messages, the front-end script) are
// Windows-1252; the screen and the platform take UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// The other way, for wide texts quoted in narrow messages: every character
// Windows-1252 holds becomes its byte, any other character (a surrogate pair
// counting as one) becomes '?'.
std::string Utf16ToCp1252(std::u16string_view text);

// Wide texts (the text table, names) for the screen; a lone half of a
// surrogate pair becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
