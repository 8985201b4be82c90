#pragma once

// Stock bought in town: fodder into the hay barn and straw into the straw
// stack, at most 100 units a purchase, paid for what found room.

struct FarmAccounts;

// Fills the hay barn by up to 100 units of economy or good fodder; the good
// share follows the mix. The units bought, 0 without a barn or room in it.
float FillHayBarn(FarmAccounts& accounts, bool goodFodder);
// Fills the straw stack by up to 100 units. The units bought, 0 without a
// stack or room in it.
float FillStrawStack(FarmAccounts& accounts);
