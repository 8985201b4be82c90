#pragma once

// Stock bought in town: fodder into the hay barn, special fodder into the
// fodder silos and straw into the straw stack, paid for what found room;
// and the manure that leaves the depot.

struct FarmAccounts;

// A feed trough holds this much special fodder.
constexpr float kFeedTroughFodder = 10.0f;
// Manure taken from the depot by one spreading and by one disposal.
constexpr float kSpreadManure = 50.0f;
constexpr float kDisposedManure = 200.0f;

// Fills the hay barn by up to 100 units of economy or good fodder; the good
// share follows the mix. The units bought, 0 without a barn or room in it.
float FillHayBarn(FarmAccounts& accounts, bool goodFodder);
// Fills the straw stack by up to 100 units. The units bought, 0 without a
// stack or room in it.
float FillStrawStack(FarmAccounts& accounts);
// Up to 10 units of special fodder into the fodder silos in registry order,
// each up to its capacity. The units bought, 0 without room.
float FillFodderSilos(FarmAccounts& accounts);
// 50 units of manure from the depot go on the pasture, free. False, with
// nothing taken, without a depot holding that much.
bool SpreadManure(FarmAccounts& accounts);
// 200 units of manure from the depot are carted away for
// COSTO_SMALTIMENTO_CONCIME. False, with nothing taken or paid, without a
// depot holding that much.
bool DisposeManure(FarmAccounts& accounts);
