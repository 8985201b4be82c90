/*
 * Keeps sounds in a vector of voices and sums the playing ones into a stereo stream. An id is an
 * index into that vector, and Find turns it into a voice or nullptr, so calls with an unknown or
 * freed id do nothing. Mix works in chunks, letting Accumulate add each playing voice to a 32-bit
 * sum and advance its position before the sum is clipped.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <utility>

#include "platform/AudioConvert.h"

namespace platform {

namespace {

// Frames mixed per pass: the sum buffer lives on the stack, so the audio
// thread never allocates.
constexpr size_t kChunkFrames = 256;

}  // namespace

AudioBufferId AudioMixer::Add(std::vector<int16_t> frames) {
  if (frames.size() < kOutputChannels) return kNoAudioBuffer;
  frames.resize(frames.size() - frames.size() % kOutputChannels);
  // Removed slots are refilled in place and never erased, so the ids of other buffers stay valid.
  // An id kept after Remove may later name a different sound.
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples.empty(); });
  if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
  *free = Voice{std::move(frames)};
  return static_cast<AudioBufferId>(free - voices_.begin());
}

void AudioMixer::Remove(AudioBufferId buffer) {
  if (Voice* voice = Find(buffer)) *voice = Voice{};
}

void AudioMixer::Play(AudioBufferId buffer, bool loop) {
  if (Voice* voice = Find(buffer)) {
    voice->playing = true;
    voice->looping = loop;
  }
}

void AudioMixer::Stop(AudioBufferId buffer) {
  if (Voice* voice = Find(buffer)) {
    voice->playing = false;
    voice->frame = 0;
  }
}

bool AudioMixer::IsPlaying(AudioBufferId buffer) const {
  const Voice* voice = Find(buffer);
  return voice && voice->playing;
}

AudioMixer::Voice* AudioMixer::Find(AudioBufferId buffer) {
  return const_cast<Voice*>(std::as_const(*this).Find(buffer));
}

const AudioMixer::Voice* AudioMixer::Find(AudioBufferId buffer) const {
  if (buffer < 0 || static_cast<size_t>(buffer) >= voices_.size()) return nullptr;
  const Voice& voice = voices_[static_cast<size_t>(buffer)];
  return voice.samples.empty() ? nullptr : &voice;
}

void AudioMixer::Accumulate(Voice& voice, int32_t* sum, size_t frames) {
  const size_t length = voice.samples.size() / kOutputChannels;
  size_t done = 0;
  while (done < frames && voice.playing) {
    // Each run ends at the request's end or the sound's end. A looping 100-frame sound at frame
    // 90, asked for 256 frames, runs 10, 100, 100 and 46. Stored samples hold at least one frame,
    // so every run makes progress.
    const size_t run = std::min(frames - done, length - voice.frame);
    const int16_t* from = voice.samples.data() + voice.frame * kOutputChannels;
    for (size_t i = 0; i < run * kOutputChannels; ++i) sum[done * kOutputChannels + i] += from[i];
    done += run;
    voice.frame += run;
    if (voice.frame == length) {
      voice.frame = 0;
      voice.playing = voice.looping;
    }
  }
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
  int32_t sum[kChunkFrames * kOutputChannels];
  while (frames > 0) {
    const size_t chunk = std::min(frames, kChunkFrames);
    std::fill_n(sum, chunk * kOutputChannels, 0);
    for (Voice& voice : voices_) {
      if (voice.playing) Accumulate(voice, sum, chunk);
    }
    for (size_t i = 0; i < chunk * kOutputChannels; ++i) {
      // Clipping waits until all voices are added: 30000 + 10000 gives 32767, while a further
      // -10000 voice would bring the sum back to 30000.
      out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    }
    out += chunk * kOutputChannels;
    frames -= chunk;
  }
}

}  // namespace platform
