#pragma once

// One line of an information panel: its top on the screen and its text.

#include <cstdint>
#include <string>

struct InfoLine {
  int32_t y = 0;
  std::u16string text;
  friend bool operator==(const InfoLine&, const InfoLine&) = default;
};
