#pragma once

// Pixels in memory: the back buffer and every picture live in surfaces whose
// pixels are already in the display's layout, so drawing never converts.

#include <cstddef>
#include <cstdint>
#include <vector>

// How one pixel sits in memory, lowest address first. Detected once from the
// desktop (Display::Init); every picture is converted to it when loaded.
enum class PixelLayout : int32_t {
  BGR24 = 0,     // blue, green, red
  XBGR32 = 1,    // unused, blue, green, red
  BGRX32 = 2,    // blue, green, red, unused
  RGB24 = 3,     // red, green, blue
  XRGB32 = 4,    // unused, red, green, blue
  RGBX32 = 5,    // red, green, blue, unused
  Indexed8 = 6,  // palette index
};

int BytesPerPixel(PixelLayout layout);

// Byte offsets of the three colours inside one true-colour pixel; the other
// byte of a 32-bit pixel is unused and kept 0.
struct ChannelOffsets {
  int red, green, blue;
};
ChannelOffsets ChannelsOf(PixelLayout layout);

// Right and bottom are excluded.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

Rect Intersect(const Rect& a, const Rect& b);

class Surface {
 public:
  // Largest side accepted; keeps every coordinate sum of a blit in 32 bits.
  static constexpr int32_t kMaxSide = 32768;

  // A zeroed (all key-coloured) surface; false (and empty) when a side is not
  // in 1..kMaxSide or the memory cannot be had.
  bool Create(int32_t width, int32_t height, PixelLayout layout);
  void Release();

  bool Empty() const { return pixels_.empty(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  PixelLayout Layout() const { return layout_; }
  int BytesPerPixel() const { return bytesPerPixel_; }
  size_t Pitch() const { return pitch_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  uint8_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
  uint8_t* Pixel(int32_t x, int32_t y) { return Row(y) + static_cast<size_t>(x) * bytesPerPixel_; }
  const uint8_t* Pixel(int32_t x, int32_t y) const { return Row(y) + static_cast<size_t>(x) * bytesPerPixel_; }

  // The raw pixel value at (x, y), its bytes read little-endian.
  uint32_t ValueAt(int32_t x, int32_t y) const;
  // The colour key: black, or index 0. The unused byte of a 32-bit pixel
  // does not count.
  bool IsKeyAt(int32_t x, int32_t y) const;

  // Writes the raw value (little-endian, one pixel wide) into the part of
  // rect that lies on the surface.
  void Fill(const Rect& rect, uint32_t value);

 private:
  std::vector<uint8_t> pixels_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  PixelLayout layout_ = PixelLayout::BGRX32;
  ChannelOffsets channels_{};
  int bytesPerPixel_ = 0;
  size_t pitch_ = 0;
};
