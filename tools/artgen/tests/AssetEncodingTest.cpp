// The writer's files read back by the game's own loaders: bitmaps through
// BMPSurf on a display of the matching depth, offsets files through
// ParseOffsets, sounds through ParseWav.
#include <gtest/gtest.h>

#include "game/engine/BMPSurf.h"
#include "game/engine/OffsetsFile.h"
#include "game/engine/WavFile.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tools/artgen/AssetEncoding.h"

namespace artgen {
namespace {

// 3 x 2 (rows need padding at both depths): transparent, drawn black,
// half-transparent red, and three opaque colours.
Image Sample() {
  Image image(3, 2);
  image.At(0, 0) = {200, 10, 10, 0};
  image.At(1, 0) = {0, 0, 0, 255};
  // Alpha 127 here and 128 in the next row lie on either side of the opacity limit, so a limit
  // shifted by one fails a test.
  image.At(2, 0) = {250, 20, 20, 127};
  image.At(0, 1) = {10, 200, 30, 255};
  image.At(1, 1) = {30, 60, 240, 128};
  image.At(2, 1) = {250, 250, 250, 255};
  return image;
}

struct Rgb8 {
  uint8_t r, g, b;
  bool operator==(const Rgb8&) const = default;
};

Rgb8 ColourAt(const BMPSurf& picture, int x, int y) {
  const uint8_t* p = picture.Pixels().Pixel(x, y);
  // An indexed pixel has a colour only through the display's current palette, so the display must
  // be started and the picture loaded before this is called. True-colour pixels are stored blue
  // first, hence the reversed order below.
  if (picture.Pixels().Layout() == PixelLayout::Indexed8) {
    const PaletteColour c = display.GamePalette()[p[0]];
    return {c.red, c.green, c.blue};
  }
  return {p[2], p[1], p[0]};
}

TEST(AssetEncoding, TrueColourBitmapKeysTransparencyAndKeepsDrawnBlackVisible) {
  StartDisplay(24);
  ErrorCapture errors;
  const std::vector<uint8_t> file = EncodeBmp24(Sample());
  // The 54 bytes are the 14-byte file header and the 40-byte info header of a BMP.
  EXPECT_EQ(file.size(), 54u + 2 * 12) << "two rows of 9 bytes padded to 12";
  BMPSurf picture;
  ASSERT_TRUE(picture.LoadFromMemory(file, "sample.bmp"));
  EXPECT_TRUE(errors.reports.empty());
  ASSERT_EQ(picture.Width(), 3);
  ASSERT_EQ(picture.Height(), 2);
  EXPECT_FALSE(picture.IsOpaqueAt(0, 0)) << "alpha 0 is the colour key";
  EXPECT_FALSE(picture.IsOpaqueAt(2, 0)) << "alpha 127 is the colour key";
  EXPECT_TRUE(picture.IsOpaqueAt(1, 0)) << "drawn black must stay visible";
  // The sample's opaque (0, 0, 0) comes back as (1, 1, 1): the encoder moves drawn black one step
  // away from pure black to keep it apart from the colour key.
  EXPECT_EQ(ColourAt(picture, 1, 0), (Rgb8{1, 1, 1}));
  EXPECT_EQ(ColourAt(picture, 0, 1), (Rgb8{10, 200, 30})) << "rows stored bottom-up";
  EXPECT_EQ(ColourAt(picture, 1, 1), (Rgb8{30, 60, 240})) << "alpha 128 is opaque";
}

TEST(AssetEncoding, EightBitBitmapCarriesTheSharedPaletteAndNeverIndexZeroForOpaquePixels) {
  ColourHistogram histogram;
  // The palette is cut from the same image that is encoded below, so the opaque colours checked at
  // the end can be expected in it.
  histogram.Add(Sample());
  const Palette8 palette = Palette8::FromHistogram(histogram);
  StartDisplay(8);
  ErrorCapture errors;
  const std::vector<uint8_t> file = EncodeBmp8(Sample(), palette, false);
  // The palette takes 256 entries of 4 bytes, and each row of 3 index bytes is padded to 4.
  EXPECT_EQ(file.size(), 54u + 1024 + 2 * 4);
  BMPSurf picture;
  ASSERT_TRUE(picture.LoadFromMemory(file, "sample.bmp"));
  EXPECT_TRUE(errors.reports.empty());
  ASSERT_TRUE(display.HasPalette());
  // The first and last entries are left out, so this test does not settle what the display holds
  // at 0 and 255.
  for (int i = 1; i < 255; ++i) {
    const PaletteEntry& ours = palette.Colours()[i];
    const PaletteColour shown = display.GamePalette()[i];
    EXPECT_EQ((Rgb8{shown.red, shown.green, shown.blue}), (Rgb8{ours.r, ours.g, ours.b})) << "entry " << i;
  }
  EXPECT_FALSE(picture.IsOpaqueAt(0, 0));
  EXPECT_FALSE(picture.IsOpaqueAt(2, 0));
  EXPECT_TRUE(picture.IsOpaqueAt(1, 0)) << "drawn black maps to a non-zero index";
  // Colours of the picture are in its palette, to the 5 bits a channel the
  // palette is cut at.
  const Image sample = Sample();
  // Five bits a channel give steps of 8: 250 falls in step 31, which starts at 248. Cutting off
  // the low bits loses at most 7, within the tolerance of 8. Drawn black is not among these
  // pixels.
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {2, 1}}) {
    const Rgb8 shown = ColourAt(picture, x, y);
    const Rgba& asked = sample.At(x, y);
    EXPECT_NEAR(shown.r, asked.r, 8) << x << ", " << y;
    EXPECT_NEAR(shown.g, asked.g, 8) << x << ", " << y;
    EXPECT_NEAR(shown.b, asked.b, 8) << x << ", " << y;
  }
}

