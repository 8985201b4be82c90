// The creatures' item references following a removal from the registry.

#include "game/farm/ItemReferences.h"

#include "game/farm/Cow.h"
#include "game/farm/Farm.h"
#include "game/farm/Farmer.h"

void FollowItemRemoval(Farm& farm, int32_t removed) {
  for (const OwnedEntity<Cow>& cow : farm.Cows()) FollowRemoval(cow->targetItem, removed);
  for (const OwnedEntity<Farmer>& farmer : farm.Farmers()) FollowRemoval(farmer->targetItem, removed);
}
