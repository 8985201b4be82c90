// Any text the site receives: decoding never reads out of bounds, and every
// code it accepts is exactly the code the game would write for its values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/score/ScoreCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = DecodeScoreCode(text);
  if (decoded && EncodeScoreCode(decoded->scaledScore, decoded->volumeSerial) != text) std::abort();
  return 0;
}
