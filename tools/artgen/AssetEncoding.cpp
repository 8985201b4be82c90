/*
 * Lays out pictures, animation offsets and sounds as byte vectors, field by field through a
 * ByteWriter, without touching the disk. The two bitmap encoders share the headers and the row
 * padding and differ in what a pixel becomes: blue, green and red bytes, or one palette index.
 * Sizes go into the headers before the data is written, so the loops that follow must produce
 * exactly the number of bytes announced.
 */
#include "tools/artgen/AssetEncoding.h"

#include "tools/artgen/ByteWriter.h"

namespace artgen {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Rounds a row up to a multiple of four bytes: 5 pixels at 24 bits are 15 bytes, plus 3 is 18, and
// clearing the two low bits leaves 16.
uint32_t RowBytes(int width, int bitsPerPixel) { return (static_cast<uint32_t>(width) * bitsPerPixel / 8 + 3) & ~3u; }

// The two headers; paletteEntries colour-table entries follow them.
void WriteBmpHeaders(ByteWriter& out, const Image& image, int bitsPerPixel, uint32_t paletteEntries) {
  // A colour-table entry takes four bytes, so pixels start at 54 without a palette and at 54 + 4 *
  // 256 = 1078 with one.
  const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * paletteEntries;
  const uint32_t imageSize = RowBytes(image.width, bitsPerPixel) * static_cast<uint32_t>(image.height);
  out.Tag("BM");
  out.U32(pixelOffset + imageSize);
  out.U32(0);  // reserved
  out.U32(pixelOffset);
  out.U32(kInfoHeaderSize);
  out.I32(image.width);
  out.I32(image.height);  // positive: bottom-up rows
  out.U16(1);             // planes
  out.U16(static_cast<uint16_t>(bitsPerPixel));
  out.U32(0);  // no compression
  out.U32(imageSize);
  out.I32(2835);  // 72 dots per inch, in dots per metre
  out.I32(2835);
  out.U32(paletteEntries);  // colours used
  out.U32(0);               // all colours important
}

void PadRow(ByteWriter& out, uint32_t written, uint32_t rowBytes) {
  for (uint32_t i = written; i < rowBytes; ++i) out.U8(0);
}

}  // namespace

Rgba StoredColour(const Rgba& pixel) {
  // This test comes first, so a faint black pixel turns transparent and is not lifted. Alpha 127
  // is dropped and 128 kept. EncodeBmp24 writes no alpha, which leaves pure black as the only mark
  // of transparency.
  if (pixel.a < 128) return {0, 0, 0, 0};
  if (pixel.r == 0 && pixel.g == 0 && pixel.b == 0) return {1, 1, 1, 255};
  return {pixel.r, pixel.g, pixel.b, 255};
}

std::vector<uint8_t> EncodeBmp24(const Image& image) {
  ByteWriter out;
  WriteBmpHeaders(out, image, 24, 0);
  const uint32_t rowBytes = RowBytes(image.width, 24);
  // The last row goes first to match the positive height in the header; y must be signed, or the
  // loop would not end.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba c = StoredColour(image.At(x, y));
      out.U8(c.b);
      out.U8(c.g);
      out.U8(c.r);
    }
    PadRow(out, static_cast<uint32_t>(image.width) * 3, rowBytes);
  }
  return out.Take();
}

std::vector<uint8_t> EncodeBmp8(const Image& image, const Palette8& palette, bool dither) {
  ByteWriter out;
  WriteBmpHeaders(out, image, 8, 256);
  // The headers above announced 256 entries; any other number here would shift the pixels away
  // from the stored offset.
  for (const PaletteEntry& entry : palette.Colours()) {
    out.U8(entry.b);
    out.U8(entry.g);
    out.U8(entry.r);
    out.U8(0);
  }
  const std::vector<uint8_t> indices = palette.Map(image, dither);
  const uint32_t rowBytes = RowBytes(image.width, 8);
  for (int y = image.height - 1; y >= 0; --y) {
    // The indices lie top row first, so walking y downwards turns them over. The cast makes the
    // product a size_t before it can overflow an int.
    for (int x = 0; x < image.width; ++x) out.U8(indices[static_cast<size_t>(y) * image.width + x]);
    PadRow(out, static_cast<uint32_t>(image.width), rowBytes);
  }
  return out.Take();
}

// Tag and count take 8 bytes, a frame 16 and the trailer 25, so 3 frames give 81 bytes. Without
// frames the count is 0 and the trailer follows at once.
std::vector<uint8_t> EncodeOffsets(const AnimationSpec& animation) {
  ByteWriter out;
  out.Tag("OFSA");
  out.I32(static_cast<int32_t>(animation.frames.size()));
  for (const Frame& frame : animation.frames) {
    out.I32(frame.offsetX);
    out.I32(frame.offsetY);
    out.I32(frame.image.width);
    out.I32(frame.image.height);
  }
  out.I32(animation.cycleTenths);
  out.U8(animation.pingPong ? 1 : 0);
  out.I32(animation.loopBackFrame);
  out.I32(0);  // x adjustment: the offsets above are final
  out.I32(0);  // y adjustment
  out.I32(animation.footprintHeight);
  out.I32(animation.footprintWidth);
  return out.Take();
}

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  constexpr uint32_t kFormatSize = 16;
  const uint32_t dataSize = static_cast<uint32_t>(sound.samples.size() * 2);
  ByteWriter out;
  out.Tag("RIFF");
  // Counts what follows this field: the "WAVE" tag and both chunks with their 8-byte headers. 100
  // samples make 200 data bytes, 236 here and a file of 244.
  out.U32(4 + (8 + kFormatSize) + (8 + dataSize));
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(kFormatSize);
  out.U16(1);  // PCM
  out.U16(1);  // mono
  out.U32(static_cast<uint32_t>(sound.sampleRate));
  out.U32(static_cast<uint32_t>(sound.sampleRate) * 2);  // bytes per second
  out.U16(2);                                            // block alignment
  out.U16(16);                                           // bits per sample
  out.Tag("data");
  out.U32(dataSize);
  for (int16_t sample : sound.samples) out.I16(sample);
  return out.Take();  // 16-bit samples keep the data chunk even: no pad byte
}

}  // namespace artgen
