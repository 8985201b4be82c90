/*
 * Loads one catalogue entry through the engine, then draws and describes it. Show empties the old
 * state through Clear and fills the members that belong to the entry's kind: the picture, the
 * directions, or the sound with its format and waveform. Draw and Describe read whatever got
 * loaded, so a partly failed load still shows its good parts. Tick and Play move the animations
 * and ticks_, while sounds play through the engine's shared GameSound. The layout is worked out
 * anew at each Draw and nothing of it is stored.
 */
#include "tools/nuvoview/Preview.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "game/engine/Asset.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/ShowError.h"
#include "game/engine/TextDraw.h"
#include "game/engine/WavFile.h"
#include "tools/nuvoview/ScreenColour.h"

namespace {

constexpr int32_t kCellGap = 16;      // pixels between the directions of a set
constexpr int32_t kLabelHeight = 14;  // the direction's number under its cell
constexpr TextColour kLabelColour{230, 230, 200};
constexpr int32_t kWaveformColumns = 440;  // fits the stage with a margin
constexpr ScreenColour kWaveformColour{40, 70, 110};
constexpr ScreenColour kWaveformAxis{90, 96, 90};

// The values go through C varargs: pass plain numbers and C strings that match the format, not
// std::string. Text beyond 255 characters is cut off.
std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// The box all frames of the animations cover, relative to their anchor.
struct Extent {
  // The inverted start lets the first frame set every edge, and lets Empty recognise a box that
  // covered no frame.
  int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;

  void Cover(const Animation& animation) {
    for (int32_t i = 0; i < animation.frameCount; ++i) {
      const Animation::Frame& f = animation.frames[static_cast<size_t>(i)];
      left = std::min(left, f.x);
      top = std::min(top, f.y);
      // Summed in 64 bits and capped, because offset and size together can exceed int32_t.
      right = std::max<int32_t>(right, static_cast<int32_t>(std::min<int64_t>(int64_t{f.x} + f.width, INT32_MAX)));
      bottom = std::max<int32_t>(bottom, static_cast<int32_t>(std::min<int64_t>(int64_t{f.y} + f.height, INT32_MAX)));
    }
  }
  bool Empty() const { return right <= left || bottom <= top; }
  int64_t Width() const { return int64_t{right} - left; }
  int64_t Height() const { return int64_t{bottom} - top; }
};

// How the cells of a set are laid out in the stage, and the scale they are
// drawn at.
struct Grid {
  int32_t columns = 1;
  int32_t rows = 1;
  int32_t scale = kFullScale;
};

// Of the grids that draw largest, the one with the fewest rows, filled as
// evenly as those rows allow (eight directions of one size: 4 x 2, not 5 + 3).
Grid FitGrid(int32_t count, const Extent& extent, int64_t labelHeight, const Rect& stage) {
  Grid best{count, 1, 0};
  for (int32_t columns = count; columns >= 1; --columns) {
    const int32_t rows = (count + columns - 1) / columns;
    const int64_t cellWidth = stage.Width() / columns - kCellGap;
    const int64_t cellHeight = stage.Height() / rows - kCellGap - labelHeight;
    const int64_t fit = std::min<int64_t>(
        {kFullScale, cellWidth * kFullScale / extent.Width(), cellHeight * kFullScale / extent.Height()});
    const int32_t scale = static_cast<int32_t>(std::max<int64_t>(fit, 1));
    // Rows grow as columns fall, so an equal scale is taken only at an unchanged row count, where
    // fewer columns fill the rows more evenly. Eight labelled cells of 100 x 100 in a stage of 484
    // x 486: 8 columns leave 44 pixels of width each, 5 leave 80, 4 leave 105 and reach full scale
    // in 2 rows. 3 columns reach it too, but in 3 rows, so 4 x 2 stays.
    if (scale > best.scale || (scale == best.scale && rows == best.rows)) best = {columns, rows, scale};
  }
  return best;
}

int32_t Scaled(int64_t length, int32_t scale) { return static_cast<int32_t>(length * scale / kFullScale); }

// Whether the offsets file is one at all: LoadAnimation passes over a wrong
// signature in silence, as the game wants; the viewer says so.
bool HasOffsetsSignature(const std::string& path) {
  const auto bytes = LoadAsset(path.c_str());
  if (!bytes) return true;  // missing: LoadAnimation reports that
  return bytes->size() >= 4 &&
         (std::memcmp(bytes->data(), "OFSA", 4) == 0 || std::memcmp(bytes->data(), "OFSI", 4) == 0);
}

}  // namespace

