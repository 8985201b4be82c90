/*
 * Moves pictures between PNG files and the plain pixel list of PngPicture, with a cairo image
 * surface in between. Both directions copy row by row, because cairo's rows lie stride bytes apart
 * while the list has no gaps.
 */
#include "tests/kit/PngPicture.h"

#include <cairo.h>

#include <cstring>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

}  // namespace

std::optional<PngPicture> ReadPng(const std::filesystem::path& file) {
  const SurfacePtr surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
  // cairo hands back an error surface rather than null when loading fails, so the status tells.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  PngPicture picture;
  picture.width = cairo_image_surface_get_width(surface.get());
  picture.height = cairo_image_surface_get_height(surface.get());
  picture.pixels.resize(size_t(picture.width) * picture.height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + 4 * x, sizeof pixel);
      // Drops the top byte, alpha or unused in cairo's 32-bit pixels: 0xFF102030 becomes 0x102030.
      picture.pixels[size_t(y) * picture.width + x] = pixel & 0xffffff;
    }
  }
  return picture;
}

bool WritePng(const std::filesystem::path& file, const PngPicture& picture) {
  const SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height),
                           &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  // cairo wants a flush before its pixels are touched directly, and mark_dirty afterwards so that
  // it notices the change.
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int32_t y = 0; y < picture.height; ++y)
    std::memcpy(data + y * stride, &picture.pixels[size_t(y) * picture.width], 4 * size_t(picture.width));
  cairo_surface_mark_dirty(surface.get());
  return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}
