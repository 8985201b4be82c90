#include "game/engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "game/engine/Asset.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/MapView.h"
#include "game/engine/PictureTable.h"
#include "game/engine/ShowError.h"

namespace {

constexpr Rect kScreenArea{0, 0, Display::kWidth, Display::kHeight};
constexpr int32_t kTicksPerSecond = 60;
constexpr int32_t kDefaultDuration = 10;  // tenths of a second

// How many loaded animations use the picture in each table slot, so that
// one animation's Unload does not free pictures another still draws. A new
// picture in a slot gets a new serial; frames remember it, so a frame left
// over from a freed table can never count down a later picture.
struct PictureUse {
  const BMPSurf* picture = nullptr;
  uint64_t serial = 0;
  int32_t users = 0;
};
std::array<PictureUse, PictureTable::kSlots> pictureUses;
uint64_t nextSerial = 1;

uint64_t CountNewPicture(int32_t slot) {
  pictureUses[slot] = {pictureTable.slots[slot].get(), nextSerial++, 1};
  return pictureUses[slot].serial;
}

uint64_t CountSharedPicture(int32_t slot) {
  PictureUse& use = pictureUses[slot];
  // A picture not loaded by an animation (or a record from before the table
  // was freed) starts its own count.
  if (use.users <= 0 || use.picture != pictureTable.slots[slot].get()) return CountNewPicture(slot);
  ++use.users;
  return use.serial;
}

// The frame's picture is still the one it was loaded with, in use.
bool StillShared(const Animation::Frame& frame) {
  if (frame.picture == nullptr || frame.slot < 0 || frame.slot >= PictureTable::kSlots) return false;
  const PictureUse& use = pictureUses[frame.slot];
  return pictureTable.slots[frame.slot].get() == frame.picture && use.picture == frame.picture &&
         use.serial == frame.serial && use.users > 0;
}

void GiveBack(const Animation::Frame& frame) {
  if (frame.picture == nullptr || frame.slot < 0 || frame.slot >= PictureTable::kSlots) return;
  PictureUse& use = pictureUses[frame.slot];
  if (pictureTable.slots[frame.slot].get() != frame.picture || use.picture != frame.picture ||
      use.serial != frame.serial) {
    return;  // already freed, perhaps with a new picture in its place
  }
  if (--use.users > 0) return;
  pictureTable.slots[frame.slot].reset();
  use = {};
}

// The kept animations, by offsets file path; each holds its own use of its
// pictures.
struct KeptAnimations {
  bool keeping = false;
  std::unordered_map<std::string, Animation> byPath;
};
KeptAnimations kept;

// Frame names are matched exactly, as they were written.
int32_t FindPicture(const std::string& name) {
  for (int32_t slot = 0; slot < pictureTable.count; ++slot) {
    const BMPSurf* picture = pictureTable.slots[slot].get();
    if (picture && picture->Name() && name == picture->Name()) return slot;
  }
  return -1;
}

int32_t FirstFreeSlot() {
  for (int32_t slot = 0; slot < pictureTable.count; ++slot) {
    if (!pictureTable.slots[slot]) return slot;
  }
  return pictureTable.count < PictureTable::kSlots ? pictureTable.count : -1;
}

// A file's adjustments may be anything; offsets wrap rather than overflow.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

std::string OffsetsPath(const char* folder, const char* prefix) {
  return std::string("Anim\\") + folder + "\\" + prefix + ".ofs";
}

std::string FrameName(const std::string& baseName, int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02i", static_cast<int>(number));
  return baseName + digits;
}

// Coordinates far off any surface are dropped before they reach 32 bits.
bool Fits(int64_t value) { return value >= -(int64_t{1} << 30) && value <= (int64_t{1} << 30); }

}  // namespace

int32_t TicksPerFrame(int32_t frameCount, int32_t duration) {
  if (duration == 0) duration = kDefaultDuration;
  const float seconds = static_cast<float>(duration) * 0.1f;
  const float ticks = std::floor(kTicksPerSecond / (static_cast<float>(frameCount) / seconds) + 0.5f);
  // A cycle shorter than a tick changes the frame on every tick, and so does
  // the negative one of a damaged file.
  if (!(ticks > 0.0f)) return 0;
  if (!(ticks < 2147483648.0f)) return INT32_MAX;
  return static_cast<int32_t>(ticks);
}

bool Animation::LoadAnimation(const char* folder, const char* prefix, bool reportMissing, const char* fallbackPrefix) {
  if (!kept.keeping) return LoadFromFiles(folder, prefix, reportMissing, fallbackPrefix);
  const std::string path = OffsetsPath(folder, prefix);
  const auto found = kept.byPath.find(path);
  if (found != kept.byPath.end()) {
    if (ShareKept(found->second)) return true;
    found->second.Unload();  // its pictures went with the table: read anew
    kept.byPath.erase(found);
  }
  if (!LoadFromFiles(folder, prefix, reportMissing, fallbackPrefix)) return false;
  // One that may have come from its fallback is not kept: the path would not
  // say which of the two was read.
  Animation copy;
  if (!fallbackPrefix && copy.ShareKept(*this)) kept.byPath.emplace(path, std::move(copy));
  return true;
}

