#pragma once

// The game's screen: an 800 x 600 back buffer in the desktop's pixel layout
// into which every frame is drawn, the palette of 8-bit mode, and Present,
// which hands the finished frame to the platform.

#include <array>
#include <cstdint>
#include <vector>

#include "game/engine/Surface.h"

struct PaletteColour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const PaletteColour&) const = default;
};
using Palette = std::array<PaletteColour, 256>;

// The result codes the display reports failures with.
constexpr int32_t kDisplayOutOfMemory = static_cast<int32_t>(0x8007000E);
constexpr int32_t kDisplayInvalidParams = static_cast<int32_t>(0x80070057);
constexpr int32_t kDisplayInvalidPixelFormat = static_cast<int32_t>(0x88760091);

class Display {
 public:
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 600;

  // Reads the desktop's pixel format into pixelLayout (8 bits per pixel
  // always gives the indexed layout), then CreateSurfaces. False, reported,
  // for a desktop whose pixels the game cannot draw.
  bool Init();
  // The back buffer for the present mode; the draw target is always it. A
  // palette kept from before a mode switch is shown again at once.
  bool CreateSurfaces();
  // Drops the back buffer. The palette stays: the loaded 8-bit pictures are
  // indices into it and are not reloaded after a mode switch.
  void ReleaseSurfaces();
  // Shows the game palette from now on (8-bit mode), if there is one.
  void ApplyPalette();
  // Converts the back buffer to the platform's 32-bit pixels and shows it.
  void Present();
  // The screen as last presented becomes the back buffer again.
  void CopyVisibleToBack();
  // ReleaseSurfaces and forget the palette.
  void Shutdown();

  // The palette every later 8-bit picture is drawn with; set once, by the
  // first 8-bit picture loaded.
  void SetPalette(const Palette& colours);
  bool HasPalette() const { return hasPalette_; }
  const Palette& GamePalette() const { return palette_; }
  // What Present shows indices as: the palette last applied, black before.
  const Palette& ShownPalette() const { return shown_; }

  Surface& DrawTarget() { return backBuffer_; }

  // Back to the empty state of program start (tests).
  void Reset();

  // Set by start-up before Init.
  int32_t width = kWidth;
  int32_t height = kHeight;
  int32_t bitsPerPixel = 24;  // 24 (true colour) or 8 (indexed)
  bool windowed = true;

  // Set by Init.
  PixelLayout pixelLayout = PixelLayout::BGRX32;

 private:
  Surface backBuffer_;
  Surface visible_;              // the back buffer as last presented
  std::vector<uint32_t> frame_;  // what the platform is handed
  Palette palette_{};
  Palette shown_{};
  bool hasPalette_ = false;
};

extern Display display;

// Whether the platform can show the game's pictures at all; start-up refuses
// to run otherwise.
bool ProbeDisplayDevice();
