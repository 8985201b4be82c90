// Feeds arbitrary bytes to the WAV parser and, when it accepts them, on to
// the sample conversion, as a damaged or hostile sound file would arrive.

#include <cstddef>
#include <cstdint>

#include "game/engine/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavChunks wav;
  if (!ParseWav(data, size, wav)) return 0;
  const uint8_t* end = data + size;
  // Both chunks must lie wholly inside the bytes.
  if (wav.format < data || wav.formatSize > static_cast<size_t>(end - wav.format)) __builtin_trap();
  if (wav.samples < data || wav.dataSize > static_cast<size_t>(end - wav.samples)) __builtin_trap();
  if (wav.formatSize < kMinWavFormatSize) __builtin_trap();
  const platform::PcmFormat format = ReadWavFormat(wav.format, wav.formatSize);
  platform::ConvertToOutput(format, wav.samples, wav.dataSize);
  return 0;
}
