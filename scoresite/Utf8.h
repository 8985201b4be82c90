#pragma once

// Checking that outside text is well-formed UTF-8 before it is stored or shown.

#include <cstddef>
#include <optional>
#include <string_view>

// The number of characters in text, or nullopt when text is not well-formed
// UTF-8: a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF.
std::optional<size_t> Utf8Length(std::string_view text);
