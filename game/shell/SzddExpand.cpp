#include "game/shell/SzddExpand.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr std::array<uint8_t, 8> kMagic = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr size_t kModeOffset = 8;
constexpr uint8_t kModeLzss = 'A';
// Byte 9 keeps the last character of the original name; expansion ignores it.
constexpr size_t kLengthOffset = 10;
constexpr size_t kHeaderSize = 14;

constexpr size_t kWindowSize = 4096;  // 12-bit positions
constexpr size_t kWindowMask = kWindowSize - 1;
constexpr size_t kFirstWritePosition = kWindowSize - 16;
constexpr uint8_t kWindowFill = ' ';
constexpr size_t kMinimumMatch = 3;  // a 4-bit count of 0 copies 3 bytes

// The densest data is a flag byte followed by eight 2-byte references: 17
// bytes yielding 8 * 18 = 144, under 9 per byte. A longer header length can
// never be reached, so it is refused before anything is allocated.
constexpr uint64_t kMostOutputPerByte = 9;

SzddResult Fail(SzddError error) { return SzddResult{error, {}}; }

uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The LZSS window: the last 4096 bytes written, ring-buffered. Every written
// byte goes both to the output and the window.
class Window {
 public:
  explicit Window(std::vector<uint8_t>& output) : output_(output) { bytes_.fill(kWindowFill); }

  void Put(uint8_t byte) {
    output_.push_back(byte);
    bytes_[position_] = byte;
    position_ = (position_ + 1) & kWindowMask;
  }

  // Byte by byte, so a reference overlapping the write position repeats what
  // it has just written (run-length coding).
  void Copy(size_t from, size_t count) {
    for (size_t i = 0; i < count; ++i) Put(bytes_[(from + i) & kWindowMask]);
  }

 private:
  std::array<uint8_t, kWindowSize> bytes_;
  size_t position_ = kFirstWritePosition;
  std::vector<uint8_t>& output_;
};

// Expands the data after the header into exactly length bytes. Each flag byte
// governs the next eight items, least significant bit first: 1 is a literal
// byte, 0 a 2-byte reference (position: the first byte and the high nibble of
// the second; count: the low nibble + 3). The data simply stops after its
// last item, leaving the rest of that flag byte unused.
SzddResult ExpandBody(std::span<const uint8_t> body, uint32_t length) {
  std::vector<uint8_t> output;
  output.reserve(length);
  Window window(output);
  size_t in = 0;
  while (in < body.size()) {
    unsigned flags = body[in++];
    for (int item = 0; item < 8 && in < body.size(); ++item, flags >>= 1) {
      const size_t room = length - output.size();
      if (flags & 1) {
        if (room == 0) return Fail(SzddError::kOutputTooLong);
        window.Put(body[in++]);
        continue;
      }
      if (body.size() - in < 2) return Fail(SzddError::kDataCut);
      const size_t from = body[in] | static_cast<size_t>(body[in + 1] & 0xF0) << 4;
      const size_t count = (body[in + 1] & 0x0F) + kMinimumMatch;
      in += 2;
      if (count > room) return Fail(SzddError::kOutputTooLong);
      window.Copy(from, count);
    }
  }
  if (output.size() != length) return Fail(SzddError::kOutputTooShort);
  return SzddResult{SzddError::kNone, std::move(output)};
}

}  // namespace

SzddResult SzddExpand(std::span<const uint8_t> compressed) {
  if (compressed.size() < kHeaderSize) return Fail(SzddError::kHeaderCut);
  if (!std::equal(kMagic.begin(), kMagic.end(), compressed.begin())) {
    return Fail(SzddError::kWrongMagic);
  }
  if (compressed[kModeOffset] != kModeLzss) return Fail(SzddError::kWrongMode);
  const uint32_t length = ReadLe32(compressed.data() + kLengthOffset);
  const std::span<const uint8_t> body = compressed.subspan(kHeaderSize);
  if (length > body.size() * kMostOutputPerByte) return Fail(SzddError::kLengthImpossible);
  return ExpandBody(body, length);
}

const char* SzddErrorText(SzddError error) {
  switch (error) {
    case SzddError::kNone: return "nessun errore";
    case SzddError::kHeaderCut: return "intestazione troncata";
    case SzddError::kWrongMagic: return "non \xE8 un file compresso SZDD";
    case SzddError::kWrongMode: return "metodo di compressione sconosciuto";
    case SzddError::kLengthImpossible: return "lunghezza nell'intestazione oltre quanto i dati possono contenere";
    case SzddError::kDataCut: return "dati troncati dentro un rimando";
    case SzddError::kOutputTooLong: return "dati pi\xF9 lunghi della lunghezza nell'intestazione";
    case SzddError::kOutputTooShort: return "dati pi\xF9 corti della lunghezza nell'intestazione";
  }
  return "errore sconosciuto";
}
