/*
 * Turns raw PCM bytes into 16-bit stereo at kOutputRate. ConvertToOutput first has Playable check
 * the format, because the later divisions and byte offsets rely on it, and limits the output
 * length before allocating. For each output frame it then reads the source frame at that position
 * and the following one through ReadSample, which brings every accepted encoding to 16 bits, and
 * blends the two by distance.
 */
#include "platform/AudioConvert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 384000;

// A format that passes has a nonzero sampleRate and blockAlign, so ConvertToOutput can divide by
// both. Stereo 24-bit, for example, needs a blockAlign of 2 * 24 / 8 = 6.
bool Playable(const PcmFormat& f) {
  if (f.channels < 1 || f.channels > 2) return false;
  if (f.sampleRate < kMinRate || f.sampleRate > kMaxRate) return false;
  const uint16_t bits = f.bitsPerSample;
  const bool integer = f.encoding == static_cast<uint16_t>(PcmEncoding::kInteger) &&
                       (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floating = f.encoding == static_cast<uint16_t>(PcmEncoding::kFloat) && (bits == 32 || bits == 64);
  // A block alignment that disagrees with the sample size leaves no safe
  // way to find the frames.
  return (integer || floating) && f.blockAlign == f.channels * bits / 8;
}

uint64_t ReadLittleEndian(const uint8_t* p, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

int16_t FromUnit(double value) {
  // Written as a negation so that NaN, which fails every ordered comparison, lands here and
  // becomes silence instead of reaching lround.
  if (!(value > -1.0)) return value < 0 ? -32767 : 0;  // also NaN
  if (value >= 1.0) return 32767;
  return static_cast<int16_t>(std::lround(value * 32767.0));
}

// One sample at p as a 16-bit value: wider integers keep their top 16 bits,
// 8-bit samples are unsigned around 128.
int16_t ReadSample(const PcmFormat& f, const uint8_t* p) {
  const int bytes = f.bitsPerSample / 8;
  const uint64_t raw = ReadLittleEndian(p, bytes);
  if (f.encoding == static_cast<uint16_t>(PcmEncoding::kFloat)) {
    if (bytes == 4) {
      const auto bits = static_cast<uint32_t>(raw);
      float value;
      std::memcpy(&value, &bits, sizeof value);
      return FromUnit(value);
    }
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return FromUnit(value);
  }
  if (bytes == 1) return static_cast<int16_t>((static_cast<int32_t>(raw) - 128) * 256);
  // For 24-bit input the shift is 8: 0xFF8000 becomes 0xFF80, which the signed cast reads as -128.
  return static_cast<int16_t>(static_cast<uint16_t>(raw >> (8 * (bytes - 2))));
}

}  // namespace

std::optional<std::vector<int16_t>> ConvertToOutput(const PcmFormat& format, const uint8_t* samples, size_t bytes) {
  if (!Playable(format)) return std::nullopt;
  const size_t inFrames = bytes / format.blockAlign;
  if (inFrames == 0) return std::nullopt;
  const uint64_t scaled = static_cast<uint64_t>(inFrames) * kOutputRate / format.sampleRate;
  if (scaled > kMaxOutputFrames) return std::nullopt;
  // The division rounds down, so one frame at 384000 would give 0 output frames; at least one is
  // kept.
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(scaled));

  const size_t sampleBytes = format.bitsPerSample / 8;
  auto sampleAt = [&](size_t frame, size_t channel) {
    // Mono feeds both sides.
    const size_t c = format.channels == 1 ? 0 : channel;
    return ReadSample(format, samples + frame * format.blockAlign + c * sampleBytes);
  };

  std::vector<int16_t> out(outFrames * kOutputChannels);
  for (size_t i = 0; i < outFrames; ++i) {
    // Source position i * rate / kOutputRate, split into frame and fraction.
    const uint64_t position = static_cast<uint64_t>(i) * format.sampleRate;
    const size_t frame = static_cast<size_t>(position / kOutputRate);
    const auto fraction = static_cast<int64_t>(position % kOutputRate);
    // The last source frame has no successor and is blended with itself, which keeps the read
    // inside samples.
    const size_t next = std::min(frame + 1, inFrames - 1);
    for (size_t channel = 0; channel < kOutputChannels; ++channel) {
      const int64_t a = sampleAt(frame, channel);
      const int64_t b = sampleAt(next, channel);
      // Signed 64-bit arithmetic lets b - a be negative and holds products beyond 32 bits. With a
      // = 100, b = 200 and fraction 22050 the result is 150.
      out[i * kOutputChannels + channel] = static_cast<int16_t>(a + (b - a) * fraction / kOutputRate);
    }
  }
  return out;
}

}  // namespace platform
