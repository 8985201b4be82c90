/*
 * Decodes an offsets file held in memory in one forward pass, checking each length before reading
 * the bytes it covers and padding a short trailer with zeros.
 */
#include "game/engine/OffsetsFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 8;  // signature and frame count
constexpr size_t kFrameBytes = 16;
constexpr size_t kTrailerBytes = 25;

int32_t I32At(const uint8_t* at) {
  // Widening each byte to unsigned first keeps a high top byte out of a signed shift; FF FF FF FF
  // gives -1.
  return static_cast<int32_t>(uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24);
}

}  // namespace

OffsetsStatus ParseOffsets(std::span<const uint8_t> bytes, OffsetsFile& out) {
  if (bytes.size() < 4) return OffsetsStatus::Damaged;
  if (std::memcmp(bytes.data(), "OFSA", 4) != 0 && std::memcmp(bytes.data(), "OFSI", 4) != 0) {
    return OffsetsStatus::WrongSignature;
  }
  // Comes after the signature test, so a foreign file of 4 to 7 bytes reports WrongSignature, not
  // Damaged.
  if (bytes.size() < kHeaderBytes) return OffsetsStatus::Damaged;
  const int32_t count = I32At(bytes.data() + 4);
  if (count < 1 || count > OffsetsFile::kMaxFrames) return OffsetsStatus::Damaged;
  // With count at most 99 this cannot overflow: 2 frames end at 40, 99 at 1592.
  const size_t framesEnd = kHeaderBytes + kFrameBytes * static_cast<size_t>(count);
  if (bytes.size() < framesEnd) return OffsetsStatus::Damaged;

  OffsetsFile file;
  file.frameCount = count;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* record = bytes.data() + kHeaderBytes + kFrameBytes * static_cast<size_t>(i);
    OffsetsFrame& frame = file.frames[static_cast<size_t>(i)];
    frame.x = I32At(record);
    frame.y = I32At(record + 4);
    frame.extra[0] = I32At(record + 8);
    frame.extra[1] = I32At(record + 12);
  }

  // Older files stop early or carry no trailer at all: whatever is missing
  // counts as 0, and anything past the trailer is not ours.
  uint8_t trailer[kTrailerBytes] = {};
  // The size check above keeps this subtraction from wrapping. Ten trailing bytes fill the fields
  // through loopBackFrame and only the low byte of adjustX.
  std::memcpy(trailer, bytes.data() + framesEnd, std::min(kTrailerBytes, bytes.size() - framesEnd));
  file.duration = I32At(trailer);
  file.pingPong = trailer[4];
  file.loopBackFrame = I32At(trailer + 5);
  file.adjustX = I32At(trailer + 9);
  file.adjustY = I32At(trailer + 13);
  file.footprintHeight = I32At(trailer + 17);
  file.footprintWidth = I32At(trailer + 21);
  out = file;
  return OffsetsStatus::Ok;
}
