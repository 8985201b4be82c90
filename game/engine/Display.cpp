/*
 * Keeps two surfaces of equal size and layout: one that is drawn into and one that holds the last
 * presented frame. Init settles the pixel layout before it creates them, because both are made in
 * that layout. Presenting copies the drawn surface to the kept one, then hands that to the
 * platform backend, converted to 32-bit pixels where needed. Indexed pixels are looked up in the
 * palette last applied, which is separate from the palette last set.
 */
#include "game/engine/Display.h"

#include <cstdio>
#include <cstring>

#include "game/engine/ShowError.h"
#include "platform/Backend.h"

Display display;

namespace {

void DebugOutput(const char* text) { std::fputs(text, stderr); }

// The desktop's pixel format as one of the layouts; false (after saying
// why) for one the game cannot draw.
bool LayoutOfDesktop(PixelLayout& layout) {
  platform::DesktopFormat format;
  if (!platform::CurrentBackend().ReadDesktopFormat(format)) {
    DebugOutput("Can't get Pixel Format\n");
    return false;
  }
  if (format.bitsPerPixel == 24) {
    // The red mask alone picks the layout. Read as a little-endian number, 0xFF0000 puts red in
    // the third byte of the pixel, hence blue, green, red.
    switch (format.redMask) {
      case 0xFF0000: layout = PixelLayout::BGR24; return true;
      case 0x0000FF: layout = PixelLayout::RGB24; return true;
      default: DebugOutput("unsupported Pixel Format 24 bit\n"); return false;
    }
  }
  if (format.bitsPerPixel == 32) {
    switch (format.redMask) {
      case 0x0000FF: layout = PixelLayout::RGBX32; return true;
      case 0x00FF00: layout = PixelLayout::XRGB32; return true;
      case 0xFF0000: layout = PixelLayout::BGRX32; return true;
      case 0xFF000000: layout = PixelLayout::XBGR32; return true;
      default: DebugOutput("unsupported Pixel Format 32 bit\n"); return false;
    }
  }
  // Fewer bits (a 16-bit desktop) cannot hold the game's true colours.
  return ShowError(kDisplayInvalidPixelFormat,
                   "Per eseguire correttamente il gioco occorre\nsettare la modalit\xE0 Video a 24 o a 32 bit.");
}

// Red 0x12, green 0x34, blue 0x56 give 0x00123456, which lies in little-endian memory as 56 34 12
// 00.
uint32_t Bgrx(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// Any layout to the platform's blue, green, red, unused.
void ConvertToBgrx(const Surface& from, const Palette& palette, std::vector<uint32_t>& to) {
  to.resize(static_cast<size_t>(from.Width()) * from.Height());
  uint32_t* out = to.data();
  if (from.Layout() == PixelLayout::BGRX32) {
    for (int32_t y = 0; y < from.Height(); ++y, out += from.Width()) {
      // Copied row by row because the source pitch may be wider than its pixels, while the output
      // rows are packed without gaps.
      std::memcpy(out, from.Row(y), static_cast<size_t>(from.Width()) * 4);
    }
    return;
  }
  if (from.Layout() == PixelLayout::Indexed8) {
    // The table is built once per call and has an entry for each value a byte can take, so no
    // index needs a range check.
    uint32_t colours[256];
    for (size_t i = 0; i < 256; ++i) colours[i] = Bgrx(palette[i].red, palette[i].green, palette[i].blue);
    for (int32_t y = 0; y < from.Height(); ++y) {
      const uint8_t* in = from.Row(y);
      for (int32_t x = 0; x < from.Width(); ++x) *out++ = colours[in[x]];
    }
    return;
  }
  const ChannelOffsets c = ChannelsOf(from.Layout());
  const int bytes = from.BytesPerPixel();
  for (int32_t y = 0; y < from.Height(); ++y) {
    const uint8_t* in = from.Row(y);
    for (int32_t x = 0; x < from.Width(); ++x, in += bytes) *out++ = Bgrx(in[c.red], in[c.green], in[c.blue]);
  }
}

}  // namespace

bool Display::Init() {
  // Our surfaces are our own memory, so 8-bit pictures are kept as indices
  // whatever the desktop, and converted only when presented.
  if (bitsPerPixel == 8) {
    pixelLayout = PixelLayout::Indexed8;
  } else if (!LayoutOfDesktop(pixelLayout)) {
    return false;
  }
  return CreateSurfaces();
}

bool Display::CreateSurfaces() {
  if (!backBuffer_.Create(width, height, pixelLayout) || !visible_.Create(width, height, pixelLayout)) {
    // With the back buffer empty, Present and CopyVisibleToBack return at once, so a failed
    // creation leaves nothing half usable for them.
    backBuffer_.Release();
    return ShowError(kDisplayOutOfMemory, windowed ? "CreateSurface Back FAILED" : "Primary CreateSurface FAILED");
  }
  ApplyPalette();
  return true;
}

void Display::ReleaseSurfaces() {
  backBuffer_.Release();
  visible_.Release();
  frame_.clear();
  // clear alone would keep the capacity; this asks for the memory back too.
  frame_.shrink_to_fit();
}

void Display::ApplyPalette() {
  // Without a palette, shown_ keeps what it had.
  if (hasPalette_) shown_ = palette_;
}

void Display::Present() {
  if (backBuffer_.Empty()) return;
  // One copy covers the whole frame only because CreateSurfaces gives both surfaces the same
  // width, height and layout. Creating them differently would break this and the reverse copy in
  // CopyVisibleToBack.
  std::memcpy(visible_.Row(0), backBuffer_.Row(0), backBuffer_.Pitch() * backBuffer_.Height());
  // Rows already in the platform's layout, one after the other, are handed
  // over as they are: one copy of the frame fewer, every frame.
  const int32_t columns = visible_.Width();
  if (visible_.Layout() == PixelLayout::BGRX32 && visible_.Pitch() == static_cast<size_t>(columns) * 4) {
    // The backend gets no pitch, so rows must be packed: at 800 columns, exactly 3200 bytes each.
    platform::CurrentBackend().Present(reinterpret_cast<const uint32_t*>(visible_.Row(0)), columns, visible_.Height());
    return;
  }
  // frame_ stays allocated between calls, so frames of an unchanged size reuse its memory.
  ConvertToBgrx(visible_, shown_, frame_);
  platform::CurrentBackend().Present(frame_.data(), columns, visible_.Height());
}

void Display::CopyVisibleToBack() {
  if (backBuffer_.Empty()) return;
  std::memcpy(backBuffer_.Row(0), visible_.Row(0), backBuffer_.Pitch() * backBuffer_.Height());
}

// The mode settings and pixelLayout survive this, unlike Reset, which puts them back to their
// defaults as well.
void Display::Shutdown() {
  ReleaseSurfaces();
  palette_ = {};
  shown_ = {};
  hasPalette_ = false;
}

// Present goes on using the old colours until ApplyPalette copies these into shown_.
void Display::SetPalette(const Palette& colours) {
  palette_ = colours;
  hasPalette_ = true;
}

void Display::Reset() { *this = Display(); }

bool ProbeDisplayDevice() {
  platform::DesktopFormat format;
  return platform::CurrentBackend().ReadDesktopFormat(format);
}