bool Animation::ShareKept(const Animation& source) {
  if (!std::all_of(source.frames.begin(), source.frames.end(), StillShared)) return false;
  *this = source;
  for (const Frame& frame : frames) CountSharedPicture(frame.slot);
  return true;
}

bool Animation::LoadFromFiles(const char* folder, const char* prefix, bool reportMissing, const char* fallbackPrefix) {
  std::string path = OffsetsPath(folder, prefix);
  auto bytes = LoadAsset(path.c_str());
  if (!bytes) {
    if (reportMissing) ShowError(kErrorFileNotFound, "%s", path.c_str());
    if (!fallbackPrefix) return false;
    path = OffsetsPath(folder, fallbackPrefix);
    bytes = LoadAsset(path.c_str());
    if (!bytes) return false;
  }
  OffsetsFile file;
  switch (ParseOffsets(*bytes, file)) {
    case OffsetsStatus::WrongSignature: return false;
    case OffsetsStatus::Damaged: return ShowError(kErrorFileInvalid, "%s", path.c_str());
    case OffsetsStatus::Ok: break;
  }

  frameCount = file.frameCount;
  lastFrame = frameCount - 1;
  frames.assign(static_cast<size_t>(frameCount), Frame{});
  for (int32_t i = 0; i < frameCount; ++i) {
    const OffsetsFrame& record = file.frames[i];
    frames[i].x = WrappingAdd(record.x, file.adjustX);
    frames[i].y = WrappingAdd(record.y, file.adjustY);
    frames[i].extra[0] = record.extra[0];
    frames[i].extra[1] = record.extra[1];
  }
  currentFrame = 0;
  ticksPerFrame = TicksPerFrame(frameCount, file.duration);
  pingPong = file.pingPong != 0;
  loopBackFrame = file.loopBackFrame;
  footprintHeight = file.footprintHeight;
  footprintWidth = file.footprintWidth;

  if (!LoadFrames(path.substr(0, path.size() - 4))) return false;
  hotspotX = maxWidth / 2;
  countdown = ticksPerFrame;
  forward = true;
  return true;
}

bool Animation::LoadFrames(const std::string& baseName) {
  maxWidth = 0;
  maxHeight = 0;
  // Animations are loaded whole: when the first frame is not in the table
  // yet, none of the others is, and the search is skipped for them.
  bool sharing = false;
  for (int32_t k = 1; k <= frameCount; ++k) {
    const std::string name = FrameName(baseName, k);
    Frame& frame = frames[k - 1];
    int32_t slot = k == 1 || sharing ? FindPicture(name) : -1;
    if (slot >= 0) {
      sharing = true;
      frame.serial = CountSharedPicture(slot);
    } else {
      slot = FirstFreeSlot();
      if (slot < 0) return ShowError(kErrorGeneral, "Too many pictures: %s", name.c_str());
      auto picture = std::make_unique<BMPSurf>();
      if (!picture->LoadNamed(name.c_str())) return ShowError(kErrorFileNotFound, "%s", name.c_str());
      pictureTable.slots[slot] = std::move(picture);
      if (slot == pictureTable.count) ++pictureTable.count;
      frame.serial = CountNewPicture(slot);
    }
    frame.slot = slot;
    frame.picture = pictureTable.slots[slot].get();
    frame.width = frame.picture->Width();
    frame.height = frame.picture->Height();
    maxWidth = std::max(maxWidth, frame.width);
    maxHeight = std::max(maxHeight, frame.height);
  }
  return true;
}

void Animation::Unload() {
  for (int32_t i = 0; i < frameCount; ++i) GiveBack(frames[i]);
  frames.clear();
  frameCount = 0;
  lastFrame = -1;
  currentFrame = 0;
}

void Animation::Step(int32_t ticks, bool hold, bool backwards, bool loop) {
  if (frameCount < 2 || ticks <= 0 || hold) return;
  for (; ticks > 0; --ticks) {
    // Counted down only while above 1, so no value can run it past INT32_MIN.
    if (countdown > 1) {
      --countdown;
      continue;
    }
    countdown = ticksPerFrame;
    if (pingPong) {
      if (forward) {
        if (++currentFrame >= frameCount) {
          forward = false;
          currentFrame = frameCount - 2;
        }
      } else if (--currentFrame < 0) {
        forward = true;
        currentFrame = 1;
      }
    } else if (!backwards) {
      if (++currentFrame >= frameCount) {
        // A loop-back frame the animation does not have starts it over.
        const bool known = loopBackFrame >= 0 && loopBackFrame < frameCount;
        currentFrame = loop ? (known ? loopBackFrame : 0) : frameCount - 1;
      }
    } else if (--currentFrame < 0) {
      currentFrame = loop ? frameCount - 1 : 0;
    }
  }
}