// Clear has to run before kind_ changes, since it decides by the old kind whether sounds must be
// freed. shown_ is set before loading, so that Describe also covers an entry that loaded only in
// part.
bool Preview::Show(const CatalogEntry& entry) {
  Clear();
  kind_ = entry.kind;
  shown_ = true;
  switch (entry.kind) {
    case AssetKind::Picture: return ShowPicture(entry.name);
    case AssetKind::Animation: return ShowAnimation(entry);
    case AssetKind::Sound: return ShowSound(entry.name);
  }
  return false;
}

// May be called twice in a row, as when the destructor follows an earlier Clear: shown_ is false
// by then, so the engine's shared sounds are not freed again.
void Preview::Clear() {
  for (Direction& direction : directions_) direction.animation.Unload();
  directions_.clear();
  picture_.Release();
  if (kind_ == AssetKind::Sound && shown_) GameSound().FreeSounds();
  sound_ = SoundHandle();
  soundFormat_ = {};
  soundBytes_ = 0;
  waveform_.clear();
  ticks_ = 0;
  shown_ = false;
}

bool Preview::ShowPicture(const std::string& name) {
  const std::string file = name + ".bmp";
  uint32_t size = 0;
  // Opened only to learn whether the file exists, so that a missing one is reported with its
  // extension. LoadNamed takes the name without it.
  const AssetHandle asset = OpenAsset(file.c_str(), size);
  if (asset == kNoAsset) return ShowError(kErrorFileNotFound, "%s", file.c_str());
  CloseAsset(asset);
  // A damaged file is reported by the loader itself.
  return picture_.LoadNamed(name.c_str());
}

bool Preview::ShowAnimation(const CatalogEntry& entry) {
  // Room for each direction is made first, so that adding one does not move the animations already
  // loaded.
  directions_.reserve(std::max<size_t>(entry.directions.size(), 1));
  if (entry.directions.empty()) return LoadDirection(entry, 0);
  bool all = true;
  // LoadDirection stands left of && so that it runs even after an earlier direction failed; the
  // other way round, the first failure would skip the rest.
  for (int32_t number : entry.directions) all = LoadDirection(entry, number) && all;
  return all;
}

// Keeps directions_ to fully loaded animations: a failed one is unloaded and taken out again. The
// signature is checked before the element is added, so that return has nothing to undo.
bool Preview::LoadDirection(const CatalogEntry& entry, int32_t number) {
  const std::string folder = DirectionFolder(entry, number);
  const std::string path = AnimationBase(entry, number) + ".ofs";
  if (!HasOffsetsSignature(path)) return ShowError(kErrorFileInvalid, "%s: not an offsets file", path.c_str());
  Direction& direction = directions_.emplace_back();
  direction.number = number;
  if (direction.animation.LoadAnimation(folder.c_str(), entry.prefix.c_str(), true)) return true;
  direction.animation.Unload();  // the frames before the missing one
  directions_.pop_back();
  return false;
}

// Parses the file for the drawing and the description, then has the engine load the sound for
// playing. Format and size are stored before the conversion, so Describe can give them even when
// waveform_ stays empty.
bool Preview::ShowSound(const std::string& name) {
  const std::string file = name + ".wav";
  const auto bytes = LoadAsset(file.c_str());
  if (!bytes) return ShowError(kErrorFileNotFound, "%s", file.c_str());
  WavChunks chunks;
  if (!ParseWav(bytes->data(), bytes->size(), chunks)) {
    return ShowError(kErrorFileInvalid, "Invalid WAV resource %s", file.c_str());
  }
  soundFormat_ = ReadWavFormat(chunks.format, chunks.formatSize);
  soundBytes_ = chunks.dataSize;
  if (const auto samples = platform::ConvertToOutput(soundFormat_, chunks.samples, chunks.dataSize)) {
    MakeWaveform(*samples);
  }
  // LoadSound takes the name below "wav\" and without ".wav".
  const size_t folderEnd = name.find('\\');
  // In "wav\Ape_Clacson" the separator is at 3, so the name passed on starts at 4. Without a
  // separator, npos + 1 wraps to 0 and the whole name is passed.
  return sound_.LoadSound(name.substr(folderEnd + 1).c_str());
}

