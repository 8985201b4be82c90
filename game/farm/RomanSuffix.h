#pragma once

// Roman numerals that tell apart bovines sharing a name.

#include <cstdint>
#include <string>

// The Roman numeral of n in the usual subtractive notation (4 is IV, 90 is
// XC) for 2 <= n <= 99; empty for every other n, so the first of a name
// carries no numeral.
std::u16string RomanSuffix(int32_t n);
