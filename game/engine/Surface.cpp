/*
 * Holds pixels as one tightly packed block, with the facts derived from its layout (bytes per
 * pixel, channel offsets, pitch) stored beside it. Create sets these together, and the pixel
 * accessors compute addresses from them without checking coordinates. Callers therefore clip
 * first, as Fill does with Intersect and Bounds.
 */
#include "game/engine/Surface.h"

#include <algorithm>
#include <new>

int BytesPerPixel(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::BGR24:
    case PixelLayout::RGB24: return 3;
    case PixelLayout::Indexed8: return 1;
    default: return 4;
  }
}

ChannelOffsets ChannelsOf(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::BGR24:
    case PixelLayout::BGRX32: return {2, 1, 0};
    case PixelLayout::XBGR32: return {3, 2, 1};
    case PixelLayout::RGB24:
    case PixelLayout::RGBX32: return {0, 1, 2};
    case PixelLayout::XRGB32: return {1, 2, 3};
    case PixelLayout::Indexed8: break;
  }
  // Indexed pixels have no colour bytes; zeros keep the offsets inside the single byte.
  return {0, 0, 0};
}

// Disjoint rectangles give an inverted result, not a zeroed one: columns 0..4 and 6..8 yield left
// 6, right 4. Test it with Empty() before using its width or height.
Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool Surface::Create(int32_t width, int32_t height, PixelLayout layout) {
  // Dropping the old pixels first means each failure below leaves an empty surface, not the
  // previous picture.
  Release();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const int bytesPerPixel = ::BytesPerPixel(layout);
  const size_t pitch = static_cast<size_t>(width) * bytesPerPixel;
  try {
    pixels_.assign(pitch * static_cast<size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set only once the memory is there, so the sizes never describe pixels that were not allocated.
  width_ = width;
  height_ = height;
  layout_ = layout;
  channels_ = ChannelsOf(layout);
  bytesPerPixel_ = bytesPerPixel;
  pitch_ = pitch;
  return true;
}

void Surface::Release() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
  bytesPerPixel_ = 0;
  pitch_ = 0;
}

uint32_t Surface::ValueAt(int32_t x, int32_t y) const {
  const uint8_t* p = Pixel(x, y);
  uint32_t value = 0;
  // Goes from the highest byte down so that byte 0 ends up lowest: bytes 10 20 30 (hex) read as
  // 0x302010.
  for (int i = bytesPerPixel_ - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

bool Surface::IsKeyAt(int32_t x, int32_t y) const {
  const uint8_t* p = Pixel(x, y);
  if (layout_ == PixelLayout::Indexed8) return p[0] == 0;
  return (p[channels_.red] | p[channels_.green] | p[channels_.blue]) == 0;
}

void Surface::Fill(const Rect& rect, uint32_t value) {
  const Rect r = Intersect(rect, Bounds());
  if (r.Empty()) return;
  const size_t bytes = static_cast<size_t>(r.Width()) * bytesPerPixel_;
  if (bytesPerPixel_ == 1) {
    for (int32_t y = r.top; y < r.bottom; ++y) std::fill_n(Pixel(r.left, y), bytes, static_cast<uint8_t>(value));
    return;
  }
  // Build one row, then copy it down the rectangle.
  uint8_t* first = Pixel(r.left, r.top);
  // Byte i takes bits 8 * i upwards, the order ValueAt reads, so a filled pixel reads back as the
  // value cut to the pixel's size.
  for (int32_t x = 0; x < r.Width(); ++x) {
    for (int i = 0; i < bytesPerPixel_; ++i) first[x * bytesPerPixel_ + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  for (int32_t y = r.top + 1; y < r.bottom; ++y) std::copy_n(first, bytes, Pixel(r.left, y));
}
