#pragma once

// Saving a presented frame (32-bit pixels: blue, green, red, unused in
// memory) as a picture file: a 24-bit Windows bitmap or a PNG.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct FrameImage {
  int32_t width = 0;
  int32_t height = 0;
  const uint32_t* pixels = nullptr;  // width x height, top row first
};

// A bottom-up bitmap with the 40-byte header, rows padded to 4 bytes.
std::vector<uint8_t> EncodeBmp(const FrameImage& image);

// An 8-bit RGB PNG; the image data is stored in uncompressed deflate blocks.
std::vector<uint8_t> EncodePng(const FrameImage& image);

// Writes the image in the format the file's extension names (".bmp" or
// ".png", any case). False, with the reason in error, for another extension
// or a failed write; a partly written file is removed.
bool WriteImageFile(const std::filesystem::path& file, const FrameImage& image, std::string& error);
