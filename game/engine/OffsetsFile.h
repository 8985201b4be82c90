#pragma once

// The animation offsets file (".ofs"): a signature, one record per frame and
// an optional trailer with the timing, the loop rule and a building's
// footprint. Read field by field, little-endian, never past the bytes given.

#include <array>
#include <cstdint>
#include <span>

struct OffsetsFrame {
  int32_t x = 0;
  int32_t y = 0;
  // Two values each record carries; kept, never used.
  int32_t extra[2] = {0, 0};
};

struct OffsetsFile {
  static constexpr int32_t kMaxFrames = 99;

  int32_t frameCount = 0;
  std::array<OffsetsFrame, kMaxFrames> frames{};
  // The trailer; fields it does not reach read as 0.
  int32_t duration = 0;  // one cycle in tenths of a second, as stored
  uint8_t pingPong = 0;
  int32_t loopBackFrame = 0;
  int32_t adjustX = 0;  // added to every frame's offsets by the loader
  int32_t adjustY = 0;
  int32_t footprintHeight = 0;  // map cells
  int32_t footprintWidth = 0;
};

enum class OffsetsStatus {
  Ok,
  WrongSignature,  // neither "OFSA" nor "OFSI": not an offsets file at all
  Damaged,         // cut short, or a frame count outside 1..99
};

// out is filled only when the result is Ok.
OffsetsStatus ParseOffsets(std::span<const uint8_t> bytes, OffsetsFile& out);
