// Cairo drawing of frames and map outlines for the contact sheets.
#include "tools/artgen/sprites/SheetCanvas.h"

#include <cstdint>

namespace artgen::sprites {
namespace {

// The ground point under an anchor pixel lies 1.5 px left of and 2 px above
// the pixel's centre (where the game's terrain tiles put it).
constexpr double kGroundDx = 0.5 - 1.5, kGroundDy = 0.5 - 2;

cairo_surface_t* ToSurface(const Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < image.width; ++x) {
      const Rgba& p = image.At(x, y);
      row[x] = p.a >= 128 ? (0xFF000000u | p.r << 16 | p.g << 8 | p.b) : 0;
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

void DrawFrame(cairo_t* cr, const Frame& frame, double ax, double ay) {
  cairo_surface_t* surface = ToSurface(frame.image);
  cairo_save(cr);
  cairo_translate(cr, ax + frame.offsetX, ay + frame.offsetY);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

void TileDiamond(cairo_t* cr, double ax, double ay) {
  const double cx = ax + kGroundDx, cy = ay + kGroundDy;
  cairo_move_to(cr, cx - 32, cy);
  cairo_line_to(cr, cx, cy - 16);
  cairo_line_to(cr, cx + 32, cy);
  cairo_line_to(cr, cx, cy + 16);
  cairo_close_path(cr);
}

void FootprintOutline(cairo_t* cr, double ax, double ay, int w, int h) {
  const double lx = ax + kGroundDx, ly = ay + kGroundDy;
  cairo_move_to(cr, lx, ly);
  cairo_line_to(cr, lx + 32 * w, ly + 16 * w);
  cairo_line_to(cr, lx + 32 * (w + h), ly + 16 * (w - h));
  cairo_line_to(cr, lx + 32 * h, ly - 16 * h);
  cairo_close_path(cr);
}

}  // namespace artgen::sprites
