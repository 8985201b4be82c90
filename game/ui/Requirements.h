#pragma once

// What a button needs on the farm before it can be used, by requirement
// code (0 needs nothing that is told).

#include <cstdint>

// The text told after a disabled button's tool-tip while the farm lacks
// what the code names; null while nothing is missing or for an unknown code.
const char16_t* MissingRequirement(uint32_t code);

// The selected cow shows an illness not yet diagnosed.
bool DiagnosisWanted();
