// Roman numerals from 2 to 99: the tens' letters, then the units' letters.

#include "game/farm/RomanSuffix.h"

#include <array>

namespace {

constexpr std::array<const char16_t *, 10> kTens = {u"",  u"X",  u"XX",  u"XXX",  u"XL",
                                                    u"L", u"LX", u"LXX", u"LXXX", u"XC"};
constexpr std::array<const char16_t *, 10> kUnits = {u"",  u"I",  u"II",  u"III",  u"IV",
                                                     u"V", u"VI", u"VII", u"VIII", u"IX"};

}  // namespace

std::u16string RomanSuffix(int32_t n) {
  // Besides leaving 1 without a numeral, these bounds keep both digits within 0 to 9, so neither
  // table is read past its ends.
  if (n < 2 || n > 99) return {};
  // For 94, index 9 gives XC and index 4 gives IV, joined as XCIV.
  return std::u16string(kTens[static_cast<size_t>(n / 10)]) + kUnits[static_cast<size_t>(n % 10)];
}
