#pragma once

// Plays converted sounds together into one stereo stream. Each buffer is one
// voice: it plays at most once at a time, from its own position. The mixer
// has no lock of its own; AudioOutput holds the device's lock around every
// call, and Mix allocates nothing, so it may run on the audio thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

using AudioBufferId = int32_t;
constexpr AudioBufferId kNoAudioBuffer = -1;

class AudioMixer {
 public:
  // Takes converted frames (left, right interleaved, at least one frame);
  // reuses the slot of a freed buffer.
  AudioBufferId Add(std::vector<int16_t> frames);
  void Remove(AudioBufferId buffer);

  void Play(AudioBufferId buffer, bool loop);
  void Stop(AudioBufferId buffer);
  bool IsPlaying(AudioBufferId buffer) const;

  // Writes the next frames of every playing buffer, summed and clipped to
  // 16 bits. A buffer that reaches its end stops and rewinds, or starts
  // again when it loops.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    std::vector<int16_t> samples;  // empty: the slot is free
    size_t frame = 0;              // next frame to play
    bool playing = false;
    bool looping = false;
  };

  Voice* Find(AudioBufferId buffer);
  const Voice* Find(AudioBufferId buffer) const;
  static void Accumulate(Voice& voice, int32_t* sum, size_t frames);

  std::vector<Voice> voices_;
};

}  // namespace platform
