#pragma once

// A Cairo drawing surface that turns into an Image: every 2D picture of the
// asset set is painted on one of these.

#include <cairo/cairo.h>

#include <initializer_list>
#include <string_view>

#include "tools/artgen/Image.h"

namespace artgen {

class Canvas {
 public:
  // A fully transparent surface of the given size.
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The picture with straight (not premultiplied) alpha.
  Image ToImage() const;
  // Paints image at (x, y), scaled by scale, without smoothing (contact sheets).
  void Blit(const Image& image, double x, double y, double scale = 1.0);

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Colours as 0..1 Cairo components from 8-bit values.
struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};
constexpr Colour Rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
// t = 0 gives a, t = 1 gives b.
Colour Mix(const Colour& a, const Colour& b, double t);
// Lighter (amount > 0) or darker (amount < 0) by mixing with white or black.
Colour Shade(const Colour& c, double amount);
// The grey of the same brightness, for disabled looks.
Colour Greyed(const Colour& c);
void SetColour(cairo_t* cr, const Colour& c);

// The one typeface of the 2D pictures (DejaVu Sans, which the project's
// dependencies install), with the same rendering options on every machine.
void SetFont(cairo_t* cr, double size, bool bold = true);
// Width of text in the current font.
double TextWidth(cairo_t* cr, std::string_view text);
// Draws UTF-8 text with its box centred on (cx, cy); a text wider than
// maxWidth is squeezed horizontally to fit.
void TextCentred(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth = 1e9);
// Left-aligned from x with the baseline at y, squeezed like TextCentred.
void TextAt(cairo_t* cr, std::string_view text, double x, double baseline, double maxWidth = 1e9);

// Paths: a rounded rectangle; a closed polygon through x0, y0, x1, y1, ...;
// an ellipse.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void PolygonPath(cairo_t* cr, std::initializer_list<double> xy);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path (kept) with a linear gradient from one colour at
// (x0, y0) to another at (x1, y1).
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Colour& from, const Colour& to);
// Fills the current path, then outlines it.
void FillOutlined(cairo_t* cr, const Colour& fill, const Colour& outline, double width);

}  // namespace artgen
