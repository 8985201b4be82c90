/*
 * Draws one button picture for a design and a state with cairo. PaintButton makes the canvas,
 * looks up the state's colours, bevel and shift, and passes them to the painter for the design's
 * shape. Painters work from back to front, because later strokes cover earlier ones: the face
 * first, then pictogram, field or label. Most of the state's effect travels in StateLook; list
 * rows and slots also get the state itself to choose colours or line widths.
 */
#include "tools/artgen/ButtonPainter.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace {

// LookOf fills this by position, so a new member in the middle means changing all four of its
// brace lists.
struct StateLook {
  Colour faceTop, faceBottom, rim, text;
  double bevel;  // > 0 raised (light upper left), < 0 pushed in
  int shift;     // content moves down and right when pushed in
  bool greyed;
};

StateLook LookOf(ButtonState state) {
  switch (state) {
    case ButtonState::kDisabled:
      return {Rgb(200, 196, 188), Rgb(176, 172, 164), Rgb(128, 124, 118), Rgb(118, 114, 108), 0.5, 0, true};
    case ButtonState::kSelected:
      return {Rgb(255, 248, 200), Rgb(252, 220, 120), Rgb(206, 118, 20), Rgb(96, 44, 0), 1.0, 0, false};
    case ButtonState::kPressed:
      // This gradient runs from dark to light, the reverse of the other three, which with the
      // negative bevel and the shift makes the button look sunken.
      return {Rgb(188, 156, 106), Rgb(212, 184, 134), Rgb(96, 58, 26), Rgb(40, 22, 8), -1.0, 1, false};
    default: return {Rgb(246, 234, 200), Rgb(224, 200, 152), Rgb(112, 72, 36), Rgb(62, 36, 16), 1.0, 0, false};
  }
}

// Both callers stroke the rim right afterwards without drawing the path again, so they rely on the
// path outlasting this fill.
void FaceGradient(cairo_t* cr, const StateLook& look, double height) {
  FillLinear(cr, 0, 0, 0, height, look.faceTop, look.faceBottom);
}

// The face, rim and bevel inside the path outline(); radius of the corners.
void Face(cairo_t* cr, int w, int h, double radius, const StateLook& look, bool tab) {
  auto outline = [&](double inset) {
    if (tab) {
      // hh loses the inset once, not twice, so a tab's sides run down to the picture's bottom
      // edge: y + hh = h. Only its top corners are rounded.
      const double r = radius, x = inset, y = inset, ww = w - 2 * inset, hh = h - inset;
      cairo_new_sub_path(cr);
      cairo_move_to(cr, x, y + hh);
      // With y pointing down, cairo's angles grow clockwise: PI to 3 PI / 2 is the upper left
      // corner. The next arc is joined to it by a straight line.
      cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
      cairo_arc(cr, x + ww - r, y + r, r, -M_PI / 2, 0);
      cairo_line_to(cr, x + ww, y + hh);
      cairo_close_path(cr);
    } else {
      RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
    }
  };
  // Half a pixel in, the one-pixel rim covers whole pixels; at 0 half of it would fall outside the
  // picture.
  outline(0.5);
  FaceGradient(cr, look, h);
  SetColour(cr, look.rim);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // Bevel: a light edge toward the light (upper left) when raised, a dark
  // one when pushed in, and the opposite on the lower right.
  const Colour light = Rgb(255, 255, 250, 0.75), dark = Rgb(60, 36, 16, 0.45);
  // Only the sign of bevel counts here: 0.5 and 1.0 give the same edge.
  const Colour upper = look.bevel > 0 ? light : dark, lower = look.bevel > 0 ? dark : light;
  cairo_set_line_width(cr, 1.0);
  SetColour(cr, upper);
  // Runs one pixel inside the rim and crosses the corner on a slant: radius 8 goes from (1.5, 5.5)
  // to (5.5, 1.5).
  cairo_move_to(cr, 1.5, h - radius - 1);
  cairo_line_to(cr, 1.5, 1.5 + radius / 2);
  cairo_line_to(cr, 1.5 + radius / 2, 1.5);
  cairo_line_to(cr, w - radius - 1, 1.5);
  cairo_stroke(cr);
  if (!tab) {
    SetColour(cr, lower);
    cairo_move_to(cr, w - 1.5, 1.5 + radius);
    cairo_line_to(cr, w - 1.5, h - 1.5 - radius / 2);
    cairo_line_to(cr, w - 1.5 - radius / 2, h - 1.5);
    cairo_line_to(cr, 1.5 + radius, h - 1.5);
    cairo_stroke(cr);
  }
}

