#include "game/engine/DrawPicture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
  return !inner.Empty() && inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The part of the target a sourceRect-sized copy placed at (x, y) covers
// after clipping; (x, y) may lie anywhere, so the far edges are worked out
// in 64 bits before they are cut back to the target.
struct Placement {
  Rect dest;        // inside the target and clip
  int32_t sourceX;  // source pixel drawn at dest.left
  int32_t sourceY;  // source row drawn at dest.top
};

bool Place(const Surface& target, int32_t x, int32_t y, const Rect& sourceRect, const Rect& clip, Placement& out) {
  const Rect limit = Intersect(clip, target.Bounds());
  const int64_t left = std::max<int64_t>(x, limit.left);
  const int64_t top = std::max<int64_t>(y, limit.top);
  const int64_t right = std::min<int64_t>(int64_t{x} + sourceRect.Width(), limit.right);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + sourceRect.Height(), limit.bottom);
  if (right <= left || bottom <= top) return false;
  out.dest = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
              static_cast<int32_t>(bottom)};
  out.sourceX = static_cast<int32_t>(sourceRect.left + (left - x));
  out.sourceY = static_cast<int32_t>(sourceRect.top + (top - y));
  return true;
}

bool Compatible(const Surface& target, const Surface& source, const Rect& sourceRect) {
  return !target.Empty() && !source.Empty() && target.Layout() == source.Layout() &&
         Inside(sourceRect, source.Bounds());
}

}  // namespace

void BlitKeyed(Surface& target, int32_t x, int32_t y, const BMPSurf& source, const Rect& sourceRect, const Rect& clip) {
  const Surface& pixels = source.Pixels();
  Placement p;
  if (!Compatible(target, pixels, sourceRect) || !Place(target, x, y, sourceRect, clip, p)) return;
  const size_t bytes = static_cast<size_t>(target.BytesPerPixel());
  const int32_t sourceRight = p.sourceX + p.dest.Width();
  const uint8_t* in = pixels.Row(p.sourceY);             // the source row, from its first pixel
  uint8_t* out = target.Pixel(p.dest.left, p.dest.top);  // where source pixel sourceX lands
  const BMPSurf::Run* run = source.RunsFrom(p.sourceY);
  if (p.sourceX == 0 && sourceRight == pixels.Width()) {
    // Nothing cut at the sides, the usual case: one sweep over the runs.
    for (int32_t rows = p.dest.Height(); rows > 0; --rows, in += pixels.Pitch(), out += target.Pitch()) {
      for (; run->length != 0; ++run) {
        std::memcpy(out + run->start * bytes, in + run->start * bytes, run->length * bytes);
      }
      ++run;  // past the row's end
    }
    return;
  }
  for (int32_t rows = p.dest.Height(); rows > 0; --rows, in += pixels.Pitch(), out += target.Pitch()) {
    for (; run->length != 0; ++run) {
      const int32_t from = std::max(run->start, p.sourceX);
      const int32_t to = std::min(run->start + run->length, sourceRight);
      if (from < to) std::memcpy(out + (from - p.sourceX) * bytes, in + from * bytes, (to - from) * bytes);
    }
    ++run;
  }
}

void BlitKeyed(Surface& target, int32_t x, int32_t y, const BMPSurf& source, const Rect& clip) {
  BlitKeyed(target, x, y, source, source.Pixels().Bounds(), clip);
}

void BlitOpaque(Surface& target, int32_t x, int32_t y, const Surface& source, const Rect& sourceRect,
                const Rect& clip) {
  Placement p;
  if (!Compatible(target, source, sourceRect) || !Place(target, x, y, sourceRect, clip, p)) return;
  const size_t bytes = static_cast<size_t>(p.dest.Width()) * target.BytesPerPixel();
  for (int32_t row = 0; row < p.dest.Height(); ++row) {
    // memmove: a surface may be copied onto itself.
    std::memmove(target.Pixel(p.dest.left, p.dest.top + row), source.Pixel(p.sourceX, p.sourceY + row), bytes);
  }
}

void BlitStretchedKeyed(Surface& target, const Rect& destRect, const BMPSurf& source, const Rect& sourceRect) {
  const Surface& pixels = source.Pixels();
  if (!Compatible(target, pixels, sourceRect) || destRect.Empty()) return;
  const Rect visible = Intersect(destRect, target.Bounds());
  if (visible.Empty()) return;
  const int bytes = target.BytesPerPixel();
  // Nearest source pixel of each destination column, worked out once.
  std::vector<int32_t> columns(static_cast<size_t>(visible.Width()));
  for (int32_t x = visible.left; x < visible.right; ++x) {
    columns[x - visible.left] =
        sourceRect.left + static_cast<int32_t>(int64_t{x - destRect.left} * sourceRect.Width() / destRect.Width());
  }
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    const int32_t sourceY =
        sourceRect.top + static_cast<int32_t>(int64_t{y - destRect.top} * sourceRect.Height() / destRect.Height());
    uint8_t* out = target.Pixel(visible.left, y);
    for (size_t i = 0; i < columns.size(); ++i, out += bytes) {
      if (!pixels.IsKeyAt(columns[i], sourceY)) std::memcpy(out, pixels.Pixel(columns[i], sourceY), bytes);
    }
  }
}
