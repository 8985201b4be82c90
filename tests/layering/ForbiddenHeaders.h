#pragma once

// What game/ may not include, and the include folders it may not be given:
// the libraries and system services that only platform/ and the programs reach.

#include <optional>
#include <string_view>

// The owner ("SDL", "GTK", "the operating system", ...) of a header the game
// may not include, given as it is written between <> or ""; nothing when the
// game may include it.
std::optional<std::string_view> ForbiddenHeaderOwner(std::string_view header);

// The owner of an include folder the game's files may not be compiled with;
// nothing when it is allowed.
std::optional<std::string_view> ForbiddenIncludeDirOwner(std::string_view folder);
