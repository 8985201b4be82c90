// strings_utf16 SOURCE TARGET: writes the text table's UTF-8 source as the
// "Strings.txt" the game reads, UTF-16 little-endian with its byte-order mark
// and every line ending CR LF.

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "tools/artgen/DataFiles.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: strings_utf16 SOURCE TARGET\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "strings_utf16: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::vector<uint8_t> source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<std::vector<uint8_t>> strings = artgen::ToUtf16Strings(source);
  if (!strings) {
    std::cerr << "strings_utf16: " << argv[1] << " is not valid UTF-8\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(strings->data()), static_cast<std::streamsize>(strings->size()));
  out.close();
  if (!out) {
    std::cerr << "strings_utf16: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
