#pragma once

// The materials of the screens: the wooden frame, the parchment boards the
// game writes its texts on, and the frames around them.

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Rng.h"

namespace artgen {

const Colour kWood = Rgb(128, 84, 46);
const Colour kParchment = Rgb(244, 232, 202);
const Colour kInkBrown = Rgb(52, 34, 20);

// Wood with horizontal grain over the rectangle.
void WoodFill(Canvas& canvas, int x, int y, int w, int h, const Colour& base, Rng& rng);
// A parchment board: light, faintly mottled, with a thin dark rim and a
// sunken edge, so that black and green texts read well on it.
void ParchmentBoard(Canvas& canvas, int x, int y, int w, int h, Rng& rng);
// A sunken groove around a rectangle (wells for buttons, the map's edge).
void Groove(cairo_t* cr, double x, double y, double w, double h);

}  // namespace artgen

namespace artgen {

// A hanging wooden signboard with nails, filling the rectangle.
void Signboard(Canvas& canvas, int x, int y, int w, int h, Rng& rng);
// Big lettering with a dark outline and a soft drop shadow, centred on (cx, cy).
void Lettering(cairo_t* cr, const char* text, double cx, double cy, double size, const Colour& fill,
               double maxWidth = 1e9);

}  // namespace artgen