void Animation::Rewind() {
  currentFrame = 0;
  forward = true;
  countdown = ticksPerFrame;
}

const Animation::Frame* Animation::CurrentFrame() const {
  if (currentFrame < 0 || currentFrame >= frameCount) return nullptr;
  return &frames[currentFrame];
}

const BMPSurf* Animation::PictureOf(const Frame& frame) {
  if (frame.picture == nullptr || frame.slot < 0 || frame.slot >= PictureTable::kSlots) return nullptr;
  return pictureTable.slots[frame.slot].get() == frame.picture ? frame.picture : nullptr;
}

void Animation::DrawOnScreen(int32_t x, int32_t y, bool centred) const { DrawUnscaled(x, y, centred, kScreenArea); }

void Animation::DrawInView(int32_t x, int32_t y, bool centred) const {
  DrawUnscaled(int64_t{x} - mapView.viewX, int64_t{y} - mapView.viewY, centred, kMapViewArea);
}

void Animation::DrawScaledOnScreen(int32_t x, int32_t y, int32_t scale, bool centred) const {
  DrawScaled(x, y, scale, centred, kScreenArea);
}

void Animation::DrawScaledInView(int32_t x, int32_t y, int32_t scale, bool centred) const {
  DrawScaled(int64_t{x} - mapView.viewX, int64_t{y} - mapView.viewY, scale, centred, kMapViewArea);
}

void Animation::DrawUnscaled(int64_t x, int64_t y, bool centred, const Rect& clip) const {
  const Frame* frame = CurrentFrame();
  const BMPSurf* picture = frame ? PictureOf(*frame) : nullptr;
  if (!picture) return;
  const int64_t left = x + frame->x - (centred ? hotspotX : 0);
  const int64_t top = y + frame->y;
  if (!Fits(left) || !Fits(top)) return;
  BlitKeyed(display.DrawTarget(), static_cast<int32_t>(left), static_cast<int32_t>(top), *picture, clip);
}

void Animation::DrawScaled(int64_t x, int64_t y, int32_t scale, bool centred, const Rect& clip) const {
  const Frame* frame = CurrentFrame();
  const BMPSurf* picture = frame ? PictureOf(*frame) : nullptr;
  if (!picture || scale <= 0) return;
  const int64_t s = scale;
  // The stretch leaves out the picture's rightmost column.
  const int64_t sourceWidth = frame->width - 1;
  const int64_t sourceHeight = frame->height;
  int64_t sourceLeft = 0, sourceTop = 0, sourceRight = sourceWidth, sourceBottom = sourceHeight;
  int64_t left = x + (s * frame->x >> 7) - (centred ? s * hotspotX >> 7 : 0);
  int64_t top = y + (s * frame->y >> 7);
  int64_t right = left + (s * sourceWidth >> 7);
  int64_t bottom = top + (s * sourceHeight >> 7);
  // Whatever of the destination is cut at an edge, the source loses in
  // proportion.
  if (left < clip.left) {
    sourceLeft += (clip.left - left) * 128 / s;
    left = clip.left;
  }
  if (top < clip.top) {
    sourceTop += (clip.top - top) * 128 / s;
    top = clip.top;
  }
  if (right > clip.right) {
    sourceRight -= (right - clip.right) * 128 / s;
    right = clip.right;
  }
  if (bottom > clip.bottom) {
    sourceBottom -= (bottom - clip.bottom) * 128 / s;
    bottom = clip.bottom;
  }
  if (sourceLeft >= sourceWidth || sourceTop >= sourceHeight || sourceRight <= sourceLeft ||
      sourceBottom <= sourceTop || right <= left || bottom <= top) {
    return;
  }
  const auto narrow = [](int64_t v) { return static_cast<int32_t>(v); };
  BlitStretchedKeyed(display.DrawTarget(), {narrow(left), narrow(top), narrow(right), narrow(bottom)}, *picture,
                     {narrow(sourceLeft), narrow(sourceTop), narrow(sourceRight), narrow(sourceBottom)});
}

void StartKeepingAnimations() { kept.keeping = true; }

void StopKeepingAnimations() {
  for (auto& [path, animation] : kept.byPath) animation.Unload();
  kept.byPath.clear();
  kept.keeping = false;
}

size_t KeptAnimationCount() { return kept.byPath.size(); }

void KeepAnimation(const char* folder, const char* prefix, bool reportMissing) {
  Animation loaded;
  loaded.LoadAnimation(folder, prefix, reportMissing);
  loaded.Unload();  // the kept copy holds the pictures on
}

void ResetAnimationPictures() {
  kept.byPath.clear();
  kept.keeping = false;
  pictureUses.fill(PictureUse{});
  nextSerial = 1;
}
