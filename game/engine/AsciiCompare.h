#pragma once

#include <string_view>

// The one case-insensitive ordering of asset names: the pack's directory is
// sorted by it, its lookup searches by it, and the pack builder sorts with it.
// Only A-Z fold (to a-z); every other byte compares by its unsigned value, so
// the order never depends on the user's locale.

char AsciiToLower(char c);

// Negative, zero or positive as a sorts before, equal to or after b.
int AsciiCompareNoCase(std::string_view a, std::string_view b);

bool AsciiEqualNoCase(std::string_view a, std::string_view b);

// Strict weak order for std::sort and friends.
bool AsciiLessNoCase(std::string_view a, std::string_view b);
