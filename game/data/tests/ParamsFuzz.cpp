// Feeds arbitrary bytes to the Params.txt parser: it must never crash, hang
// or touch memory outside its buffers, whatever the lines hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/GameParams.h"
#include "game/engine/ShowError.h"

// Reports are dropped: a box per bad line would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetErrorSink([](const ErrorReport&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameParams::Reset();
  GameParams::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
