// Feeds arbitrary bytes to the pack reader as if they were "Nuvo.dat", then
// looks up and reads a few entries of whatever it accepted.
#include <stdio.h>  // fmemopen: keeps each run off the disk

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/PackFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data, data + size);  // fmemopen wants a writable buffer
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  if (!stream) return 0;

  PackFile pack;
  if (!pack.Open(stream)) return 0;

  // Every entry by its own name and in capitals, then names made from the
  // input's tail, which land before, between and after the entries.
  std::vector<char> buffer(256);
  for (int32_t i = 0; i < pack.Count() && i < 64; ++i) {
    std::string name = pack.Entry(i).name;
    if (pack.Entry(i).damaged) {
      if (pack.Seek(name)) __builtin_trap();  // its data lie past the end
      continue;
    }
    if (!pack.Seek(name) || pack.CurrentIndex() != i) __builtin_trap();
    uint64_t read = 0;
    while (const size_t got = pack.Read(buffer.data(), buffer.size())) read += got;
    if (read != pack.Entry(i).size) __builtin_trap();
    for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (!pack.Seek(name)) __builtin_trap();
  }
  for (size_t length = 0; length < 8 && length <= size; ++length) {
    const std::string probe(reinterpret_cast<const char*>(data + size - length), length);
    if (pack.Seek(probe) && pack.CurrentSize() > 0 && pack.Read(buffer.data(), 1) != 1) __builtin_trap();
  }
  return 0;
}
