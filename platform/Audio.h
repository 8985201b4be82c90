#pragma once

// The sound card behind a small interface: sound buffers made once from WAV
// samples, each played once or looping by our own mixer. The system output
// mixes on SDL's audio thread; the headless output mixes only when asked, so
// tests can hear what would have been played.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioConvert.h"
#include "platform/AudioMixer.h"

namespace platform {

class AudioOutput {
 public:
  // The system's sound output (SDL audio, 44.1 kHz, stereo, 16-bit); nullptr
  // when there is no audio device.
  static std::unique_ptr<AudioOutput> OpenSystem();
  // An output without a sound card: nothing is mixed until Pull asks for it.
  static std::unique_ptr<AudioOutput> OpenHeadless();

  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Converts the samples to the output's format once and keeps them.
  // kNoAudioBuffer when this format cannot be played or there are no frames.
  AudioBufferId CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t bytes);
  void FreeBuffer(AudioBufferId buffer);

  // Starts the buffer from where it stands, once or looping; a buffer that
  // already plays keeps its place and only takes the new looping flag.
  void Play(AudioBufferId buffer, bool loop);
  // Stops the buffer and rewinds it.
  void Stop(AudioBufferId buffer);
  bool IsPlaying(AudioBufferId buffer);

  // Mixes the next frames as the sound card would take them (interleaved
  // left, right). Meant for the headless output.
  std::vector<int16_t> Pull(size_t frames);

 private:
  explicit AudioOutput(uint32_t device) : device_(device) {}
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_;  // SDL audio device, 0 when headless
  AudioMixer mixer_;
};

}  // namespace platform
