// Feeds arbitrary bytes to the Strings.txt parser: it must never crash, hang
// or touch memory outside its buffers, and every text must stay within its
// slot, ended by a zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/TextTable.h"
#include "game/engine/ShowError.h"

// Reports are dropped: a box per bad line would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetErrorSink([](const ErrorReport&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextTable::Reset();
  TextTable::Parse({data, size});
  for (const char* key : {"CLOSE_WINDOW=", "COST=", "CREDITS="}) {
    if (std::char_traits<char16_t>::length(TextTable::Get(key)) >= TextTable::kSlotLength) std::abort();
  }
  return 0;
}
