#include "platform/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

namespace {

// Holds the device's lock for a scope, so the audio thread never mixes a
// buffer the main thread is changing. The headless output has no thread.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// About 23 ms at 44.1 kHz: short enough for an effect to start with its
// cause, long enough for a busy machine.
constexpr Uint16 kCallbackFrames = 1024;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA, which SDL tries on Linux, writes several lines of its own to standard
// error when the machine has no sound card; the game reports a missing
// output itself, in one line. Its handler is process-wide, so it is set once
// in the library SDL loads too.
void QuietAlsa() {
  static const bool quiet = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(&IgnoreAlsaError) == 0;
  }();
  static_cast<void>(quiet);
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::OpenSystem() {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<AudioOutput> output(new AudioOutput(0));
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = kCallbackFrames;
  want.callback = &AudioOutput::Callback;
  want.userdata = output.get();
  // No changes allowed: SDL converts to whatever the card really takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  output->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return output;
}

std::unique_ptr<AudioOutput> AudioOutput::OpenHeadless() { return std::unique_ptr<AudioOutput>(new AudioOutput(0)); }

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  // Closing waits for the audio thread, which uses the mixer until then.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * kOutputChannels);
  static_cast<AudioOutput*>(self)->mixer_.Mix(reinterpret_cast<int16_t*>(stream), frames);
}

AudioBufferId AudioOutput::CreateBuffer(const PcmFormat& format, const uint8_t* samples, size_t bytes) {
  // Converted before taking the lock: the audio thread need not wait for it.
  auto frames = ConvertToOutput(format, samples, bytes);
  if (!frames) return kNoAudioBuffer;
  DeviceLock lock(device_);
  return mixer_.Add(std::move(*frames));
}

void AudioOutput::FreeBuffer(AudioBufferId buffer) {
  DeviceLock lock(device_);
  mixer_.Remove(buffer);
}

void AudioOutput::Play(AudioBufferId buffer, bool loop) {
  DeviceLock lock(device_);
  mixer_.Play(buffer, loop);
}

void AudioOutput::Stop(AudioBufferId buffer) {
  DeviceLock lock(device_);
  mixer_.Stop(buffer);
}

bool AudioOutput::IsPlaying(AudioBufferId buffer) {
  DeviceLock lock(device_);
  return mixer_.IsPlaying(buffer);
}

std::vector<int16_t> AudioOutput::Pull(size_t frames) {
  std::vector<int16_t> out(frames * kOutputChannels);
  DeviceLock lock(device_);
  mixer_.Mix(out.data(), frames);
  return out;
}

}  // namespace platform