void Preview::MakeWaveform(const std::vector<int16_t>& stereo) {
  const size_t frames = stereo.size() / platform::kOutputChannels;
  if (frames == 0) return;
  // Lowest above highest marks a column that no sample has reached. With fewer frames than columns
  // some stay so, and DrawWaveform skips them.
  waveform_.assign(kWaveformColumns, {INT16_MAX, INT16_MIN});
  for (size_t frame = 0; frame < frames; ++frame) {
    const int32_t mono = (stereo[2 * frame] + stereo[2 * frame + 1]) / 2;
    // Of 880 frames, 0 and 1 go to column 0 and 879 to column 439. The index stays below
    // kWaveformColumns because frame is below frames.
    auto& [low, high] = waveform_[frame * kWaveformColumns / frames];
    low = static_cast<int16_t>(std::min<int32_t>(low, mono));
    high = static_cast<int16_t>(std::max<int32_t>(high, mono));
  }
}

void Preview::Tick() {
  ++ticks_;
  for (Direction& direction : directions_) direction.animation.Step(1, false, false, true);
}

// The tick count restarts with the animations, so that Describe's numbers agree. Without a loaded
// sound, an audio output or a buffer the method ends quietly after that.
void Preview::Play() {
  ticks_ = 0;
  for (Direction& direction : directions_) direction.animation.Rewind();
  const LoadedSound* sound = sound_.Sound();
  platform::AudioOutput* output = GameSound().Output();
  if (!sound || !output || sound->buffer == platform::kNoAudioBuffer) return;
  output->Stop(sound->buffer);  // Play leaves a playing sound alone; start it over
  sound_.Play(false);
}

bool Preview::SoundPlaying() const {
  const LoadedSound* sound = sound_.Sound();
  platform::AudioOutput* output = GameSound().Output();
  return sound && output && sound->buffer != platform::kNoAudioBuffer && output->IsPlaying(sound->buffer);
}

// Clear empties all three members and Show fills those of one kind, so at most one of these draws.
void Preview::Draw(const Rect& stage) const {
  if (!picture_.Empty()) DrawPicture(stage);
  if (!directions_.empty()) DrawDirections(stage);
  if (!waveform_.empty()) DrawWaveform(stage);
}

void Preview::DrawWaveform(const Rect& stage) const {
  const int32_t halfHeight = std::min(stage.Height() / 4, 100);
  const int32_t middle = stage.top + stage.Height() / 2;
  const int32_t left = stage.left + (stage.Width() - kWaveformColumns) / 2;
  FillScreen({left, middle, left + kWaveformColumns, middle + 1}, kWaveformAxis);
  for (int32_t column = 0; column < kWaveformColumns; ++column) {
    const auto [low, high] = waveform_[static_cast<size_t>(column)];
    if (low > high) continue;  // no sample fell into this column
    // Screen rows grow downwards, so the highest sample gives the top. With halfHeight 100, a
    // sample of 16384 reaches 50 rows above the middle. The extra row at the bottom keeps a silent
    // column one pixel high.
    const int32_t top = middle - high * halfHeight / 32768;
    const int32_t bottom = middle - low * halfHeight / 32768;
    FillScreen({left + column, top, left + column + 1, bottom + 1}, kWaveformColour);
  }
}

void Preview::DrawPicture(const Rect& stage) const {
  const int64_t width = picture_.Width(), height = picture_.Height();
  if (width <= stage.Width() && height <= stage.Height()) {
    BlitKeyed(display.DrawTarget(), stage.left + static_cast<int32_t>((stage.Width() - width) / 2),
              stage.top + static_cast<int32_t>((stage.Height() - height) / 2), picture_, stage);
    return;
  }
  // Larger than the stage: the whole picture, smaller, keeping its shape.
  const int32_t scale = static_cast<int32_t>(std::max<int64_t>(
      std::min(stage.Width() * int64_t{kFullScale} / width, stage.Height() * int64_t{kFullScale} / height), 1));
  // The tighter side sets the scale: a picture of 968 x 486 in a stage of 484 x 486 is drawn at
  // half size. A side that would shrink to nothing keeps one pixel.
  const int32_t shownWidth = std::max(Scaled(width, scale), 1), shownHeight = std::max(Scaled(height, scale), 1);
  const int32_t left = stage.left + (stage.Width() - shownWidth) / 2;
  const int32_t top = stage.top + (stage.Height() - shownHeight) / 2;
  BlitStretchedKeyed(display.DrawTarget(), {left, top, left + shownWidth, top + shownHeight}, picture_,
                     picture_.Pixels().Bounds());
}

