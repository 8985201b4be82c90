#pragma once

// The farm tab's panels of figures: the management's job counts and the
// five balance sheets.

#include "game/ui/ButtonTable.h"

// The farmers on each job beside its button, green where the job is
// chosen, then the free farmers.
void DrawManagementPanel();
// The sheet's title and its lines of counts and amounts.
void DrawBalanceSheet(ButtonId sheet);
