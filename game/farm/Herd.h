#pragma once

// The herd list of the farm: cows join it at its end and leave it with every
// reference into it following, so that an index always names the same cow.

#include <cstdint>

struct Farm;
struct FarmAccounts;
class Cow;

// Whether the market sells a bovine now: only while the herd and the calves
// on the way stay below the herd table's size, so that every birth finds a
// place in it.
bool MarketHasRoom(const FarmAccounts& accounts);

// A new cow (Cow::Create) with the next list index, appended to the herd.
// Null, with nothing made, when the herd is full or the breed unknown.
Cow* AddCow(Farm& farm, int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale, int32_t mother, float x,
            float y);

// Takes cow index off the herd list: a calf it fed looks for a foster mother,
// the mother of a calf taken off is a mother no more, the item it held is
// free again, and every later cow moves down one place with the cows' and
// farmers' references to them. An index past the herd changes nothing.
void RemoveCow(Farm& farm, int32_t index);
