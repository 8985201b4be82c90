/*
 * Locates the format and sample chunks of a WAV file held in memory, then decodes the format
 * record. ParseWav checks bounds and returns pointers into the caller's bytes, so those bytes must
 * outlive the result. ReadWavFormat reads its first 14 bytes unchecked and relies on the minimum
 * length ParseWav has enforced.
 */
#include "game/engine/WavFile.h"

#include <cstring>

namespace {

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;

// WAVE_FORMAT_EXTENSIBLE keeps the real encoding in the first two bytes of a
// sub-format GUID whose remaining bytes are this fixed tail.
constexpr uint16_t kExtensibleEncoding = 0xFFFE;
constexpr uint32_t kExtensibleFormatSize = 40;
constexpr uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

bool ParseWav(const uint8_t* bytes, size_t size, WavChunks& out) {
  if (size < kRiffHeaderSize) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;
  // The RIFF size leaves out its own 8-byte header. The sum is 64-bit because a size near 2^32
  // would wrap in 32 bits.
  const uint64_t riffEnd = uint64_t{8} + Read32(bytes + 4);

  WavChunks found;
  uint64_t chunk = kRiffHeaderSize;
  while (chunk < riffEnd) {
    if (chunk + kChunkHeaderSize > size) return false;
    const uint8_t* header = bytes + chunk;
    const uint32_t length = Read32(header + 4);
    const uint64_t contents = chunk + kChunkHeaderSize;
    if (contents + length > size) return false;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (length < kMinWavFormatSize) return false;
      found.format = bytes + contents;
      found.formatSize = length;
    } else if (std::memcmp(header, "data", 4) == 0) {
      found.samples = bytes + contents;
      found.dataSize = length;
    }
    // Pointers, not lengths, tell what was found, so an empty data chunk counts. out is written
    // only here and keeps its old contents on failure.
    if (found.format && found.samples) {
      out = found;
      return true;
    }
    // A chunk of 5 bytes advances by 6, as the pad byte is not part of its length.
    chunk = contents + length + (length & 1);
  }
  return false;
}

platform::PcmFormat ReadWavFormat(const uint8_t* format, uint32_t size) {
  platform::PcmFormat f;
  f.encoding = Read16(format);
  f.channels = Read16(format + 2);
  f.sampleRate = Read32(format + 4);
  f.blockAlign = Read16(format + 12);
  if (size >= 16) {
    f.bitsPerSample = Read16(format + 14);
  } else if (f.channels != 0) {
    // Two channels in a 4-byte block give 4 * 8 / 2 = 16 bits. With no channels the division is
    // skipped and the field keeps its default.
    f.bitsPerSample = static_cast<uint16_t>(f.blockAlign * 8 / f.channels);
  }
  // The size test comes first: the tail occupies bytes 26 to 39, past the end of a shorter record.
  if (f.encoding == kExtensibleEncoding && size >= kExtensibleFormatSize &&
      std::memcmp(format + 26, kSubFormatTail, sizeof kSubFormatTail) == 0) {
    f.encoding = Read16(format + 24);
  }
  return f;
}
