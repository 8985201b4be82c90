#pragma once

// A numbered series of pictures described by an offsets file: where each
// frame sits relative to the owner's anchor, how fast it plays and how it
// loops. Frame pictures live in the picture table and are shared by every
// animation that names them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/BMPSurf.h"
#include "game/engine/OffsetsFile.h"
#include "game/engine/Surface.h"

// A sprite's scale when drawn at full size.
constexpr int32_t kFullScale = 128;

class Animation {
 public:
  struct Frame {
    int32_t slot = -1;  // picture table slot
    int32_t x = 0;      // offset of the picture's top-left corner from the anchor
    int32_t y = 0;
    int32_t extra[2] = {0, 0};  // carried by the file, not used
    int32_t width = 0;
    int32_t height = 0;
    BMPSurf* picture = nullptr;
    uint64_t serial = 0;  // which load of the slot's picture this frame shares
  };

  // Reads "Anim\<folder>\<prefix>.ofs" and the frame pictures
  // "Anim\<folder>\<prefix>NN" (NN from 01). A missing offsets file is
  // reported (code 1000) only when reportMissing is set; either way
  // fallbackPrefix, if given, is then tried in its place. A file that is no
  // offsets file fails silently; a damaged one is reported (code 1001); a
  // missing frame picture is always reported (code 1000). Earlier contents
  // are not unloaded: owners call Unload before reusing an animation. While
  // animations are kept (StartKeepingAnimations), one kept under the same
  // folder and prefix is copied instead, and nothing is read.
  bool LoadAnimation(const char* folder, const char* prefix, bool reportMissing, const char* fallbackPrefix = nullptr);
  // Gives back this animation's pictures: each is freed from the table once
  // no other loaded animation uses it. Then the animation is empty.
  void Unload();
  // Advances by ticks simulation steps. hold stops the frames; backwards
  // plays towards frame 0; loop starts over at the end (at the loop-back
  // frame when playing forwards). Ping-pong animations ignore both.
  void Step(int32_t ticks, bool hold, bool backwards, bool loop);
  // Back to frame 0, playing forwards, a full frame's time to go.
  void Rewind();

  // The current frame at the anchor (x, y), keyed, onto the draw target:
  // clipped to the screen, or in map pixels clipped to the map view. centred
  // puts the anchor at the middle of the widest frame. scale is 128 for full
  // size.
  void DrawOnScreen(int32_t x, int32_t y, bool centred) const;
  void DrawInView(int32_t x, int32_t y, bool centred) const;
  void DrawScaledOnScreen(int32_t x, int32_t y, int32_t scale, bool centred) const;
  void DrawScaledInView(int32_t x, int32_t y, int32_t scale, bool centred) const;

  // The frame shown now; null when there is none.
  const Frame* CurrentFrame() const;
  // The frame's picture while the table still holds it; null once it has
  // been freed (another animation's Unload, or the end of a match).
  static const BMPSurf* PictureOf(const Frame& frame);

  // frameCount of them, as many as the animation has: most have a handful,
  // and every creature and building holds dozens of animations. Whoever sets
  // frameCount sizes frames with it.
  std::vector<Frame> frames;
  int32_t ticksPerFrame = 0;
  int32_t loopBackFrame = 0;
  int32_t footprintWidth = 0;  // map cells, for buildings
  int32_t footprintHeight = 0;
  int32_t frameCount = 0;
  int32_t lastFrame = -1;
  int32_t countdown = 0;     // ticks left before the next frame change
  int32_t currentFrame = 0;  // owners may set it (0 .. frameCount - 1)
  int32_t maxWidth = 0;
  int32_t maxHeight = 0;
  int32_t hotspotX = 0;  // maxWidth / 2
  bool pingPong = false;
  bool forward = true;

 private:
  bool LoadFromFiles(const char* folder, const char* prefix, bool reportMissing, const char* fallbackPrefix);
  bool LoadFrames(const std::string& baseName);
  // Becomes a copy of kept, sharing its pictures; false, and untouched, when
  // one of them has left the table since.
  bool ShareKept(const Animation& kept);
  // x and y are wide enough to take a scroll position away from any anchor.
  void DrawUnscaled(int64_t x, int64_t y, bool centred, const Rect& clip) const;
  void DrawScaled(int64_t x, int64_t y, int32_t scale, bool centred, const Rect& clip) const;
};

// Ticks per frame: a cycle of duration tenths of a second (0 meaning 10)
// spread over frameCount frames at 60 ticks per second, rounded half up; 0
// (a new frame every tick) when that is below one tick or negative.
int32_t TicksPerFrame(int32_t frameCount, int32_t duration);

// Keeping animations: from the start, every animation loaded whole is kept
// (its pictures stay in the table) and a later load of the same folder and
// prefix copies the kept one without reading a file. A match keeps from its
// start to its end, so that no simulation step waits on the disk. Stopping
// gives every kept animation's pictures back. Starting again while keeping
// keeps what is kept.
void StartKeepingAnimations();
void StopKeepingAnimations();
// How many animations are kept.
size_t KeptAnimationCount();
// While keeping, loads the animation into the keep alone, ready for whoever
// loads it later; reported as LoadAnimation reports.
void KeepAnimation(const char* folder, const char* prefix, bool reportMissing);

// Forgets how many animations use each picture and starts the serials over,
// as in a fresh process, and keeps nothing any more. Only for a reset: the
// picture table must be empty.
void ResetAnimationPictures();
