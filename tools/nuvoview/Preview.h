#pragma once

// What the viewer shows of the selected entry, loaded through the engine as
// the game loads it: a picture, an animation in each of its directions
// (stepped by the 60 Hz tick at its own ticks per frame), or a sound with
// a drawing of its wave.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/engine/Animation.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/Sound.h"
#include "game/engine/Surface.h"
#include "platform/AudioConvert.h"
#include "tools/nuvoview/AssetCatalog.h"

class Preview {
 public:
  Preview() = default;
  ~Preview() { Clear(); }
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;

  // Drops what was shown and loads entry. Every file that cannot be opened
  // or read is reported through ShowError; false when anything failed (the
  // parts that loaded are still shown).
  bool Show(const CatalogEntry& entry);
  // Gives back the pictures and sounds; nothing is shown.
  void Clear();

  // One simulation step.
  void Tick();
  // An animation starts again from its first frame; a sound plays from its
  // start.
  void Play();
  bool SoundPlaying() const;

  // Draws the picture, or every direction side by side, centred in stage
  // and made smaller when it would not fit.
  void Draw(const Rect& stage) const;
  // A few lines about what is shown: sizes, frames and timing, or the
  // sound's format.
  std::vector<std::string> Describe() const;

 private:
  struct Direction {
    int32_t number = 0;  // 0 for an animation without direction folders
    Animation animation;
  };

  bool ShowPicture(const std::string& name);
  bool ShowAnimation(const CatalogEntry& entry);
  bool LoadDirection(const CatalogEntry& entry, int32_t number);
  bool ShowSound(const std::string& name);
  // Lowest and highest sample of each column of the sound's drawing.
  void MakeWaveform(const std::vector<int16_t>& stereo);
  void DrawPicture(const Rect& stage) const;
  void DrawDirections(const Rect& stage) const;
  void DrawWaveform(const Rect& stage) const;
  const Animation* FirstAnimation() const;

  AssetKind kind_ = AssetKind::Picture;
  bool shown_ = false;
  int64_t ticks_ = 0;
  BMPSurf picture_;
  std::vector<Direction> directions_;
  SoundHandle sound_;
  platform::PcmFormat soundFormat_;
  uint32_t soundBytes_ = 0;
  std::vector<std::pair<int16_t, int16_t>> waveform_;
};