TEST(AssetEncoding, OffsetsFileHoldsFramesAndTheFullTrailer) {
  // The values after the empty frame list are duration, ping-pong, loop-back frame, footprint
  // width and height. Width 2 and height 3 differ so that a swap in the trailer shows up.
  AnimationSpec animation{"Edifici\\Silos\\Finito", "Silos_", {}, 25, true, 1, 2, 3};
  // Negative offsets check that the sign survives the round trip, and the two image sizes differ
  // so that mixed-up frames are noticed.
  animation.frames.push_back({Image(4, 5), -2, -5});
  animation.frames.push_back({Image(6, 7), 3, -9});
  const std::vector<uint8_t> bytes = EncodeOffsets(animation);
  // A header of 8 bytes and 16 for each frame come before the trailer, so two frames put its start
  // at byte 40.
  ASSERT_EQ(bytes.size(), 8 + 16 * 2 + kOffsetsTrailerSize) << "the trailer is whole, not cut short";
  OffsetsFile file;
  ASSERT_EQ(ParseOffsets(bytes, file), OffsetsStatus::Ok);
  EXPECT_EQ(file.frameCount, 2);
  EXPECT_EQ(file.frames[0].x, -2);
  EXPECT_EQ(file.frames[0].y, -5);
  EXPECT_EQ(file.frames[1].x, 3);
  EXPECT_EQ(file.frames[1].y, -9);
  EXPECT_EQ(file.frames[1].extra[0], 6) << "the spare fields carry the frame's size";
  EXPECT_EQ(file.frames[1].extra[1], 7);
  EXPECT_EQ(file.duration, 25);
  EXPECT_EQ(file.pingPong, 1);
  EXPECT_EQ(file.loopBackFrame, 1);
  EXPECT_EQ(file.adjustX, 0);
  EXPECT_EQ(file.adjustY, 0);
  EXPECT_EQ(file.footprintWidth, 2) << "width and height sit in the trailer's own order";
  EXPECT_EQ(file.footprintHeight, 3);
}

TEST(AssetEncoding, WavIsMonoSixteenBitPcmThatTheGameParses) {
  // The list holds silence, both signs and values at the ends of the range, where a wrong scale or
  // byte order would show.
  Sound sound{11025, {0, 1000, -1000, 32767, -32767}};
  const std::vector<uint8_t> bytes = EncodeWav(sound);
  WavChunks chunks;
  ASSERT_TRUE(ParseWav(bytes.data(), bytes.size(), chunks));
  // Five samples of two bytes each.
  ASSERT_EQ(chunks.dataSize, 10u);
  const platform::PcmFormat format = ReadWavFormat(chunks.format, chunks.formatSize);
  EXPECT_EQ(format.channels, 1);
  EXPECT_EQ(format.bitsPerSample, 16);
  EXPECT_EQ(format.sampleRate, 11025u);
  // Sample 3 starts at byte 3 * 2 = 6, and 32767 is 0x7FFF, so the low byte FF comes first.
  EXPECT_EQ(chunks.samples[6], 0xFF);  // 32767, little-endian
  EXPECT_EQ(chunks.samples[7], 0x7F);
  // The 44 bytes are the 12-byte RIFF header, a 24-byte format chunk and the 8-byte data header,
  // which leaves no room for further chunks.
  EXPECT_EQ(bytes.size(), 44u + 10);
}

}  // namespace
}  // namespace artgen
