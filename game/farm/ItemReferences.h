#pragma once

// Keeping the creatures' hold on placed items right when an item leaves the
// registry (sold, or the office closed): the items after it move down one
// index, and whoever used or walked to it loses it.

#include <cstdint>

struct Farm;

// Every cow's and farmer's target item after the item at index removed was
// taken out of the registry. A cow that used it chooses again at its next
// step; a farmer walking to it arrives with no item.
void FollowItemRemoval(Farm& farm, int32_t removed);
