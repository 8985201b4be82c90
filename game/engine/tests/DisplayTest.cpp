/*
 * Checks the display against a headless backend that plays the desktop and keeps the last
 * presented frame. The desktop's depth and red mask select a pixel layout, pictures are loaded
 * into that layout, and presenting turns the back surface into plain colours the tests can read.
 * Indexed displays also need the palette applied before their colours show. The display is a
 * global object, so each test starts or resets it before use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "tests/kit/BmpBytes.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"

namespace {

// Frames are stored row by row as 0xRRGGBB whatever the desktop's layout, so one expected value
// serves all the layouts.
uint32_t FramePixel(const platform::HeadlessBackend& screen, int x, int y) {
  return screen.LastFrame()[static_cast<size_t>(y) * Display::kWidth + x];
}

TEST(Display, TakesThePixelLayoutFromTheDesktop) {
  const struct {
    int bits;
    uint32_t redMask;
    PixelLayout layout;
  } cases[] = {
      {24, 0xFF0000, PixelLayout::BGR24},  {24, 0x0000FF, PixelLayout::RGB24},  {32, 0xFF000000, PixelLayout::XBGR32},
      {32, 0xFF0000, PixelLayout::BGRX32}, {32, 0x00FF00, PixelLayout::XRGB32}, {32, 0x0000FF, PixelLayout::RGBX32},
  };
  for (const auto& c : cases) {
    // The layout names give the byte order in memory. A 32-bit red mask of 0xFF000000 puts red in
    // the highest byte, which is the last one in little-endian memory, hence XBGR32.
    StartDisplay(24, {c.bits, c.redMask});
    EXPECT_EQ(display.pixelLayout, c.layout) << c.bits << " bits, red " << std::hex << c.redMask;
    EXPECT_EQ(display.DrawTarget().Width(), 800);
    EXPECT_EQ(display.DrawTarget().Height(), 600);
  }
  // 8-bit pictures are kept as indices whatever the desktop holds.
  StartDisplay(8, {16, 0xF800});
  EXPECT_EQ(display.pixelLayout, PixelLayout::Indexed8);
}

TEST(Display, RefusesDesktopsItCannotDrawOn) {
  const struct {
    platform::DesktopFormat desktop;
    bool boxShown;
  } cases[] = {
      {{24, 0x00FF00}, false},                   // only a note for the developer
      {{32, 0x00F800}, false}, {{0, 0}, false},  // the format cannot be read
      {{16, 0xF800}, true},    {{8, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktop.bitsPerPixel);
    display.Reset();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    backend->SetDesktopFormat(c.desktop);
    // The backend must be in place before Init, which reads the desktop format from it.
    platform::InstallBackend(std::move(backend));
    ErrorCapture errors;
    EXPECT_FALSE(display.Init());
    // Asserted, because the checks below index the first report.
    ASSERT_EQ(errors.reports.size(), c.boxShown ? 1u : 0u);
    if (!c.boxShown) continue;
    EXPECT_EQ(errors.reports[0].caption, "DDERR_INVALIDPIXELFORMAT");
    // The text is compared byte for byte; \xE0 is the single-byte Latin-1 code of à, not UTF-8.
    EXPECT_EQ(errors.reports[0].text,
              "Per eseguire correttamente il gioco occorre\nsettare la modalit\xE0 Video a 24 o a 32 bit.");
  }
}

TEST(Display, ProbeAsksWhetherThereIsADesktop) {
  StartDisplay(24);
  EXPECT_TRUE(ProbeDisplayDevice());
  auto backend = std::make_unique<platform::HeadlessBackend>();
  // Swapped in after a successful start, so the probe has to ask the current backend and not rely
  // on what Init found.
  backend->SetDesktopFormat({0, 0});
  platform::InstallBackend(std::move(backend));
  EXPECT_FALSE(ProbeDisplayDevice());
}

// A picture of one pixel, red 0x11, green 0x22, blue 0x33, loaded under
// each true-colour layout: its bytes in memory, and what the screen shows.
TEST(Display, EveryTrueColourLayoutLoadsAndPresentsTheSameColour) {
  const struct {
    platform::DesktopFormat desktop;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {{24, 0xFF0000}, {0x33, 0x22, 0x11}},       {{32, 0xFF000000}, {0x00, 0x33, 0x22, 0x11}},
      {{32, 0xFF0000}, {0x33, 0x22, 0x11, 0x00}}, {{24, 0x0000FF}, {0x11, 0x22, 0x33}},
      {{32, 0x00FF00}, {0x00, 0x11, 0x22, 0x33}}, {{32, 0x0000FF}, {0x11, 0x22, 0x33, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.desktop.redMask));
    platform::HeadlessBackend& screen = StartDisplay(24, c.desktop);
    BMPSurf picture;
    // The file holds blue, green, red in each case; the loader reorders the bytes for the layout
    // and sets an unused byte to 0.
    ASSERT_TRUE(picture.LoadFromMemory(Bmp24(1, 1, {0x33, 0x22, 0x11}), "p.bmp"));
    const uint8_t* p = picture.Pixels().Pixel(0, 0);
    EXPECT_EQ(std::vector<uint8_t>(p, p + c.bytes.size()), c.bytes);

    BlitKeyed(display.DrawTarget(), 5, 7, picture, display.DrawTarget().Bounds());
    display.Present();
    ASSERT_EQ(screen.PresentCount(), 1);
    // Presenting undoes the reordering, so the same colour appears under each layout.
    EXPECT_EQ(FramePixel(screen, 5, 7), 0x112233u);
    EXPECT_EQ(FramePixel(screen, 6, 7), 0u);
  }
}

TEST(Display, IndexedFramesShowThePaletteOnceApplied) {
  platform::HeadlessBackend& screen = StartDisplay(8);
  BMPSurf picture;
  // Index 1 is (10, 20, 30), shown as 0x0A141E. Index 255 lies beyond the two-colour table and
  // shows the palette's fixed white.
  ASSERT_TRUE(picture.LoadFromMemory(Bmp8(2, 1, {1, 255}, {{0, 0, 0}, {10, 20, 30}}, 2), "p.bmp"));
  BlitKeyed(display.DrawTarget(), 0, 0, picture, display.DrawTarget().Bounds());

  display.Present();
  EXPECT_EQ(FramePixel(screen, 0, 0), 0u) << "indices shown before the palette was applied";
  display.ApplyPalette();
  display.Present();
  EXPECT_EQ(FramePixel(screen, 0, 0), 0x0A141Eu);
  EXPECT_EQ(FramePixel(screen, 1, 0), 0xFFFFFFu);

  // A switch between window and full screen keeps the pictures, so it keeps
  // their palette too.
  display.ReleaseSurfaces();
  display.windowed = false;
  ASSERT_TRUE(display.CreateSurfaces());
  // Writes index 1 to the new surface with no further ApplyPalette, so the right colour proves
  // that the palette survived the switch.
  display.DrawTarget().Fill({0, 0, 1, 1}, 1);
  display.Present();
  EXPECT_EQ(FramePixel(screen, 0, 0), 0x0A141Eu);

  // Unlike ReleaseSurfaces, a shutdown also forgets the palette, so the next indexed picture can
  // define a new one.
  display.Shutdown();
  EXPECT_FALSE(display.HasPalette());
}

TEST(Display, CopyVisibleToBackBringsBackThePresentedFrame) {
  StartDisplay(24);
  Surface& back = display.DrawTarget();
  back.Fill({10, 10, 20, 20}, 0x123456);
  display.Present();
  // Wipes the back surface, so the colour found afterwards can only come from the visible frame.
  back.Fill(back.Bounds(), 0);
  display.CopyVisibleToBack();
  EXPECT_EQ(back.ValueAt(15, 15), 0x123456u);
  // The rectangle's last two numbers are its right and bottom edges, so x = 25 lies outside the
  // filled area.
  EXPECT_EQ(back.ValueAt(25, 15), 0u);
}

}  // namespace
