// Feeds arbitrary bytes to the SZDD expander: it must never crash, hang or
// touch memory outside its buffers, and a success must match the header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/shell/SzddExpand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SzddResult result = SzddExpand({data, size});
  if (result) {
    const uint32_t length = data[10] | data[11] << 8 | data[12] << 16 | static_cast<uint32_t>(data[13]) << 24;
    if (result.bytes.size() != length) std::abort();
  } else if (!result.bytes.empty()) {
    std::abort();
  }
  return 0;
}
