#pragma once

// What the head of a saved game's file tells of its match, for the lists a
// player picks a slot from, and the slots there are: slot 0 is the quick
// save, slots 1 to kSlots the numbered ones.

#include <cstdint>
#include <string>

#include "game/accounts/Calendar.h"

namespace SaveSlots {

constexpr int32_t kQuick = 0;
// The numbered slots, 1 to kSlots.
constexpr int32_t kSlots = 10;

struct Summary {
  enum class State { kEmpty, kDamaged, kSaved };
  State state = State::kEmpty;
  Calendar clock;          // the match's moment, with its text
  float farmValue = 0.0f;  // cash and goods, the play screen's total
};

// The slot's line for the player: "Marzo 2003 - 07:00" and "19920.00" for
// a saved match; "Vuoto" or "Danneggiato" (and no value) otherwise.
std::u16string DateText(const Summary& summary);
std::u16string ValueText(const Summary& summary);

}  // namespace SaveSlots
