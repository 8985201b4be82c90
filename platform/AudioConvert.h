#pragma once

// Turns WAV samples of any usual layout into the one layout the mixer plays,
// once, when a sound is loaded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The mixer's layout: 16-bit signed samples, left and right interleaved.
constexpr uint32_t kOutputRate = 44100;
constexpr uint32_t kOutputChannels = 2;

// The longest sound a buffer holds, in output frames (ten minutes): the
// game's effects last seconds, and the cap keeps a damaged rate field from
// asking for gigabytes.
constexpr size_t kMaxOutputFrames = size_t{kOutputRate} * 600;

// How the samples of a WAV "fmt " chunk are laid out.
enum class PcmEncoding : uint16_t { kInteger = 1, kFloat = 3 };

struct PcmFormat {
  uint16_t encoding = 0;  // a PcmEncoding value, or whatever the file said
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;  // bytes per frame
  uint16_t bitsPerSample = 0;
};

// Integer samples of 8 (unsigned), 16, 24 or 32 bits and float samples of
// 32 or 64 bits, mono or stereo, at 1000 to 384000 frames a second, are
// resampled (linear interpolation) to kOutputRate stereo. A trailing partial
// frame is dropped. nullopt for any other layout, for no whole frame, and
// for a result longer than kMaxOutputFrames.
std::optional<std::vector<int16_t>> ConvertToOutput(const PcmFormat& format, const uint8_t* samples, size_t bytes);

}  // namespace platform
