#pragma once

// Text files as the game reads Strings.txt: UTF-16 little-endian after a
// byte-order mark.

#include <cstdint>
#include <string_view>
#include <vector>

// A Strings.txt image of text: byte-order mark, then UTF-16 little-endian.
inline std::vector<uint8_t> Utf16File(std::u16string_view text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}
