/*
 * Paints on a Cairo ARGB32 surface and converts between its premultiplied pixels and the
 * straight-alpha Image: ToImage reads the surface out, Blit brings an Image in. The free functions
 * work on a bare cairo_t. The path builders add to its current path, which FillLinear or
 * FillOutlined then paints. Text is measured and drawn with the font the context holds, so call
 * SetFont first.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace artgen {

// Members initialise in declaration order, so surface_ must stay declared before cr_, which is
// created from it.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Canvas::ToImage() const {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(surface_);
  Image image(width_, height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by Cairo's stride, which may be larger than 4 * width_.
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width_; ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + 4 * x, 4);  // native-endian 0xAARRGGBB, premultiplied
      const uint32_t a = argb >> 24;
      Rgba& p = image.At(x, y);
      // A fully transparent pixel has no colour to recover, and the division below would be by
      // zero.
      if (a == 0) {
        p = {};
        continue;
      }
      // Undoes the premultiplication, rounding to nearest: 64 at alpha 128 gives (16320 + 64) /
      // 128 = 128. The cap keeps the result within a byte.
      auto straight = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      p = {straight((argb >> 16) & 0xFF), straight((argb >> 8) & 0xFF), straight(argb & 0xFF), static_cast<uint8_t>(a)};
    }
  }
  return image;
}

void Canvas::Blit(const Image& image, double x, double y, double scale) {
  if (image.width <= 0 || image.height <= 0) return;
  cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      const Rgba& p = image.At(col, row);
      // The inverse of the step in ToImage: 128 at alpha 128 is stored as (16384 + 127) / 255 =
      // 64.
      auto pre = [&p](uint8_t c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
      const uint32_t argb = (static_cast<uint32_t>(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
      std::memcpy(data + static_cast<size_t>(row) * stride + 4 * col, &argb, 4);
    }
  }
  // Cairo has to be told that the pixels were written behind its back before it uses them as a
  // source.
  cairo_surface_mark_dirty(source);
  cairo_save(cr_);
  // Translating before scaling keeps x and y in the caller's units, unaffected by scale.
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, scale, scale);
  cairo_set_source_surface(cr_, source, 0, 0);
  // The filter belongs to the source pattern, so it can only be set after the source surface.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(source);
}

// t is not clamped, and alpha is blended along with the colour.
Colour Mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Shade(const Colour& c, double amount) {
  // The target takes the alpha of c, so only the colour moves: -0.25 keeps three quarters of each
  // component.
  const Colour target = amount >= 0 ? Colour{1, 1, 1, c.a} : Colour{0, 0, 0, c.a};
  return Mix(c, target, std::fabs(amount));
}

Colour Greyed(const Colour& c) {
  const double luma = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  // Pulled toward a middle grey as well, so greyed pictures read as inactive.
  const double grey = 0.55 + (luma - 0.55) * 0.55;
  // Black ends at 0.2475 and white at 0.7975, which narrows the contrast; alpha is unchanged.
  return {grey, grey, grey, c.a};
}

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void SetFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  // Fixed options instead of the desktop's: the same bytes on every machine.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // Without metric hinting, advances are not rounded to whole pixels.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, std::string_view text) {
  // Cairo needs a terminated string, which a string_view does not promise.
  const std::string s(text);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, s.c_str(), &extents);
  // The advance, not the inked width, so leading and trailing spaces count.
  return extents.x_advance;
}

namespace {

// Moves the origin to the start of the text before scaling, so the squeeze leaves x and the
// baseline where they are.
void ShowSqueezed(cairo_t* cr, const std::string& s, double x, double baseline, double squeeze) {
  cairo_save(cr);
  cairo_translate(cr, x, baseline);
  cairo_scale(cr, squeeze, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

}  // namespace

void TextCentred(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth) {
  const std::string s(text);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double width = TextWidth(cr, s);
  const double squeeze = width > maxWidth ? maxWidth / width : 1.0;
  // Uses the font's metrics, not the text's, so labels with and without descenders share a
  // baseline. With ascent 18 and descent 4 it lies at cy + 7, and the box spans cy - 11 to cy +
  // 11.
  const double baseline = cy + (font.ascent - font.descent) / 2;
  ShowSqueezed(cr, s, cx - width * squeeze / 2, baseline, squeeze);
}

void TextAt(cairo_t* cr, std::string_view text, double x, double baseline, double maxWidth) {
  const std::string s(text);
  const double width = TextWidth(cr, s);
  ShowSqueezed(cr, s, x, baseline, width > maxWidth ? maxWidth / width : 1.0);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A radius beyond half the shorter side would make the corner arcs overlap.
  const double r = std::min({radius, w / 2, h / 2});
  // Prevents a stray line from an earlier current point to the first arc, which starts at the top
  // right; cairo_arc adds the straight edges itself.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Needs at least one x, y pair; an unpaired last value is ignored.
void PolygonPath(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// Points are transformed as they are added, so restoring before any stroke keeps the outline
// evenly thick. Neither radius may be zero, because Cairo rejects such a scale.
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& from, const Colour& to) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, from.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, to.a);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the gradient, which stays its source after this.
  cairo_pattern_destroy(gradient);
}

// The stroke is centred on the path, so half of width lies outside the shape, and it clears the
// path.
void FillOutlined(cairo_t* cr, const Colour& fill, const Colour& outline, double width) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace artgen
