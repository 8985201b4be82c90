#pragma once

// UTF-8 helpers behind the character limits of NuvoSite's entries.

#include <cstddef>
#include <string_view>

namespace site {

// Counting and cutting UTF-8 text by characters. A byte that does not start or
// continue a well-formed sequence counts as one character of its own, so a
// character never spans more than four bytes, whatever the input holds.
size_t Utf8Length(std::string_view text);

// The first maxChars characters of text, never splitting a sequence.
std::string_view Utf8Prefix(std::string_view text, size_t maxChars);

}  // namespace site
