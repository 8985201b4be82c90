/*
 * Compares names byte by byte with A-Z folded to a-z; the equality and less-than helpers both rest
 * on the one three-way comparison, so they cannot disagree.
 */
#include "game/engine/AsciiCompare.h"

#include <algorithm>

char AsciiToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int AsciiCompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiToLower(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiToLower(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one name is a prefix of the other, the shorter sorts first: "gun" comes before "Gun2".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AsciiCompareNoCase(a, b) == 0;
}

bool AsciiLessNoCase(std::string_view a, std::string_view b) { return AsciiCompareNoCase(a, b) < 0; }