void Picto(Canvas& canvas, const Pictogram& pictogram, double x, double y, int size, const StateLook& look) {
  // Painters pass sizes such as height - 14 unchecked; this test also stops zero and negative
  // ones.
  if (pictogram.main == Glyph::kNone || size < 4) return;
  canvas.Blit(RenderPictogram(pictogram, size, look.greyed), std::round(x), std::round(y));
}

void LabelText(cairo_t* cr, const char* label, double cx, double cy, double maxWidth, double size, const Colour& c) {
  // PaintPlank passes its label on untested and relies on this for designs without text.
  if (!label || !*label) return;
  SetColour(cr, c);
  SetFont(cr, size);
  TextCentred(cr, label, cx, cy, maxWidth);
}

void PaintWindowButton(Canvas& canvas, const ButtonDesign& d, const StateLook& look) {
  cairo_t* cr = canvas.Cr();
  cairo_rectangle(cr, 0.5, 0.5, d.width - 1, d.height - 1);
  FaceGradient(cr, look, d.height);
  SetColour(cr, look.rim);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The pictogram is a square fitted to the shorter side and centred across the width: 20 by 16
  // gives size 14 at x = 3.
  const int size = std::min(d.width, d.height) - 2;
  Picto(canvas, d.pictogram, 1 + look.shift + (d.width - 2 - size) / 2.0, 1 + look.shift, size, look);
}

