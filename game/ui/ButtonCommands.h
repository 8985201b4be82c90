#pragma once

// What the named buttons and the list rows do when clicked.

#include <cstdint>

#include "game/ui/Button.h"
#include "game/ui/ButtonTable.h"

// The command of a table row; empty for the commands still to come.
Button::Command CommandFor(const ButtonRow& row);

// A list row clicked: its cow (herd slot) or farmer (list slot) becomes
// the only selection and the view centres on it.
void SelectCowInList(int32_t slot);
void SelectFarmerInList(int32_t slot);
