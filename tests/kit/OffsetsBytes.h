#pragma once

// Offsets files for the animation tests, built field by field so that any
// part can be left out or made wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TestOffsets {
  std::string signature = "OFSA";
  std::optional<int32_t> frameCount;  // unset: the number of frames given
  struct Frame {
    int32_t x = 0, y = 0, extra1 = 0, extra2 = 0;
  };
  std::vector<Frame> frames;
  // The trailer's fields, of which the first trailerBytes bytes are written.
  int32_t duration = 0;
  uint8_t pingPong = 0;
  int32_t loopBack = 0;
  int32_t adjustX = 0, adjustY = 0;
  int32_t footprintHeight = 0, footprintWidth = 0;
  size_t trailerBytes = 25;
};

inline void PutI32(std::vector<uint8_t>& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

inline std::vector<uint8_t> MakeOffsets(const TestOffsets& written) {
  std::vector<uint8_t> out(written.signature.begin(), written.signature.end());
  PutI32(out, written.frameCount.value_or(static_cast<int32_t>(written.frames.size())));
  for (const TestOffsets::Frame& f : written.frames) {
    PutI32(out, f.x);
    PutI32(out, f.y);
    PutI32(out, f.extra1);
    PutI32(out, f.extra2);
  }
  std::vector<uint8_t> trailer;
  PutI32(trailer, written.duration);
  trailer.push_back(written.pingPong);
  for (int32_t v :
       {written.loopBack, written.adjustX, written.adjustY, written.footprintHeight, written.footprintWidth}) {
    PutI32(trailer, v);
  }
  trailer.resize(written.trailerBytes, 0xEE);  // past 25 bytes: noise the reader must ignore
  out.insert(out.end(), trailer.begin(), trailer.end());
  return out;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
