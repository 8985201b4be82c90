#pragma once

// The file formats the game reads, written field by field: Windows bitmaps
// (24-bit or 8-bit with the shared palette), animation offsets files and
// 16-bit PCM WAV sounds.

#include <cstdint>
#include <vector>

#include "tools/artgen/AssetSink.h"
#include "tools/artgen/Palette8.h"

namespace artgen {

// The colour a pixel is stored with: pixels with alpha below 128 become the
// transparent black; opaque black is lifted to (1, 1, 1) so that it shows.
Rgba StoredColour(const Rgba& pixel);

// Bottom-up 24-bit bitmap with the 40-byte header, rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp24(const Image& image);
// Bottom-up 8-bit bitmap with all 256 entries of the palette at byte 54.
std::vector<uint8_t> EncodeBmp8(const Image& image, const Palette8& palette, bool dither);

// Size of the trailer that follows the frame records of an offsets file.
constexpr size_t kOffsetsTrailerSize = 25;
// "OFSA", the frame count, per frame its x and y offsets followed by its
// width and height (two fields the game keeps but does not use), then the
// trailer: cycle duration, ping-pong flag, loop-back frame, x and y
// adjustment (always 0 here), footprint height and footprint width.
std::vector<uint8_t> EncodeOffsets(const AnimationSpec& animation);

// RIFF WAVE: a 16-byte PCM "fmt " chunk (mono, 16 bits) and the "data" chunk.
std::vector<uint8_t> EncodeWav(const Sound& sound);

}  // namespace artgen
