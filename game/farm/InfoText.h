#pragma once

// How the information panel writes its lines: a label from the text table
// followed by a figure, in black at the panel's left edge.

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/data/TextTable.h"
#include "game/engine/TextDraw.h"

constexpr int32_t kInfoX = 606;
constexpr int32_t kInfoNameY = 300;
// The five description lines of a thing to buy, one below the other.
constexpr int32_t kInfoDescriptionY = 404;
constexpr int32_t kInfoLineStep = 12;
constexpr TextColour kInfoColour{0, 0, 0};

inline std::u16string Widen(const char* ascii) {
  return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii));
}

// "<label> <figure>", the figure written by format.
template <class... Values>
std::u16string Figure(const char* labelKey, const char* format, Values... values) {
  char digits[96];
  std::snprintf(digits, sizeof digits, format, values...);
  return std::u16string(TextTable::Get(labelKey)) + u" " + Widen(digits);
}
