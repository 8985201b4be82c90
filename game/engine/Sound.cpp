/*
 * Keeps a table of loaded WAV files and plays them through one sound output. A SoundHandle stores
 * a slot number and the generation it was made in, and looks its sound up in the shared device at
 * the time of use, so it owns nothing and may outlive the sound. Loading goes through Acquire,
 * which reuses the slot of a known path or reads the asset, parses it and creates a buffer. The
 * output can be closed and replaced while the table stays; ReloadMissing then fills in the
 * buffers, so it has to follow Create.
 */
#include "game/engine/Sound.h"

#include <cstdio>

#include "game/engine/AsciiCompare.h"
#include "game/engine/Random.h"
#include "game/engine/ShowError.h"
#include "game/engine/WavFile.h"
#include "platform/Backend.h"

using platform::kNoAudioBuffer;

bool SoundHandle::LoadSound(const char* name) {
  SoundDevice& device = GameSound();
  *this = SoundHandle();
  // The handle was emptied just above, so in a silent game it stays empty and a later Play does
  // nothing.
  if (!device.HasOutput()) return true;
  *this = device.Acquire(name ? name : "");
  return slot_ >= 0;
}

void SoundHandle::Play(bool loop) {
  platform::AudioOutput* output = GameSound().Output();
  const LoadedSound* sound = Sound();
  if (!output || !sound || sound->buffer == kNoAudioBuffer) return;
  // A sound that is still playing is left alone, not restarted, and its loop setting stays as it
  // was first started.
  if (!output->IsPlaying(sound->buffer)) output->Play(sound->buffer, loop);
}

const LoadedSound* SoundHandle::Sound() const {
  const SoundDevice& device = GameSound();
  // Slots are reused after FreeSounds, so the slot number alone could lead an old handle to a
  // different sound.
  if (generation_ != device.Generation()) return nullptr;
  return device.Loaded(slot_);
}

void SoundDevice::Create() { Create(platform::CurrentBackend().OpenAudioOutput()); }

void SoundDevice::Create(std::unique_ptr<platform::AudioOutput> output) {
  // The old output's buffers go with it.
  Release();
  output_ = std::move(output);
}

void SoundDevice::Release() {
  // Buffer ids belong to the output about to be closed. Clearing them keeps FreeSounds and Play
  // from passing an old id to the next output, and marks the records for ReloadMissing.
  for (int32_t i = 0; i < loadedCount_; ++i) {
    if (loaded_[i]) loaded_[i]->buffer = kNoAudioBuffer;
  }
  output_.reset();
}

void SoundDevice::StopAll() {
  if (!output_) return;
  for (int32_t i = 0; i < loadedCount_; ++i) {
    if (loaded_[i] && loaded_[i]->buffer != kNoAudioBuffer) output_->Stop(loaded_[i]->buffer);
  }
}

void SoundDevice::RestoreBuffers() {}

void SoundDevice::FreeSounds() {
  for (int32_t i = 0; i < loadedCount_; ++i) {
    if (!loaded_[i]) continue;
    if (output_ && loaded_[i]->buffer != kNoAudioBuffer) output_->FreeBuffer(loaded_[i]->buffer);
    loaded_[i].reset();
  }
  loadedCount_ = 0;
  // Makes the handles given out so far stale, including those still in randomSet_.
  ++generation_;
}

void SoundDevice::ReloadMissing() {
  if (!output_) return;
  for (int32_t i = 0; i < loadedCount_; ++i) {
    LoadedSound* sound = loaded_[i].get();
    // A file that failed to parse also has no buffer, so it is tried and reported again on each
    // call.
    if (!sound || sound->buffer != kNoAudioBuffer) continue;
    uint32_t size = 0;
    const AssetHandle asset = OpenAsset(sound->path.c_str(), size);
    if (asset == kNoAsset) continue;
    sound->buffer = BufferFromAsset(asset, sound->path);
    CloseAsset(asset);
  }
}

void SoundDevice::LoadRandomSet(int32_t minDelay, int32_t maxDelay) {
  if (!output_) return;
  randomSet_.clear();
  for (int32_t k = 1; k <= kMaxRandomSounds; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Random%02i", static_cast<int>(k));
    const SoundHandle handle = Acquire(name);
    // The set ends at the first gap: with Random01, Random02 and Random04 present, it holds two
    // sounds.
    if (handle.slot_ < 0) break;
    randomSet_.push_back(handle);
  }
  randomDelay_ = RandomRange(minDelay, maxDelay);
}

void SoundDevice::FreeRandomSet() { randomSet_.clear(); }

const LoadedSound* SoundDevice::Loaded(int32_t slot) const {
  if (slot < 0 || slot >= loadedCount_) return nullptr;
  return loaded_[slot].get();
}

void SoundDevice::Reset() {
  FreeRandomSet();
  FreeSounds();
  Release();
  randomDelay_ = 0;
}

SoundHandle SoundDevice::Acquire(const char* name) {
  const std::string path = std::string("wav\\") + name + ".wav";
  int32_t slot = FindLoaded(path);
  // A known path costs no file access, even when its record has no buffer at the moment.
  if (slot >= 0) return SoundHandle(slot, generation_);

  uint32_t size = 0;
  const AssetHandle asset = OpenAsset(path.c_str(), size);
  if (asset == kNoAsset) return SoundHandle();
  // The slot is sought after the asset opened, so both failure paths leave the table untouched,
  // and the asset must be closed here too.
  slot = FreeSlot();
  if (slot < 0) {
    CloseAsset(asset);
    return SoundHandle();
  }
  auto sound = std::make_unique<LoadedSound>();
  sound->path = path;
  sound->buffer = BufferFromAsset(asset, path);
  CloseAsset(asset);
  loaded_[slot] = std::move(sound);
  // A slot equal to loadedCount_ lies just past the used part, so the count grows; a reused gap
  // lies below it and leaves the count alone.
  if (slot == loadedCount_) ++loadedCount_;
  return SoundHandle(slot, generation_);
}

int32_t SoundDevice::FindLoaded(const std::string& path) const {
  for (int32_t i = 0; i < loadedCount_; ++i) {
    if (loaded_[i] && AsciiEqualNoCase(loaded_[i]->path, path)) return i;
  }
  return -1;
}

int32_t SoundDevice::FreeSlot() const {
  for (int32_t i = 0; i < loadedCount_; ++i) {
    if (!loaded_[i]) return i;
  }
  return loadedCount_ < kMaxSounds ? loadedCount_ : -1;
}

platform::AudioBufferId SoundDevice::BufferFromAsset(AssetHandle asset, const std::string& path) {
  std::vector<uint8_t> bytes(AssetSize(asset));
  // Shrinks the vector to what was really read, so a short read is parsed as a shorter file and
  // not as trailing zeros.
  bytes.resize(ReadAsset(asset, bytes.data(), bytes.size()));
  WavChunks wav;
  if (!ParseWav(bytes.data(), bytes.size(), wav)) {
    // The caller still gets a record, without a buffer, so a bad file is reported once at loading
    // and later loads of the same path find the silent sound.
    ShowError(0, "Invalid WAV resource %s", path.c_str());
    return kNoAudioBuffer;
  }
  const platform::AudioBufferId buffer =
      output_->CreateBuffer(ReadWavFormat(wav.format, wav.formatSize), wav.samples, wav.dataSize);
  if (buffer == kNoAudioBuffer) ShowError(0, "Failed creating SoundBuffer %s", path.c_str());
  return buffer;
}

SoundDevice& GameSound() {
  static SoundDevice device;
  return device;
}

void ResetGameSound() { GameSound().Reset(); }
