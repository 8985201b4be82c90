#pragma once

// Bitmap files for the loader's tests: built field by field (so any header
// field can be made wrong), or written by ImageMagick from raw pixels.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/kit/TempFolder.h"

using Rgb = std::array<uint8_t, 3>;

struct TestBmp {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored from the top
  int bits = 24;       // 8 or 24
  // Top row first, no padding: blue, green, red per pixel or one index.
  std::vector<uint8_t> pixels;
  std::vector<Rgb> colours;  // the colour table (8-bit), red, green, blue
  uint32_t coloursUsed = 0;  // the header's field, written as given
};

// Header field offsets the tests damage.
namespace bmp {
constexpr size_t kPixelOffset = 10;
constexpr size_t kInfoSize = 14;
constexpr size_t kWidth = 18;
constexpr size_t kHeight = 22;
constexpr size_t kPlanes = 26;
constexpr size_t kBits = 28;
constexpr size_t kCompression = 30;
constexpr size_t kColoursUsed = 46;
}  // namespace bmp

inline void SetU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void SetU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline std::vector<uint8_t> MakeBmp(const TestBmp& spec) {
  const int32_t rows = spec.height < 0 ? -spec.height : spec.height;
  const size_t rowBytes = static_cast<size_t>(spec.width) * (spec.bits / 8);
  const size_t paddedRow = (rowBytes + 3) & ~size_t{3};
  const uint32_t pixelOffset = 54 + 4 * static_cast<uint32_t>(spec.colours.size());
  std::vector<uint8_t> b(pixelOffset + paddedRow * rows, 0);
  b[0] = 'B';
  b[1] = 'M';
  SetU32(b, 2, static_cast<uint32_t>(b.size()));
  SetU32(b, bmp::kPixelOffset, pixelOffset);
  SetU32(b, bmp::kInfoSize, 40);
  SetU32(b, bmp::kWidth, static_cast<uint32_t>(spec.width));
  SetU32(b, bmp::kHeight, static_cast<uint32_t>(spec.height));
  SetU16(b, bmp::kPlanes, 1);
  SetU16(b, bmp::kBits, static_cast<uint16_t>(spec.bits));
  SetU32(b, bmp::kColoursUsed, spec.coloursUsed);
  for (size_t i = 0; i < spec.colours.size(); ++i) {
    b[54 + 4 * i] = spec.colours[i][2];
    b[55 + 4 * i] = spec.colours[i][1];
    b[56 + 4 * i] = spec.colours[i][0];
  }
  for (int32_t y = 0; y < rows; ++y) {
    const int32_t fileRow = spec.height < 0 ? y : rows - 1 - y;
    std::copy_n(spec.pixels.begin() + y * rowBytes, rowBytes, b.begin() + pixelOffset + fileRow * paddedRow);
  }
  return b;
}

// A true-colour file: blue, green, red per pixel, top row first.
inline std::vector<uint8_t> Bmp24(int32_t width, int32_t height, std::vector<uint8_t> pixels) {
  TestBmp spec;
  spec.width = width;
  spec.height = height;
  spec.pixels = std::move(pixels);
  return MakeBmp(spec);
}

// An indexed file with its colour table and the header's colours-used field.
inline std::vector<uint8_t> Bmp8(int32_t width, int32_t height, std::vector<uint8_t> pixels, std::vector<Rgb> colours,
                                 uint32_t coloursUsed) {
  TestBmp spec;
  spec.width = width;
  spec.height = height;
  spec.bits = 8;
  spec.pixels = std::move(pixels);
  spec.colours = std::move(colours);
  spec.coloursUsed = coloursUsed;
  return MakeBmp(spec);
}

// ImageMagick's own bitmap of width x height pixels given as red, green,
// blue from the top row. The pixels reach it as an XPM picture whose colour
// list starts with black, so an indexed file gets black at index 0 as the
// game's pictures have it. format is its output coder ("BMP3" for the
// classic 40-byte header, "BMP" for its newer one); options go before the
// output ("-type TrueColor", "-type Palette -compress None").
inline std::vector<uint8_t> ImageMagickBmp(const TempFolder& folder, int width, int height,
                                           const std::vector<Rgb>& pixels, const std::string& options,
                                           const std::string& format) {
  std::vector<Rgb> colours{{0, 0, 0}};
  for (const Rgb& p : pixels) {
    if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
  }
  const auto code = [&colours](const Rgb& p) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
    const size_t i = static_cast<size_t>(std::find(colours.begin(), colours.end(), p) - colours.begin());
    return std::string{kDigits[i / 64], kDigits[i % 64]};
  };
  std::string xpm = "/* XPM */\nstatic char *picture[] = {\n\"" + std::to_string(width) + " " + std::to_string(height) +
                    " " + std::to_string(colours.size()) + " 2\",\n";
  for (const Rgb& c : colours) {
    char line[32];
    std::snprintf(line, sizeof line, "\"%s c #%02X%02X%02X\",\n", code(c).c_str(), c[0], c[1], c[2]);
    xpm += line;
  }
  for (int y = 0; y < height; ++y) {
    xpm += '"';
    for (int x = 0; x < width; ++x) xpm += code(pixels[static_cast<size_t>(y) * width + x]);
    xpm += y + 1 < height ? "\",\n" : "\"};\n";
  }
  folder.Write("in.xpm", xpm);
  const std::filesystem::path in = folder.Path() / "in.xpm";
  const std::filesystem::path out = folder.Path() / "out.bmp";
  const std::string command = "convert '" + in.string() + "' " + options + " " + format + ":'" + out.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  const std::string bytes = ReadWholeFile(out);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
