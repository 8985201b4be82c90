#pragma once

// The game's sound effects: WAV files "wav\<name>.wav" loaded once per path
// into buffers of the sound output and shared by every handle that names
// them. Without an output the game is silent and every call succeeds.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/Asset.h"
#include "platform/Audio.h"

// One sound file as loaded: its asset path and its buffer in the output
// (none after the output was released, or when the file could not be played).
struct LoadedSound {
  std::string path;
  platform::AudioBufferId buffer = platform::kNoAudioBuffer;
};

// One owner's reference to a loaded sound. A handle loaded before the sounds
// were freed no longer refers to anything: Play does nothing until it is
// loaded again.
class SoundHandle {
 public:
  SoundHandle() = default;

  // Refers the handle to the sound "wav\<name>.wav", loading the file when no
  // handle has yet. False only when the file is missing or the sound table is
  // full; an unplayable file is reported and loads as a silent sound.
  bool LoadSound(const char* name);

  // Starts the sound, looping when asked, unless it is already playing.
  void Play(bool loop);

  // The loaded sound the handle refers to; null when none or when freed.
  const LoadedSound* Sound() const;

 private:
  friend class SoundDevice;
  SoundHandle(int32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  int32_t slot_ = -1;
  uint32_t generation_ = 0;
};

class SoundDevice {
 public:
  static constexpr int32_t kMaxSounds = 512;
  // Random01 .. Random99: the names have two digits.
  static constexpr int32_t kMaxRandomSounds = 99;

  // Opens the backend's sound output; silent when there is none.
  void Create();
  // Uses the given output (tests pass a headless one); null: silent.
  void Create(std::unique_ptr<platform::AudioOutput> output);
  // Closes the output; the loaded sounds stay, without buffers, for
  // ReloadMissing after the next Create.
  void Release();

  void StopAll();
  // Our buffers are never taken away by other programs, so there is nothing
  // to restore; kept for the activation path, which asks for it.
  void RestoreBuffers();
  // Frees every loaded sound; handles loaded so far become stale.
  void FreeSounds();
  // Gives a buffer again to every loaded sound that has none.
  void ReloadMissing();

  // Loads "Random01", "Random02", ... up to the first one that does not load
  // and draws the delay before the next random effect from minDelay to
  // maxDelay (minDelay when maxDelay is not above it).
  void LoadRandomSet(int32_t minDelay, int32_t maxDelay);
  void FreeRandomSet();

  bool HasOutput() const { return output_ != nullptr; }
  platform::AudioOutput* Output() const { return output_.get(); }
  int32_t LoadedCount() const { return loadedCount_; }
  const LoadedSound* Loaded(int32_t slot) const;
  int32_t RandomCount() const { return static_cast<int32_t>(randomSet_.size()); }
  int32_t RandomDelay() const { return randomDelay_; }
  const std::vector<SoundHandle>& RandomSet() const { return randomSet_; }
  uint32_t Generation() const { return generation_; }

  // Frees everything and closes the output; old handles go stale.
  void Reset();

 private:
  friend class SoundHandle;

  // A handle on the sound "wav\<name>.wav", loading the file when it is new;
  // an empty handle when the file is missing or the table is full. Callers
  // have checked that there is an output.
  SoundHandle Acquire(const char* name);
  int32_t FindLoaded(const std::string& path) const;
  int32_t FreeSlot() const;
  platform::AudioBufferId BufferFromAsset(AssetHandle asset, const std::string& path);

  std::unique_ptr<platform::AudioOutput> output_;
  int32_t loadedCount_ = 0;
  std::array<std::unique_ptr<LoadedSound>, kMaxSounds> loaded_;
  std::vector<SoundHandle> randomSet_;
  int32_t randomDelay_ = 0;
  // Counts the FreeSounds calls, so handles can tell their sound is gone.
  uint32_t generation_ = 0;
};

// The game's one sound device.
SoundDevice& GameSound();

// Back to a fresh device with no output and no sounds; old handles go stale.
void ResetGameSound();
