#pragma once

// Builds WAV files chunk by chunk, so tests can make sound and damaged
// headers alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/kit/PackBytes.h"

// A chunk: identifier, size (the contents' length unless given), contents
// and the pad byte an odd length needs.
inline std::string WavChunk(std::string_view id, std::string_view contents,
                            std::optional<uint32_t> size = std::nullopt) {
  std::string out(id);
  PutU32(out, size.value_or(static_cast<uint32_t>(contents.size())));
  out += contents;
  if (contents.size() % 2) out += '\0';
  return out;
}

// The 16-byte "fmt " contents of integer or float samples.
inline std::string FormatContents(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
  const auto align = static_cast<uint16_t>(channels * bits / 8);
  std::string out;
  PutU16(out, encoding);
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * align);
  PutU16(out, align);
  PutU16(out, bits);
  return out;
}

// "RIFF", its size (what follows it, unless given), "WAVE", the chunks.
inline std::string Riff(std::string_view chunks, std::optional<uint32_t> size = std::nullopt) {
  std::string out = "RIFF";
  PutU32(out, size.value_or(static_cast<uint32_t>(4 + chunks.size())));
  out += "WAVE";
  out += chunks;
  return out;
}

// A plain 16-bit mono file of the given samples.
inline std::string MonoWav(const std::vector<int16_t>& samples, uint32_t rate = 44100) {
  std::string data;
  for (int16_t s : samples) PutU16(data, static_cast<uint16_t>(s));
  return Riff(WavChunk("fmt ", FormatContents(1, 1, rate, 16)) + WavChunk("data", data));
}
