#pragma once

// RIFF WAVE files: finding the "fmt " and "data" chunks, and reading the
// sample layout out of the "fmt " chunk.

#include <cstddef>
#include <cstdint>

#include "platform/AudioConvert.h"

// What ParseWav found: both point into the bytes it was given.
struct WavChunks {
  const uint8_t* format = nullptr;  // "fmt " contents, at least kMinWavFormatSize bytes
  uint32_t formatSize = 0;
  const uint8_t* samples = nullptr;  // "data" contents
  uint32_t dataSize = 0;
};

// The fields every WAV format record starts with: encoding, channels, rate,
// bytes per second and block alignment.
constexpr uint32_t kMinWavFormatSize = 14;

// Checks "RIFF" and "WAVE" and walks the chunks from byte 12 while they start
// before the RIFF size's end and inside the bytes, each chunk padded to an
// even size. Succeeds as soon as a "fmt " and a "data" chunk are both known,
// in either order. Fails on a "fmt " chunk shorter than kMinWavFormatSize, on
// a chunk reaching past the end of the bytes, and when the walk ends first.
bool ParseWav(const uint8_t* bytes, size_t size, WavChunks& out);

// The sample layout a "fmt " chunk of at least kMinWavFormatSize bytes
// describes. Without a bits-per-sample field it follows from the block
// alignment; an extensible record gives its encoding in the sub-format.
platform::PcmFormat ReadWavFormat(const uint8_t* format, uint32_t size);
