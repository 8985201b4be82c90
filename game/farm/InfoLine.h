#pragma once

// One line of an information panel: its top on the screen and its text.

#include <cstdint>
#include <string>

struct InfoLine {
  int32_t y = 0;
  std::u16string text;
  friend bool operator==(const InfoLine&, const InfoLine&) = default;
};

// A level bar of an information panel: a frame of width × height at (x, y),
// in grey frameGrey, filled in proportion to amount out of maximum.
struct InfoBar {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t frameGrey = 0;
  float amount = 0.0f;
  float maximum = 0.0f;
  friend bool operator==(const InfoBar&, const InfoBar&) = default;
};