// One extent over the frames of all directions gives the cells one size and fixed anchors, so the
// layout does not jump as frames change.
void Preview::DrawDirections(const Rect& stage) const {
  Extent extent;
  for (const Direction& direction : directions_) extent.Cover(direction.animation);
  if (extent.Empty()) return;
  const bool labelled = directions_.front().number != 0;
  const int32_t labelHeight = labelled ? kLabelHeight : 0;
  const Grid grid = FitGrid(static_cast<int32_t>(directions_.size()), extent, labelHeight, stage);
  const int32_t cellWidth = Scaled(extent.Width(), grid.scale);
  const int32_t cellHeight = Scaled(extent.Height(), grid.scale);
  const int32_t stepX = cellWidth + kCellGap, stepY = cellHeight + kCellGap + labelHeight;
  // stepX counts a gap after each column, so one gap is added back to centre the cells alone.
  // Eight cells 40 wide in one row take 8 * 56 - 16 = 432 pixels; a stage 484 wide leaves 26 on
  // each side.
  const int32_t originX = stage.left + (stage.Width() - grid.columns * stepX + kCellGap) / 2;
  const int32_t originY = stage.top + (stage.Height() - grid.rows * stepY + kCellGap) / 2;
  for (size_t i = 0; i < directions_.size(); ++i) {
    const int32_t cellX = originX + static_cast<int32_t>(i) % grid.columns * stepX;
    const int32_t cellY = originY + static_cast<int32_t>(i) / grid.columns * stepY;
    // Puts the extent's corner on the cell's corner: with extent.left -20 at full scale and cellX
    // 334, the anchor is at 354.
    const int32_t anchorX = cellX - Scaled(extent.left, grid.scale);
    const int32_t anchorY = cellY - Scaled(extent.top, grid.scale);
    const Animation& animation = directions_[i].animation;
    if (grid.scale == kFullScale) {
      animation.DrawOnScreen(anchorX, anchorY, false);
    } else {
      animation.DrawScaledOnScreen(anchorX, anchorY, grid.scale, false);
    }
    if (labelled) {
      DrawText(cellX + cellWidth / 2, cellY + cellHeight + 2, std::to_string(directions_[i].number), kLabelColour,
               TextAlign::Centre);
    }
  }
}

const Animation* Preview::FirstAnimation() const {
  return directions_.empty() ? nullptr : &directions_.front().animation;
}

std::vector<std::string> Preview::Describe() const {
  std::vector<std::string> lines;
  if (!shown_) return lines;
  if (kind_ == AssetKind::Picture) {
    if (!picture_.Empty()) lines.push_back(Format("Picture, %d x %d pixels", picture_.Width(), picture_.Height()));
    return lines;
  }
  if (kind_ == AssetKind::Sound) {
    // Without channels or a rate there is no format to describe, and the rate would be a zero
    // divisor below. As an example, 176400 bytes in blocks of 4 at 44100 Hz last 1.00 s.
    if (soundFormat_.channels == 0 || soundFormat_.sampleRate == 0) return lines;
    const double seconds = soundFormat_.blockAlign
                               ? static_cast<double>(soundBytes_) / soundFormat_.blockAlign / soundFormat_.sampleRate
                               : 0.0;
    lines.push_back(Format("Sound, %u Hz, %u-bit, %s, %.2f s", soundFormat_.sampleRate,
                           static_cast<unsigned>(soundFormat_.bitsPerSample),
                           soundFormat_.channels == 1   ? "mono"
                           : soundFormat_.channels == 2 ? "stereo"
                                                        : "multi-channel",
                           seconds));
    lines.push_back(SoundPlaying() ? "Playing" : "Enter or a click plays it");
    return lines;
  }
  const Animation* animation = FirstAnimation();
  if (!animation) return lines;
  std::string timing = Format("Animation, %d frame%s, %d ticks a frame", animation->frameCount,
                              animation->frameCount == 1 ? "" : "s", animation->ticksPerFrame);
  if (animation->pingPong) {
    timing += ", ping-pong";
  } else if (animation->loopBackFrame != 0) {
    timing += Format(", loops back to frame %d", animation->loopBackFrame + 1);
  }
  if (animation->footprintWidth || animation->footprintHeight) {
    timing += Format(", footprint %d x %d cells", animation->footprintWidth, animation->footprintHeight);
  }
  lines.push_back(timing);
  if (directions_.front().number != 0) {
    std::string numbers = "Directions";
    for (const Direction& direction : directions_) numbers += ' ' + std::to_string(direction.number);
    lines.push_back(numbers);
  }
  lines.push_back(Format("Frame %d of %d after %lld ticks", animation->currentFrame + 1, animation->frameCount,
                         static_cast<long long>(ticks_)));
  return lines;
}
