#pragma once

// The office's staff as the town's employment office changes it: its
// veterinarian and its directors, and the diagnosis bought for one cow.

struct Farm;
struct FarmAccounts;
class Cow;

// A veterinarian joins the office (paid with the salaries at night) and at
// once knows the disease of every cow whose illness shows. False without an
// office.
bool HireVeterinarian(Farm& farm);
// A veterinarian leaves with a month's salary. False without an office or
// without a veterinarian in it.
bool FireVeterinarian(FarmAccounts& accounts);
// A director leaves with a month's salary; the farmers beyond the reach of
// those left lose their jobs. The last one to leave takes the office with
// him, after its veterinarians are paid off. False without an office.
bool FireDirector(Farm& farm);
// The cow's disease becomes known for COSTO_DIAGNOSI.
void DiagnoseCow(Cow& cow, FarmAccounts& accounts);
