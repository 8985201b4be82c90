// Feeds arbitrary bytes to the bitmap loader, as a damaged or hostile picture
// would arrive, and draws whatever it accepts. The first byte picks the
// display's pixel layout, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/ShowError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SetErrorSink([](const ErrorReport&) {});
  display.Reset();
  display.pixelLayout = static_cast<PixelLayout>(data[0] % 7);
  display.bitsPerPixel = display.pixelLayout == PixelLayout::Indexed8 ? 8 : 24;

  BMPSurf picture;
  if (!picture.LoadFromMemory(std::span<const uint8_t>(data + 1, size - 1), "fuzz.bmp")) return 0;
  if (picture.Mask().size() != static_cast<size_t>(picture.Width()) * picture.Height()) __builtin_trap();
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (const BMPSurf::Run& run : picture.RunsOfRow(y)) {
      if (run.start < 0 || run.length < 1 || run.start + run.length > picture.Width()) __builtin_trap();
    }
  }

  Surface target;
  target.Create(40, 30, display.pixelLayout);
  const Rect clip{3, 2, 37, 28};
  BlitKeyed(target, -picture.Width() / 2, 5, picture, clip);
  BlitKeyed(target, 20, -picture.Height() / 2, picture, clip);
  BlitStretchedKeyed(target, Rect{-5, 4, 30, 25}, picture, picture.Pixels().Bounds());
  return 0;
}
