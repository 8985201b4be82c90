/*
 * Paints the wood, parchment, grooves, signboards and lettering of the screens. The two textures
 * are computed pixel by pixel in an Image and then blitted, while rims, seams, nails and letters
 * are Cairo paths drawn on top. ParchmentBoard finishes with Groove, and Signboard starts from
 * WoodFill. The noise comes from the caller's Rng, one draw per texture pixel, so the size of a
 * panel decides how many numbers it uses.
 */
#include "tools/artgen/Panels.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void WoodFill(Canvas& canvas, int x, int y, int w, int h, const Colour& base, Rng& rng) {
  Image wood(w, h);
  // Grain: each row follows a slowly wandering stripe pattern, with knots of
  // darker rings here and there.
  const double phase = rng.Range(0, 10);
  for (int row = 0; row < h; ++row) {
    const double rowShade = 0.06 * std::sin((row + phase) * 0.9) + 0.04 * std::sin((row + phase) * 0.23);
    for (int col = 0; col < w; ++col) {
      // The wave takes about 126 pixels to repeat along a row but only about 9 down a column, so
      // the grain runs horizontally.
      const double grain = 0.05 * std::sin(col * 0.05 + row * 0.7 + phase) + rng.Range(-0.025, 0.025);
      const Colour c = Shade(base, std::clamp(rowShade + grain, -0.4, 0.4));
      // Colour channels run from 0 to 1 here and are scaled to bytes, dropping the fraction.
      wood.At(col, row) = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                           static_cast<uint8_t>(c.b * 255), 255};
    }
  }
  canvas.Blit(wood, x, y);
}

void ParchmentBoard(Canvas& canvas, int x, int y, int w, int h, Rng& rng) {
  Image paper(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Noise and wave add at most 0.02 each around -0.035, so the shade stays between -0.075 and
      // 0.005 and the paper remains light.
      const Colour c = Shade(kParchment, -0.035 + rng.Range(-0.02, 0.02) + 0.02 * std::sin(col * 0.11 + row * 0.07));
      paper.At(col, row) = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                            static_cast<uint8_t>(c.b * 255), 255};
    }
  canvas.Blit(paper, x, y);
  Groove(canvas.Cr(), x, y, w, h);
}

void Groove(cairo_t* cr, double x, double y, double w, double h) {
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, kInkBrown);
  // The half-pixel offsets put the one-pixel line in the middle of a pixel row, where it stays
  // sharp instead of smearing over two.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  // Light falls from the upper left: the sunken rim is dark above and left.
  SetColour(cr, Rgb(0, 0, 0, 0.22));
  cairo_move_to(cr, x + 1.5, y + h - 1.5);
  cairo_line_to(cr, x + 1.5, y + 1.5);
  cairo_line_to(cr, x + w - 1.5, y + 1.5);
  cairo_stroke(cr);
  SetColour(cr, Rgb(255, 250, 230, 0.35));
  // This light edge lies one pixel outside the rectangle, to the right and below, so anything
  // painted there later covers it.
  cairo_move_to(cr, x + w + 0.5, y);
  cairo_line_to(cr, x + w + 0.5, y + h + 0.5);
  cairo_line_to(cr, x, y + h + 0.5);
  cairo_stroke(cr);
}

}  // namespace artgen

namespace artgen {

void Signboard(Canvas& canvas, int x, int y, int w, int h, Rng& rng) {
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
  // The clip holds the wood and the seams inside the rounded corners. The path is kept only to be
  // dropped explicitly on the next line.
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  WoodFill(canvas, x, y, w, h, Rgb(160, 108, 60), rng);
  // Planks: a dark seam every 22 pixels or so.
  SetColour(cr, Rgb(70, 44, 22, 0.6));
  cairo_set_line_width(cr, 1.0);
  // A board 66 pixels high gets three planks, with seams at y + 22.5 and y + 44.5. Below 44 pixels
  // there is one plank and no seam.
  const int planks = std::max(1, h / 22);
  for (int i = 1; i < planks; ++i) {
    const double sy = y + std::round(h * i / static_cast<double>(planks)) + 0.5;
    cairo_move_to(cr, x, sy);
    cairo_line_to(cr, x + w, sy);
  }
  cairo_stroke(cr);
  // Lifts the clip before the rims and nails are drawn.
  cairo_restore(cr);
  RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, 6);
  SetColour(cr, kInkBrown);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 4);
  SetColour(cr, Rgb(220, 170, 110, 0.5));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // A nail near each corner, with a small highlight shifted to the upper left, where the light
  // comes from.
  for (double nx : {x + 9.0, x + w - 9.0})
    for (double ny : {y + 9.0, y + h - 9.0}) {
      SetColour(cr, Rgb(90, 84, 78));
      cairo_arc(cr, nx, ny, 2.4, 0, 2 * M_PI);
      cairo_fill(cr);
      SetColour(cr, Rgb(200, 196, 190));
      cairo_arc(cr, nx - 0.7, ny - 0.7, 0.9, 0, 2 * M_PI);
      cairo_fill(cr);
    }
}

void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, const Colour& fill, double maxWidth) {
  SetFont(cr, size);
  const double width = TextWidth(cr, text);
  // Text that is too wide is narrowed but keeps its height: 200 wide with a limit of 150 gives
  // 0.75, and x moves to cx - 75.
  const double squeeze = width > maxWidth ? maxWidth / width : 1.0;
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  const double x = cx - width * squeeze / 2, baseline = cy + (font.ascent - font.descent) / 2;
  // Shadow, outline and fill, in this order. Filling and stroking clear the path, so each pass
  // lays the letters out again.
  for (int pass = 0; pass < 3; ++pass) {
    cairo_save(cr);
    const double shift = pass == 0 ? size * 0.06 : 0;
    cairo_translate(cr, x + shift, baseline + shift);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text);
    // The path survives the restore but the squeeze does not, so the outline is stroked with an
    // even width on narrowed letters too.
    cairo_restore(cr);
    if (pass == 0) {
      SetColour(cr, Rgb(0, 0, 0, 0.35));
      cairo_fill(cr);
    } else if (pass == 1) {
      SetColour(cr, kInkBrown);
      cairo_set_line_width(cr, std::max(2.0, size * 0.12));
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else {
      SetColour(cr, fill);
      cairo_fill(cr);
    }
  }
}

}  // namespace artgen
