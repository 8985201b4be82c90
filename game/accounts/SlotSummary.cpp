/*
 * Words a slot's summary for the player: the state picks a fixed text, or lets the saved clock and
 * farm value be shown.
 */
#include "game/accounts/SlotSummary.h"

#include <cstdio>

#include "game/data/TextTable.h"

namespace SaveSlots {

std::u16string DateText(const Summary& summary) {
  switch (summary.state) {
    case Summary::State::kEmpty: return TextTable::Get("SLOT_EMPTY=");
    case Summary::State::kDamaged: return TextTable::Get("SLOT_DAMAGED=");
    case Summary::State::kSaved: break;
  }
  return summary.clock.DateAndHourText();
}

std::u16string ValueText(const Summary& summary) {
  if (summary.state != Summary::State::kSaved) return u"";
  char digits[32];
  // Output is cut to 31 characters and terminated, so the length taken below stays inside the
  // buffer.
  std::snprintf(digits, sizeof digits, "%.2f", double{summary.farmValue});
  return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

}  // namespace SaveSlots
