// Drawing a bovine's name and making it unique in the herd.

#include "game/farm/CowName.h"

#include <algorithm>
#include <array>

#include "game/engine/Random.h"
#include "game/farm/Cow.h"
#include "game/farm/RomanSuffix.h"

namespace {

// Each base ends in a blank because UniqueCowName appends the numeral directly: "Paco " gives
// "Paco II", and without the blank it would give "PacoII".
constexpr std::array<const char16_t *, 17> kFemaleNames = {
    u"Clarabella ", u"Nuvo ",     u"Isabella ", u"Gelsomina ", u"Paletta ", u"Antella ",
    u"Clementina ", u"Serafina ", u"Carolina ", u"Adalgisa ",  u"Gisella ", u"Ernestina ",
    u"Genoveffa ",  u"Camilla ",  u"Claretta ", u"Rosina ",    u"Alpina "};
constexpr std::array<const char16_t *, 7> kMaleNames = {u"Adelmo ",     u"Virgilio ", u"Paco ",   u"Pablo ",
                                                        u"Ferdinando ", u"Gustavo ",  u"Teodoro "};
// How many cows may share a base name before the numerals run out.
constexpr int32_t kMaxNumbered = 27;

// The view ends at the first NUL, or at the end of the array if there is none. It points into the
// cow's own displayName, so it must not outlive the cow.
std::u16string_view NameOf(const Cow &cow) {
  const auto &field = cow.displayName;
  return std::u16string_view(field.data(),
                             static_cast<size_t>(std::find(field.begin(), field.end(), u'\0') - field.begin()));
}

bool Taken(std::u16string_view name, const Farm &farm) {
  const auto herd = farm.Cows();
  return std::any_of(herd.begin(), herd.end(),
                     [&](const OwnedEntity<Cow> &cow) { return cow && NameOf(*cow) == name; });
}

// N comes from the list passed in, so a name can be added without touching the draw: 17 names give
// indices 0 to 16.
template <size_t N>
const char16_t *Draw(const std::array<const char16_t *, N> &names) {
  return names[static_cast<size_t>(RandomRange(0, static_cast<int32_t>(N) - 1))];
}

}  // namespace

std::u16string DrawCowName(bool isMale, const Farm &farm) {
  return UniqueCowName(isMale ? Draw(kMaleNames) : Draw(kFemaleNames), farm);
}

std::u16string UniqueCowName(std::u16string_view base, const Farm &farm) {
  // The lowest free numeral wins, so gaps are filled: if "Paco " and "Paco III" are borne, n = 2
  // gives "Paco II".
  for (int32_t n = 1; n <= kMaxNumbered; ++n) {
    const std::u16string candidate = std::u16string(base) + RomanSuffix(n);
    if (!Taken(candidate, farm)) return candidate;
  }
  return std::u16string(base);
}
