#pragma once

// Reading and writing PNG pictures for the tests that compare a rendered
// screen with a stored one (cairo underneath, kept out of the tests' own
// include folders).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct PngPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

// The picture, or nothing when the file is missing or no PNG.
std::optional<PngPicture> ReadPng(const std::filesystem::path& file);

// A compressed PNG; false when it could not be written.
bool WritePng(const std::filesystem::path& file, const PngPicture& picture);