void PaintListRow(Canvas& canvas, const ButtonDesign& d, const StateLook& look, ButtonState state) {
  cairo_t* cr = canvas.Cr();
  Face(cr, d.width, d.height, 3, look, false);
  // A row 20 high gets a 16-pixel pictogram ending at x = 19, or 20 when pressed, clear of the
  // field. The field's start is fixed, so a much higher row would run under it.
  const int icon = d.height - 4;
  Picto(canvas, d.pictogram, 3 + look.shift, 2 + look.shift, icon, look);
  // The game writes the name from x + 24 (from x + 5 on a row without a
  // pictogram); a latched (pressed) row shows it in green, so its field is
  // dark there and light otherwise.
  const double fieldX = d.pictogram.main == Glyph::kNone ? 2.5 : 21.5;
  const Colour field = state == ButtonState::kPressed    ? Rgb(74, 54, 34)
                       : state == ButtonState::kSelected ? Rgb(255, 252, 226)
                       : state == ButtonState::kDisabled ? Rgb(214, 212, 206)
                                                         : Rgb(252, 246, 228);
  RoundedRect(cr, fieldX, 2.5, d.width - fieldX - 2.5, d.height - 5, 2);
  SetColour(cr, field);
  // Keeps the path for the border stroke below; a plain cairo_fill would clear it.
  cairo_fill_preserve(cr);
  SetColour(cr, Shade(look.rim, 0.2));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void PaintPlank(Canvas& canvas, const ButtonDesign& d, const StateLook& look) {
  cairo_t* cr = canvas.Cr();
  Face(cr, d.width, d.height, 8, look, false);
  // Wood grain across the plank, faint enough to keep the label clear.
  SetColour(cr, Rgb(150, 100, 50, 0.18));
  cairo_set_line_width(cr, 1.0);
  for (int i = 1; i < 4; ++i) {
    // Three lines at the quarters: height 40 gives 10.5, 20.5 and 30.5. The control points, 2 up
    // and 2 down, bend each into a slight wave.
    const double y = d.height * i / 4.0 + 0.5;
    cairo_move_to(cr, 10, y);
    cairo_curve_to(cr, d.width * 0.3, y - 2, d.width * 0.7, y + 2, d.width - 10.0, y);
  }
  cairo_stroke(cr);
  for (double x : {9.0, d.width - 9.0}) {  // nail heads
    Colour nail = look.greyed ? Rgb(150, 148, 144) : Rgb(120, 110, 100);
    SetColour(cr, nail);
    cairo_arc(cr, x, d.height / 2.0, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The limit leaves 18 pixels at each end, while the nails reach to about 11, so the centred
  // label keeps clear of them. It moves when pressed; the nails do not.
  LabelText(cr, d.label, d.width / 2.0 + look.shift, d.height / 2.0 + look.shift, d.width - 36, d.height * 0.4,
            look.text);
}

void PaintSlot(Canvas& canvas, const ButtonDesign& d, const StateLook& look, ButtonState state) {
  cairo_t* cr = canvas.Cr();
  const double width = state == ButtonState::kSelected ? 4 : 3;
  // The path is set in so that the coloured band stays within the picture: width 3 puts its centre
  // line at 2 and the band from 0.5 to 3.5. The middle is not filled.
  RoundedRect(cr, width / 2 + 0.5, width / 2 + 0.5, d.width - width - 1, d.height - width - 1, 5);
  SetColour(cr, state == ButtonState::kDisabled ? Rgb(150, 146, 140) : look.rim);
  cairo_set_line_width(cr, width + 2);
  // The first stroke is 2 wider than the second on the same path, so it remains visible as an edge
  // along the band.
  cairo_stroke_preserve(cr);
  SetColour(cr, state == ButtonState::kPressed ? look.faceTop : look.faceBottom);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void PaintPlain(Canvas& canvas, const ButtonDesign& d, const StateLook& look, bool tab) {
  cairo_t* cr = canvas.Cr();
  Face(cr, d.width, d.height, tab ? 5 : 3, look, tab);
  const bool hasLabel = d.label && *d.label;
  const int s = look.shift;
  // The proportions choose the layout, in this order: 60 by 24 puts the label beside the
  // pictogram, 40 by 32 below it, and 30 by 24 fits neither, so its label is left out.
  if (hasLabel && d.width >= 2 * d.height) {  // pictogram left, label right
    const int icon = d.height - 4;
    Picto(canvas, d.pictogram, 2 + s, 2 + s, icon, look);
    // The label gets the space right of the pictogram: 60 by 20 has a 16-pixel pictogram, so left
    // is 19, right 57, and the text is centred on 38.
    const double left = icon + 3, right = d.width - 3;
    LabelText(cr, d.label, (left + right) / 2 + s, d.height / 2.0 + s, right - left, 8.5, look.text);
  } else if (hasLabel && d.height >= 28) {  // pictogram over label
    const int icon = d.height - 14;
    Picto(canvas, d.pictogram, (d.width - icon) / 2.0 + s, 2 + s, icon, look);
    LabelText(cr, d.label, d.width / 2.0 + s, d.height - 6.5 + s, d.width - 6, 9, look.text);
  } else {
    const int icon = std::min(d.width, d.height) - 4;
    Picto(canvas, d.pictogram, (d.width - icon) / 2.0 + s, (d.height - icon) / 2.0 + s, icon, look);
  }
}

}  // namespace

const char* StateName(ButtonState state) {
  switch (state) {
    case ButtonState::kDisabled: return "Disabled";
    case ButtonState::kSelected: return "Selected";
    case ButtonState::kPressed: return "Pressed";
    // Enabled is the fallback here as in LookOf, so name and look agree for any value without a
    // case.
    default: return "Enabled";
  }
}

Image PaintButton(const ButtonDesign& design, ButtonState state) {
  Canvas canvas(design.width, design.height);
  const StateLook look = LookOf(state);
  // A shape without a case here would come back as the bare canvas, with nothing drawn on it.
  switch (design.shape) {
    case ButtonShape::kWindow: PaintWindowButton(canvas, design, look); break;
    case ButtonShape::kListRow: PaintListRow(canvas, design, look, state); break;
    case ButtonShape::kFrontEnd: PaintPlank(canvas, design, look); break;
    case ButtonShape::kSlot: PaintSlot(canvas, design, look, state); break;
    case ButtonShape::kTab: PaintPlain(canvas, design, look, true); break;
    case ButtonShape::kPlain: PaintPlain(canvas, design, look, false); break;
  }
  return canvas.ToImage();
}

}  // namespace artgen
