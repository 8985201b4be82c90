#pragma once

// A stable identity of this machine, to which saved games and score codes are bound.

#include <cstdint>
#include <string_view>

namespace platform {

// A stable 32-bit identity of this machine, the same on every run: FNV-1a of
// /etc/machine-id, or the file-system id of "/" when that file is missing.
uint32_t MachineIdentity();

// 32-bit FNV-1a.
uint32_t Fnv1a(std::string_view bytes);

}  // namespace platform
