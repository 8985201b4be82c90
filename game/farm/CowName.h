#pragma once

// Names of the bovines: a base name drawn from a list, told apart from the
// rest of the herd by a Roman numeral.

#include <string>
#include <string_view>

struct Farm;

// One draw: a base name from the bulls' list (7 names) or the cows' list
// (17 names), each with its trailing blank, made unique in the herd.
std::u16string DrawCowName(bool isMale, const Farm &farm);

// The first of base, base + "II", ... base + "XXVII" that no cow of the herd
// bears; base alone when all 27 are taken.
std::u16string UniqueCowName(std::u16string_view base, const Farm &farm);
