/*
 * Draws small pictograms as vector shapes and renders them to images. A glyph is a function that
 * paints in the unit square, x to the right and y down, from the back to the front; the caller's
 * Cairo scale decides its real size. DrawGlyph picks the function and shields the caller's state,
 * and RenderPictogram scales a main glyph to the whole picture and an optional badge to its
 * corner. Shapes mostly go through a few helpers that add the shared ink outline. The helpers use
 * up the current path, so the next shape starts afresh.
 */
#include "tools/artgen/Pictograms.h"

#include <cmath>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace {

// Every glyph has the same dark outline as the sprites, in unit-square
// units (about one pixel on the common 16-pixel pictograms).
const Colour kInk = Rgb(52, 34, 20);
// Scales with the glyph: 1.2 pixels on a 16-pixel pictogram, but only about 0.7 in its badge,
// which is drawn at 0.58 of the size.
constexpr double kLine = 0.075;

// Paints the path the caller has just built. Small parts pass a thinner line, such as 0.04, so
// that the ink does not swallow them.
void Inked(cairo_t* cr, const Colour& fill, double line = kLine) { FillOutlined(cr, fill, kInk, line); }

// Leaves its colour, width, cap and join set on the context; the restore at the end of DrawGlyph
// undoes them.
void Stroke(cairo_t* cr, const Colour& colour, double width) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A line drawn twice: ink underneath, colour on top, as one outlined stroke.
void OutlinedStroke(cairo_t* cr, const Colour& colour, double width) {
  // Stroking clears the path, so a copy is kept for the second pass. A width of 0.16 is inked at
  // 0.31, which leaves 0.075 of ink showing on either side.
  cairo_path_t* path = cairo_copy_path(cr);
  Stroke(cr, kInk, width + 2 * kLine);
  cairo_append_path(cr, path);
  Stroke(cr, colour, width);
  // cairo_copy_path hands over ownership, so the copy has to be destroyed here.
  cairo_path_destroy(path);
}

void Rect(cairo_t* cr, double x, double y, double w, double h, const Colour& fill) {
  cairo_rectangle(cr, x, y, w, h);
  Inked(cr, fill);
}

void Disc(cairo_t* cr, double cx, double cy, double r, const Colour& fill) {
  EllipsePath(cr, cx, cy, r, r);
  Inked(cr, fill);
}

// The size is in unit-square units like the coordinates: 0.5 is half the height of the glyph.
void Label(cairo_t* cr, const char* text, double cx, double cy, double size, const Colour& colour) {
  SetColour(cr, colour);
  SetFont(cr, size);
  TextCentred(cr, text, cx, cy);
}

// ---- colours ----
const Colour kRed = Rgb(196, 56, 40), kGreen = Rgb(76, 150, 60), kBlue = Rgb(70, 120, 200);
const Colour kGold = Rgb(236, 186, 52), kStraw = Rgb(236, 202, 96), kWood = Rgb(150, 100, 56);
const Colour kSteel = Rgb(190, 198, 206), kWhite = Rgb(248, 246, 238), kSkin = Rgb(238, 192, 150);
const Colour kBrown = Rgb(132, 84, 44), kManureBrown = Rgb(110, 76, 40);

// ---- glyphs ----

void Cross(cairo_t* cr, const Colour& colour) {
  // Both diagonals go into one path, so the ink of both is laid before the colour of either.
  // Stroked one by one, the second bar's ink would cut across the first.
  cairo_move_to(cr, 0.22, 0.22);
  cairo_line_to(cr, 0.78, 0.78);
  cairo_move_to(cr, 0.78, 0.22);
  cairo_line_to(cr, 0.22, 0.78);
  OutlinedStroke(cr, colour, 0.16);
}

// The arms share one path and so merge without an ink line at the crossing. The badge passes its
// own, slightly larger width.
void PlusSign(cairo_t* cr, const Colour& colour, double width = 0.2) {
  cairo_move_to(cr, 0.5, 0.18);
  cairo_line_to(cr, 0.5, 0.82);
  cairo_move_to(cr, 0.18, 0.5);
  cairo_line_to(cr, 0.82, 0.5);
  OutlinedStroke(cr, colour, width);
}

// The same bar as the horizontal arm of PlusSign at its default width, so the two signs match side
// by side.
void MinusSign(cairo_t* cr, const Colour& colour) {
  cairo_move_to(cr, 0.18, 0.5);
  cairo_line_to(cr, 0.82, 0.5);
  OutlinedStroke(cr, colour, 0.2);
}

void StarShape(cairo_t* cr, double cx, double cy, double r, const Colour& fill) {
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between the full radius and 0.45 of it. The start at
    // -90 degrees is the top, because y grows downward.
    const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  Inked(cr, fill);
}

void Sun(cairo_t* cr) {
  // Eight rays, 45 degrees apart. Their inked round ends reach in to about 0.185 from the centre,
  // so the disc of radius 0.24 drawn afterwards covers them.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, 0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a));
    cairo_line_to(cr, 0.5 + 0.46 * std::cos(a), 0.5 + 0.46 * std::sin(a));
  }
  OutlinedStroke(cr, Rgb(248, 170, 40), 0.08);
  Disc(cr, 0.5, 0.5, 0.24, Rgb(252, 214, 60));
}

// Signal bars: four for the best milk, one for the worst.
void Quality(cairo_t* cr, int level) {
  // The level indexes this table and must lie between 0 and 3.
  static const Colour kLevelColour[4] = {Rgb(60, 170, 70), Rgb(160, 196, 60), Rgb(236, 150, 40), Rgb(210, 50, 40)};
  // Level 0 lights four bars and level 3 lights one. The unlit bars are still drawn, in a pale
  // colour, so the outline of the glyph is the same at each level.
  const int bars = 4 - level;
  for (int i = 0; i < 4; ++i) {
    // The heights grow from 0.25 to 0.79, and the bars stand on a common base line at 0.9.
    const double h = 0.25 + 0.18 * i;
    Rect(cr, 0.1 + i * 0.21, 0.9 - h, 0.15, h, i < bars ? kLevelColour[level] : Rgb(200, 190, 170));
  }
}

// Shared by the barn and the hay barn, which differ only in their colours.
void BarnShape(cairo_t* cr, const Colour& wall, const Colour& roof) {
  PolygonPath(cr, {0.12, 0.45, 0.5, 0.12, 0.88, 0.45, 0.88, 0.9, 0.12, 0.9});
  Inked(cr, wall);
  // The roof comes after the wall so that it hides the wall's upper edges.
  PolygonPath(cr, {0.04, 0.5, 0.5, 0.08, 0.96, 0.5, 0.88, 0.52, 0.5, 0.2, 0.12, 0.52});
  Inked(cr, roof);
  Rect(cr, 0.36, 0.56, 0.28, 0.34, Rgb(240, 232, 210));
  cairo_move_to(cr, 0.36, 0.56);
  cairo_line_to(cr, 0.64, 0.9);
  cairo_move_to(cr, 0.64, 0.56);
  cairo_line_to(cr, 0.36, 0.9);
  Stroke(cr, kInk, 0.05);
}

void Town(cairo_t* cr) {
  // The tower stands behind the house, so it is painted first; the house's roof reaches 0.02 over
  // its left edge.
  Rect(cr, 0.56, 0.14, 0.22, 0.76, Rgb(226, 196, 150));  // bell tower
  PolygonPath(cr, {0.52, 0.16, 0.67, 0.02, 0.82, 0.16});
  Inked(cr, kRed);
  Rect(cr, 0.62, 0.24, 0.1, 0.12, Rgb(80, 60, 40));
  Rect(cr, 0.08, 0.46, 0.46, 0.44, Rgb(240, 214, 170));
  PolygonPath(cr, {0.04, 0.48, 0.31, 0.28, 0.58, 0.48});
  Inked(cr, Rgb(200, 90, 60));
  Rect(cr, 0.24, 0.64, 0.14, 0.26, kWood);
}

void Gear(cairo_t* cr) {
  // Sixteen steps of 22.5 degrees alternate between radius 0.46 and 0.34, which gives eight teeth.
  // A step adds two points at the same radius, so step 0 spans 11.25 to 33.75 degrees outside and
  // step 1 goes on from 33.75 inside. The jump between the radii is the side of a tooth.
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 + M_PI / 16, r = i % 2 ? 0.34 : 0.46;
    const double a2 = a + M_PI / 8;
    if (i == 0) cairo_move_to(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a));
    else cairo_line_to(cr, 0.5 + r * std::cos(a), 0.5 + r * std::sin(a));
    cairo_line_to(cr, 0.5 + r * std::cos(a2), 0.5 + r * std::sin(a2));
  }
  cairo_close_path(cr);
  Inked(cr, Rgb(160, 168, 176));
  Disc(cr, 0.5, 0.5, 0.13, Rgb(236, 226, 200));
}

void Shop(cairo_t* cr) {
  Rect(cr, 0.12, 0.42, 0.76, 0.48, Rgb(240, 222, 184));
  Rect(cr, 0.5, 0.56, 0.24, 0.34, kWood);
  Rect(cr, 0.2, 0.56, 0.22, 0.16, Rgb(170, 210, 236));
  // Four stripes of 0.22 run from 0.06 to 0.94, a little wider than the wall. They are drawn last
  // and cover its top edge.
  for (int i = 0; i < 4; ++i) {  // striped awning
    PolygonPath(cr, {0.06 + i * 0.22, 0.2, 0.28 + i * 0.22, 0.2, 0.28 + i * 0.22, 0.44, 0.06 + i * 0.22, 0.44});
    Inked(cr, i % 2 ? kWhite : kRed);
  }
}

void Hammer(cairo_t* cr) {
  cairo_move_to(cr, 0.3, 0.88);
  cairo_line_to(cr, 0.62, 0.36);
  OutlinedStroke(cr, kWood, 0.12);
  // The head is a plain Rect in a frame moved to the top of the handle. The handle leans 0.32
  // across for 0.52 up, about 0.55 radians, so turning by 0.55 sets the head at a right angle to
  // it.
  cairo_save(cr);
  cairo_translate(cr, 0.62, 0.3);
  cairo_rotate(cr, 0.55);
  Rect(cr, -0.3, -0.1, 0.56, 0.2, Rgb(130, 136, 146));
  cairo_restore(cr);
}

void SackShape(cairo_t* cr, int stars) {
  PolygonPath(cr, {0.3, 0.2, 0.7, 0.2, 0.64, 0.3, 0.84, 0.6, 0.8, 0.9, 0.2, 0.9, 0.16, 0.6, 0.36, 0.3});
  Inked(cr, Rgb(222, 196, 146));
  cairo_move_to(cr, 0.32, 0.28);
  cairo_line_to(cr, 0.68, 0.28);
  Stroke(cr, kBrown, 0.07);
  if (stars == 0)  // an ear of wheat on the plain sack
    for (int i = 0; i < 4; ++i) {
      // The grains alternate between x 0.44 and 0.56 while stepping down by 0.1, which makes the
      // zigzag of an ear.
      EllipsePath(cr, 0.44 + (i % 2) * 0.12, 0.46 + i * 0.1, 0.06, 0.045);
      Inked(cr, kStraw, 0.04);
    }
  for (int i = 0; i < stars; ++i) {
    // Keeps the row centred for any number of stars: two stand at 0.4 and 0.6, three at 0.3, 0.5
    // and 0.7.
    const double cx = 0.5 + (i - (stars - 1) / 2.0) * 0.2;
    StarShape(cr, cx, 0.64, 0.11, kGold);
  }
}

void MedCross(cairo_t* cr) {
  Rect(cr, 0.08, 0.08, 0.84, 0.84, kWhite);
  // The twelve corners of a cross that is its own mirror image both ways, with arms 0.24 wide.
  PolygonPath(cr, {0.38, 0.18, 0.62, 0.18, 0.62, 0.38, 0.82, 0.38, 0.82, 0.62, 0.62, 0.62,
                   0.62, 0.82, 0.38, 0.82, 0.38, 0.62, 0.18, 0.62, 0.18, 0.38, 0.38, 0.38});
  Inked(cr, Rgb(40, 160, 70));
}

void Globe(cairo_t* cr) {
  Disc(cr, 0.5, 0.5, 0.42, Rgb(110, 170, 230));
  // The meridian and the three parallels are gathered in one path and stroked together. The outer
  // parallels stop at 0.14 and 0.86 because the disc is narrower there, about 0.13 to 0.87.
  EllipsePath(cr, 0.5, 0.5, 0.18, 0.42);
  cairo_move_to(cr, 0.08, 0.5);
  cairo_line_to(cr, 0.92, 0.5);
  cairo_move_to(cr, 0.14, 0.3);
  cairo_line_to(cr, 0.86, 0.3);
  cairo_move_to(cr, 0.14, 0.7);
  cairo_line_to(cr, 0.86, 0.7);
  Stroke(cr, Rgb(30, 70, 130), 0.05);
}

// Picks the shirt's colour, what is worn on it, and the hat or hair.
enum class PersonKind { kFarmer, kVet, kDirector };

// Scales about the middle of the square and then shifts by dx. With dx 0.18 and scale 0.8 the
// middle lands at x 0.68, and the feet of the figure, at 0.95, rise to 0.86.
void Person(cairo_t* cr, PersonKind kind, double dx = 0, double scale = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, 0.5 + dx, 0.5);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -0.5, -0.5);
  const Colour shirt = kind == PersonKind::kFarmer ? Rgb(70, 110, 180)
                       : kind == PersonKind::kVet  ? kWhite
                                                   : Rgb(70, 70, 84);
  PolygonPath(cr, {0.2, 0.95, 0.26, 0.62, 0.5, 0.56, 0.74, 0.62, 0.8, 0.95});
  Inked(cr, shirt);
  if (kind == PersonKind::kVet) {
    // A small cross on the shirt, filled without ink because an outline would take up most of it.
    PolygonPath(cr, {0.46, 0.66, 0.54, 0.66, 0.54, 0.72, 0.6, 0.72, 0.6, 0.8,  0.54, 0.8,
                     0.54, 0.86, 0.46, 0.86, 0.46, 0.8,  0.4, 0.8,  0.4, 0.72, 0.46, 0.72});
    SetColour(cr, kRed);
    cairo_fill(cr);
  }
  if (kind == PersonKind::kDirector) {
    PolygonPath(cr, {0.46, 0.6, 0.54, 0.6, 0.56, 0.84, 0.5, 0.92, 0.44, 0.84});
    Inked(cr, kRed, 0.04);
  }
  // The head follows the shirt and hides the top of the collar; the hat or hair then covers the
  // head.
  Disc(cr, 0.5, 0.38, 0.17, kSkin);
  if (kind == PersonKind::kFarmer) {  // straw hat
    EllipsePath(cr, 0.5, 0.27, 0.3, 0.07);
    Inked(cr, kStraw);
    PolygonPath(cr, {0.36, 0.26, 0.4, 0.12, 0.6, 0.12, 0.64, 0.26});
    Inked(cr, kStraw);
  } else {
    // From pi to two pi the arc runs over the top, as y grows downward. Closing it gives a cap of
    // hair of the same radius as the head.
    cairo_arc(cr, 0.5, 0.36, 0.17, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    Inked(cr, kind == PersonKind::kVet ? Rgb(120, 80, 50) : Rgb(60, 50, 40));
  }
  cairo_restore(cr);
}

// Chooses the colour of the hide; kToro also gets horns and kFrisona dark patches.
enum class Coat { kBruna, kJersey, kFrisona, kToro };

// Mood counts by its sign: above zero adds a smile, below zero brows and red cheeks, and zero
// leaves the face plain.
void CowHead(cairo_t* cr, Coat coat, int mood = 0) {
  const Colour hide = coat == Coat::kBruna    ? Rgb(132, 92, 60)
                      : coat == Coat::kJersey ? Rgb(204, 150, 92)
                      : coat == Coat::kToro   ? Rgb(70, 46, 34)
                                              : kWhite;
  if (coat == Coat::kToro) {  // horns
    // The horns start at y 0.3, inside the outline of the head, so the head painted later hides
    // their roots.
    cairo_move_to(cr, 0.28, 0.3);
    cairo_curve_to(cr, 0.14, 0.26, 0.06, 0.16, 0.1, 0.06);
    cairo_move_to(cr, 0.72, 0.3);
    cairo_curve_to(cr, 0.86, 0.26, 0.94, 0.16, 0.9, 0.06);
    OutlinedStroke(cr, Rgb(236, 226, 196), 0.09);
  }
  EllipsePath(cr, 0.14, 0.38, 0.13, 0.07);  // ears
  Inked(cr, hide);
  EllipsePath(cr, 0.86, 0.38, 0.13, 0.07);
  Inked(cr, hide);
  PolygonPath(cr, {0.26, 0.22, 0.74, 0.22, 0.7, 0.78, 0.3, 0.78});
  Inked(cr, hide);
  if (coat == Coat::kFrisona) {  // black patches
    EllipsePath(cr, 0.38, 0.34, 0.1, 0.09);
    SetColour(cr, Rgb(30, 30, 34));
    cairo_fill(cr);
    // Filling cleared the first patch's path but not the colour, so the second patch uses the same
    // one.
    EllipsePath(cr, 0.66, 0.56, 0.06, 0.1);
    cairo_fill(cr);
  }
  // Lies over the lower edge of the head, so it has to come after the hide and before the
  // nostrils.
  EllipsePath(cr, 0.5, 0.78, 0.22, 0.14);  // muzzle
  Inked(cr, Rgb(236, 170, 160));
  Disc(cr, 0.42, 0.8, 0.03, kInk);
  Disc(cr, 0.58, 0.8, 0.03, kInk);
  Disc(cr, 0.38, 0.46, 0.045, kInk);
  Disc(cr, 0.62, 0.46, 0.045, kInk);
  if (mood > 0) {  // happy: closed smiling eyes are too small; a smile instead
    // The angles between 0.2 pi and 0.8 pi lie below the centre here, which turns the arc into a
    // smile.
    cairo_arc(cr, 0.5, 0.8, 0.1, 0.2 * M_PI, 0.8 * M_PI);
    Stroke(cr, kInk, 0.05);
  } else if (mood < 0) {  // angry: brows down to the middle, red cheeks
    cairo_move_to(cr, 0.3, 0.36);
    cairo_line_to(cr, 0.46, 0.42);
    cairo_move_to(cr, 0.7, 0.36);
    cairo_line_to(cr, 0.54, 0.42);
    Stroke(cr, kInk, 0.07);
    Disc(cr, 0.33, 0.6, 0.05, Rgb(230, 70, 50));
    Disc(cr, 0.67, 0.6, 0.05, Rgb(230, 70, 50));
  }
}

// A cow's face on a round backdrop whose colour tells the mood at a glance.
void MoodFace(cairo_t* cr, const Colour& backdrop, int mood) {
  Disc(cr, 0.5, 0.5, 0.48, backdrop);
  // Shrinks the head to 0.8 so that the backdrop shows around it. The middle of the head lands at
  // (0.5, 0.52), and its ink thins to 0.06 with it.
  cairo_save(cr);
  cairo_translate(cr, 0.1, 0.12);
  cairo_scale(cr, 0.8, 0.8);
  CowHead(cr, Coat::kJersey, mood);
  cairo_restore(cr);
}

// One shape for water, hay and feed: the contents give the surface its colour, and pellets adds
// five lumps on top.
void Trough(cairo_t* cr, const Colour& contents, bool pellets) {
  PolygonPath(cr, {0.06, 0.42, 0.94, 0.42, 0.82, 0.82, 0.18, 0.82});
  Inked(cr, kWood);
  // The surface is painted over the front board's upper edge, so the trough looks filled to the
  // brim.
  EllipsePath(cr, 0.5, 0.44, 0.4, 0.09);
  Inked(cr, contents);
  if (pellets)
    for (int i = 0; i < 5; ++i) Disc(cr, 0.24 + i * 0.13, 0.4 + (i % 2) * 0.04, 0.045, Rgb(120, 80, 40));
  Rect(cr, 0.14, 0.82, 0.08, 0.1, kBrown);
  Rect(cr, 0.78, 0.82, 0.08, 0.1, kBrown);
}

void StrawBed(cairo_t* cr) {
  PolygonPath(cr, {0.04, 0.62, 0.36, 0.34, 0.96, 0.42, 0.64, 0.74});
  Inked(cr, kStraw);
  for (int i = 0; i < 6; ++i) {
    // Short strokes that follow the slope of the bed, gathered into one path and stroked once.
    cairo_move_to(cr, 0.14 + i * 0.12, 0.58 - i * 0.02);
    cairo_rel_line_to(cr, 0.16, 0.04);
  }
  Stroke(cr, Rgb(190, 150, 60), 0.04);
  // The front side, in a darker straw. It shares the edge from (0.04, 0.62) to (0.64, 0.74) with
  // the top and gives the bed a thickness of 0.1.
  PolygonPath(cr, {0.04, 0.62, 0.64, 0.74, 0.64, 0.84, 0.04, 0.72});
  Inked(cr, Rgb(200, 164, 80));
}

void MilkingMachine(cairo_t* cr) {
  Rect(cr, 0.2, 0.12, 0.44, 0.5, kSteel);
  Rect(cr, 0.3, 0.2, 0.24, 0.14, Rgb(90, 170, 220));
  // Four hoses leave the machine 0.1 apart and end 0.07 apart, at x 0.66 to 0.87.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 0.3 + i * 0.1, 0.62);
    cairo_curve_to(cr, 0.3 + i * 0.1, 0.76, 0.62 + i * 0.06, 0.7, 0.66 + i * 0.07, 0.84);
  }
  Stroke(cr, kInk, 0.05);
  // The cups are centred on the ends of the hoses, 0.63 + 0.03 = 0.66 for the first, and are drawn
  // last to cover them. Both formulas have to change together.
  for (int i = 0; i < 4; ++i) Rect(cr, 0.63 + i * 0.07, 0.8, 0.06, 0.12, kSteel);
}

void Cooler(cairo_t* cr) {
  Rect(cr, 0.12, 0.16, 0.76, 0.74, kSteel);
  // Three strokes through the middle of the box, 60 degrees apart, make a snowflake with six arms.
  for (int i = 0; i < 3; ++i) {
    const double a = i * M_PI / 3;
    cairo_move_to(cr, 0.5 - 0.24 * std::cos(a), 0.53 - 0.24 * std::sin(a));
    cairo_line_to(cr, 0.5 + 0.24 * std::cos(a), 0.53 + 0.24 * std::sin(a));
  }
  Stroke(cr, Rgb(50, 120, 210), 0.08);
}

void Cupboard(cairo_t* cr) {
  Rect(cr, 0.16, 0.08, 0.68, 0.84, kWhite);
  cairo_move_to(cr, 0.5, 0.08);
  cairo_line_to(cr, 0.5, 0.92);
  Stroke(cr, kInk, 0.05);
  // The cross is painted over the line between the doors, so the line seems to pass behind it.
  PolygonPath(cr, {0.44, 0.24, 0.56, 0.24, 0.56, 0.36, 0.68, 0.36, 0.68, 0.48, 0.56, 0.48,
                   0.56, 0.6,  0.44, 0.6,  0.44, 0.48, 0.32, 0.48, 0.32, 0.36, 0.44, 0.36});
  Inked(cr, Rgb(40, 160, 70), 0.04);
}

void Coin(cairo_t* cr) {
  Disc(cr, 0.5, 0.5, 0.4, kGold);
  EllipsePath(cr, 0.5, 0.5, 0.3, 0.3);
  Stroke(cr, Rgb(190, 140, 30), 0.05);
  // The euro sign is written as an escape; Cairo's text calls expect UTF-8.
  Label(cr, "\u20ac", 0.5, 0.5, 0.5, Rgb(120, 80, 10));
}

void StrawStack(cairo_t* cr) {
  cairo_move_to(cr, 0.08, 0.88);
  cairo_curve_to(cr, 0.08, 0.2, 0.92, 0.2, 0.92, 0.88);
  cairo_close_path(cr);
  Inked(cr, kStraw);
  // The stalks are 0.18 apart at the foot and 0.14 at the top, so they lean inward with the stack.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 0.2 + i * 0.18, 0.84);
    cairo_line_to(cr, 0.26 + i * 0.14, 0.44);
  }
  Stroke(cr, Rgb(196, 156, 60), 0.04);
}

void Manure(cairo_t* cr) {
  cairo_move_to(cr, 0.06, 0.86);
  cairo_curve_to(cr, 0.14, 0.5, 0.36, 0.56, 0.5, 0.3);
  cairo_curve_to(cr, 0.64, 0.56, 0.86, 0.5, 0.94, 0.86);
  cairo_close_path(cr);
  Inked(cr, kManureBrown);
  // Two wisps above the heap, stroked in one go and without an ink outline so that they stay
  // light.
  cairo_move_to(cr, 0.44, 0.2);
  cairo_curve_to(cr, 0.38, 0.1, 0.5, 0.06, 0.46, -0.02);
  cairo_move_to(cr, 0.6, 0.22);
  cairo_curve_to(cr, 0.54, 0.12, 0.66, 0.08, 0.62, 0.0);
  Stroke(cr, Rgb(140, 150, 110), 0.05);
}

// The dome and bands are shades of the body's colour, so a new silo needs only one colour. With
// feed set it gets a chute on its right side, otherwise a blue disc on the front.
void Silo(cairo_t* cr, const Colour& body, bool feed) {
  Rect(cr, 0.28, 0.26, 0.44, 0.66, body);
  // Half a circle over the top, with the body's half width of 0.22 as its radius, so that its ends
  // meet the walls.
  cairo_arc(cr, 0.5, 0.26, 0.22, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Inked(cr, Shade(body, 0.3));
  if (feed) {
    PolygonPath(cr, {0.72, 0.5, 0.92, 0.72, 0.86, 0.76, 0.72, 0.62});
    Inked(cr, Rgb(150, 156, 160));
  } else {
    Disc(cr, 0.5, 0.62, 0.1, Rgb(90, 160, 220));
  }
  // The bands come last and run across the disc as well.
  for (double y : {0.44, 0.62, 0.8}) {
    cairo_move_to(cr, 0.28, y);
    cairo_line_to(cr, 0.72, y);
  }
  Stroke(cr, Shade(body, -0.3), 0.03);
}

void School(cairo_t* cr) {
  // An open book below and a square cap above; the line at x 0.5 is the fold between the pages.
  PolygonPath(cr, {0.1, 0.56, 0.5, 0.42, 0.9, 0.56, 0.9, 0.88, 0.5, 0.76, 0.1, 0.88});
  Inked(cr, kWhite);
  cairo_move_to(cr, 0.5, 0.42);
  cairo_line_to(cr, 0.5, 0.76);
  Stroke(cr, kInk, 0.05);
  PolygonPath(cr, {0.14, 0.24, 0.5, 0.1, 0.86, 0.24, 0.5, 0.38});
  Inked(cr, Rgb(50, 50, 70));
  cairo_move_to(cr, 0.8, 0.26);
  cairo_line_to(cr, 0.8, 0.44);
  Stroke(cr, kGold, 0.05);
}

void Fence(cairo_t* cr) {
  // The posts go first, so that the two rails pass in front of them.
  for (double x : {0.14, 0.5, 0.86}) Rect(cr, x - 0.06, 0.26, 0.12, 0.62, kWood);
  Rect(cr, 0.04, 0.38, 0.92, 0.1, Rgb(186, 136, 80));
  Rect(cr, 0.04, 0.62, 0.92, 0.1, Rgb(186, 136, 80));
}

void Bale(cairo_t* cr) {
  PolygonPath(cr, {0.08, 0.4, 0.34, 0.24, 0.92, 0.24, 0.92, 0.7, 0.66, 0.86, 0.08, 0.86});
  Inked(cr, kStraw);
  // The front face covers most of the shape drawn before; the lighter strip left above and to the
  // right reads as the top and the side.
  PolygonPath(cr, {0.08, 0.4, 0.66, 0.4, 0.66, 0.86, 0.08, 0.86});
  Inked(cr, Rgb(222, 184, 80));
  cairo_move_to(cr, 0.26, 0.4);
  cairo_line_to(cr, 0.26, 0.86);
  cairo_move_to(cr, 0.48, 0.4);
  cairo_line_to(cr, 0.48, 0.86);
  Stroke(cr, kRed, 0.05);
}

// The kind, from 0 to 2, indexes the liquid's colour and sets the digit on the label.
void Bottle(cairo_t* cr, int kind) {
  static const Colour kLiquid[3] = {Rgb(60, 150, 220), Rgb(220, 120, 40), Rgb(170, 70, 170)};
  Rect(cr, 0.4, 0.06, 0.2, 0.14, Rgb(230, 230, 230));
  PolygonPath(cr, {0.4, 0.2, 0.6, 0.2, 0.6, 0.3, 0.78, 0.42, 0.78, 0.92, 0.22, 0.92, 0.22, 0.42, 0.4, 0.3});
  Inked(cr, kLiquid[kind]);
  Rect(cr, 0.28, 0.5, 0.44, 0.3, kWhite);
  // Kind 0 shows a 1. The second element ends the string.
  const char digit[2] = {static_cast<char>('1' + kind), 0};
  Label(cr, digit, 0.5, 0.65, 0.3, kInk);
}

void Magnifier(cairo_t* cr) {
  // The handle starts inside the lens, about 0.25 from its centre against a radius of 0.28, so the
  // disc drawn next hides that end.
  cairo_move_to(cr, 0.58, 0.58);
  cairo_line_to(cr, 0.88, 0.88);
  OutlinedStroke(cr, kWood, 0.14);
  Disc(cr, 0.4, 0.4, 0.28, Rgb(200, 230, 246));
  EllipsePath(cr, 0.34, 0.32, 0.08, 0.05);
  SetColour(cr, kWhite);
  cairo_fill(cr);
}

void Trophy(cairo_t* cr) {
  // From 0 to pi the arc runs along the bottom and ends at the left, where the next two lines
  // raise the sides of the cup to a straight rim.
  cairo_arc(cr, 0.5, 0.3, 0.28, 0, M_PI);
  cairo_line_to(cr, 0.22, 0.12);
  cairo_line_to(cr, 0.78, 0.12);
  cairo_close_path(cr);
  Inked(cr, kGold);
  Rect(cr, 0.44, 0.58, 0.12, 0.16, kGold);
  Rect(cr, 0.28, 0.74, 0.44, 0.14, kWood);
  cairo_arc(cr, 0.2, 0.28, 0.1, M_PI / 2, 3 * M_PI / 2);
  cairo_arc(cr, 0.8, 0.28, 0.1, -M_PI / 2, M_PI / 2);
  Stroke(cr, kInk, 0.06);
}

void Speaker(cairo_t* cr, bool on) {
  PolygonPath(cr, {0.1, 0.38, 0.28, 0.38, 0.5, 0.16, 0.5, 0.84, 0.28, 0.62, 0.1, 0.62});
  Inked(cr, Rgb(90, 96, 110));
  if (on) {
    cairo_arc(cr, 0.5, 0.5, 0.18, -M_PI / 4, M_PI / 4);
    // Without a new sub-path Cairo would join the end of the first arc to the start of the second
    // with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5, 0.5, 0.34, -M_PI / 4, M_PI / 4);
    Stroke(cr, kGreen, 0.08);
  } else {
    cairo_move_to(cr, 0.62, 0.36);
    cairo_line_to(cr, 0.9, 0.64);
    cairo_move_to(cr, 0.9, 0.36);
    cairo_line_to(cr, 0.62, 0.64);
    Stroke(cr, kRed, 0.1);
  }
}

void Floppy(cairo_t* cr) {
  PolygonPath(cr, {0.12, 0.1, 0.78, 0.1, 0.9, 0.22, 0.9, 0.9, 0.12, 0.9});
  Inked(cr, kBlue);
  Rect(cr, 0.28, 0.1, 0.42, 0.26, kSteel);
  Rect(cr, 0.22, 0.52, 0.56, 0.38, kWhite);
}

void Folder(cairo_t* cr) {
  PolygonPath(cr, {0.08, 0.2, 0.38, 0.2, 0.46, 0.3, 0.92, 0.3, 0.92, 0.86, 0.08, 0.86});
  Inked(cr, Rgb(214, 170, 80));
  // The front flap leans to the right and covers the lower part of the back, which makes the
  // folder look open.
  PolygonPath(cr, {0.08, 0.86, 0.2, 0.44, 0.98, 0.44, 0.88, 0.86});
  Inked(cr, Rgb(240, 200, 110));
}

void Door(cairo_t* cr) {
  Rect(cr, 0.16, 0.08, 0.5, 0.84, kWood);
  Disc(cr, 0.56, 0.52, 0.04, kGold);
  cairo_move_to(cr, 0.5, 0.5);
  cairo_line_to(cr, 0.92, 0.5);
  // The arrow's head is a second stroke through the end of the shaft at (0.92, 0.5). Shaft and
  // head are outlined together, so no ink falls between them.
  cairo_move_to(cr, 0.78, 0.36);
  cairo_line_to(cr, 0.92, 0.5);
  cairo_line_to(cr, 0.78, 0.64);
  OutlinedStroke(cr, kRed, 0.09);
}

void Tie(cairo_t* cr) {
  PolygonPath(cr, {0.2, 0.06, 0.5, 0.2, 0.8, 0.06, 0.86, 0.94, 0.14, 0.94});
  Inked(cr, Rgb(70, 70, 84));
  PolygonPath(cr, {0.42, 0.2, 0.58, 0.2, 0.62, 0.72, 0.5, 0.86, 0.38, 0.72});
  Inked(cr, kRed);
  // The two collar points are mirror images about x 0.5 and meet the upper corners of the tie, so
  // moving one side means moving the other.
  PolygonPath(cr, {0.2, 0.06, 0.42, 0.2, 0.36, 0.36});
  Inked(cr, kWhite);
  PolygonPath(cr, {0.8, 0.06, 0.58, 0.2, 0.64, 0.36});
  Inked(cr, kWhite);
}

void Ledger(cairo_t* cr) {
  Rect(cr, 0.12, 0.08, 0.76, 0.84, Rgb(70, 110, 90));
  Rect(cr, 0.22, 0.16, 0.62, 0.68, kWhite);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 0.3, 0.3 + i * 0.14);
    cairo_line_to(cr, 0.76, 0.3 + i * 0.14);
  }
  Stroke(cr, Rgb(120, 130, 140), 0.04);
}

void Bucket(cairo_t* cr, bool full) {
  // The handle ends at y 0.42, just below the rim at 0.4, and the body painted next covers both
  // ends.
  cairo_arc(cr, 0.5, 0.42, 0.3, M_PI, 2 * M_PI);
  Stroke(cr, kInk, 0.05);
  PolygonPath(cr, {0.16, 0.4, 0.84, 0.4, 0.74, 0.92, 0.26, 0.92});
  Inked(cr, kSteel);
  if (full) {
    EllipsePath(cr, 0.5, 0.42, 0.32, 0.07);
    Inked(cr, kWhite, 0.04);
  }
}

void Broom(cairo_t* cr) {
  cairo_move_to(cr, 0.86, 0.06);
  cairo_line_to(cr, 0.46, 0.56);
  OutlinedStroke(cr, kWood, 0.09);
  PolygonPath(cr, {0.42, 0.5, 0.56, 0.62, 0.34, 0.96, 0.06, 0.74});
  Inked(cr, kStraw);
}

void Pitchfork(cairo_t* cr) {
  cairo_move_to(cr, 0.84, 0.92);
  cairo_line_to(cr, 0.42, 0.4);
  OutlinedStroke(cr, kWood, 0.08);
  cairo_move_to(cr, 0.42, 0.4);
  cairo_line_to(cr, 0.3, 0.28);
  // Three parallel prongs, each shifted by (0.08, -0.08), at a right angle to their own direction.
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, 0.3 + i * 0.08, 0.28 + i * -0.08);
    cairo_line_to(cr, 0.1 + i * 0.08, 0.08 + i * -0.08);
  }
  Stroke(cr, Rgb(110, 116, 126), 0.06);
  // The hay comes last, because it lies on the prongs.
  EllipsePath(cr, 0.22, 0.2, 0.18, 0.1);  // a forkful of hay
  Inked(cr, kStraw, 0.05);
}

void Grass(cairo_t* cr) {
  Rect(cr, 0.04, 0.74, 0.92, 0.18, Rgb(120, 90, 50));
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, 0.1 + i * 0.13, 0.76);
    // Blades lean 0.04 to the left or right in turn, and their tips cycle through the heights 0.2,
    // 0.32 and 0.44. The two different periods keep the tuft from looking regular.
    cairo_line_to(cr, 0.06 + i * 0.13 + (i % 2) * 0.08, 0.2 + (i % 3) * 0.12);
  }
  OutlinedStroke(cr, Rgb(90, 170, 60), 0.08);
}

void Footprints(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    // The second print is one step further up and to the right; the heel belongs 0.28 below the
    // sole in both.
    const double x = 0.3 + i * 0.36, y = 0.62 - i * 0.36;
    EllipsePath(cr, x, y, 0.12, 0.2);
    Inked(cr, kBrown);
    EllipsePath(cr, x, y + 0.28, 0.09, 0.07);
    Inked(cr, kBrown);
  }
}

void MilkCan(cairo_t* cr) {
  PolygonPath(cr, {0.34, 0.12, 0.66, 0.12, 0.66, 0.24, 0.8, 0.38, 0.8, 0.92, 0.2, 0.92, 0.2, 0.38, 0.34, 0.24});
  Inked(cr, kSteel);
  Rect(cr, 0.3, 0.04, 0.4, 0.1, Rgb(160, 168, 176));
  Rect(cr, 0.2, 0.56, 0.6, 0.14, Rgb(60, 130, 200));
}

void Wheelbarrow(cairo_t* cr) {
  cairo_move_to(cr, 0.96, 0.78);
  cairo_line_to(cr, 0.6, 0.7);
  Stroke(cr, kWood, 0.07);
  PolygonPath(cr, {0.06, 0.34, 0.74, 0.34, 0.62, 0.66, 0.2, 0.66});
  Inked(cr, Rgb(200, 80, 50));
  EllipsePath(cr, 0.4, 0.32, 0.3, 0.06);
  Inked(cr, kStraw, 0.04);
  // The wheel is painted after the tub and so stands in front of it.
  Disc(cr, 0.26, 0.78, 0.14, Rgb(70, 70, 74));
}

void Heart(cairo_t* cr) {
  // Four curves run from the lower tip up the left side, through the notch at (0.5, 0.3) and down
  // the right. The control points mirror each other about x 0.5, which keeps the heart even.
  cairo_move_to(cr, 0.5, 0.9);
  cairo_curve_to(cr, 0.1, 0.6, 0.0, 0.3, 0.2, 0.16);
  cairo_curve_to(cr, 0.36, 0.06, 0.5, 0.2, 0.5, 0.3);
  cairo_curve_to(cr, 0.5, 0.2, 0.64, 0.06, 0.8, 0.16);
  cairo_curve_to(cr, 1.0, 0.3, 0.9, 0.6, 0.5, 0.9);
  cairo_close_path(cr);
  Inked(cr, Rgb(220, 60, 80));
}

void Chevrons(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    // The chevrons are stacked upward from 0.7 in steps of 0.24 and outlined together, so no ink
    // covers the colour of a neighbour.
    const double y = 0.7 - i * 0.24;
    cairo_move_to(cr, 0.16, y + 0.14);
    cairo_line_to(cr, 0.5, y - 0.06);
    cairo_line_to(cr, 0.84, y + 0.14);
  }
  OutlinedStroke(cr, kGold, 0.12);
}

void Tools(cairo_t* cr) {
  cairo_move_to(cr, 0.2, 0.9);
  cairo_line_to(cr, 0.7, 0.2);
  OutlinedStroke(cr, kWood, 0.1);
  PolygonPath(cr, {0.58, 0.1, 0.9, 0.24, 0.8, 0.34, 0.54, 0.26});
  Inked(cr, Rgb(140, 146, 156));
  // Outlined separately from the first handle, unlike the bars in Cross: here the ink should cut
  // across, so that one tool lies over the other.
  cairo_move_to(cr, 0.8, 0.9);
  cairo_line_to(cr, 0.3, 0.3);
  OutlinedStroke(cr, Rgb(150, 156, 166), 0.09);
  Disc(cr, 0.26, 0.24, 0.12, Rgb(150, 156, 166));
}

void Chart(cairo_t* cr) {
  Rect(cr, 0.08, 0.08, 0.84, 0.84, kWhite);
  // Top and height add up to 0.84 for the three bars, which keeps them on one base line.
  Rect(cr, 0.2, 0.56, 0.14, 0.28, kBlue);
  Rect(cr, 0.43, 0.38, 0.14, 0.46, kGreen);
  Rect(cr, 0.66, 0.22, 0.14, 0.62, kGold);
}

// The downward arrow is the upward one with y replaced by 1 - y, so a change to one belongs in the
// other.
void Arrow(cairo_t* cr, bool up, const Colour& colour) {
  if (up) PolygonPath(cr, {0.5, 0.1, 0.9, 0.52, 0.66, 0.52, 0.66, 0.9, 0.34, 0.9, 0.34, 0.52, 0.1, 0.52});
  else PolygonPath(cr, {0.5, 0.9, 0.9, 0.48, 0.66, 0.48, 0.66, 0.1, 0.34, 0.1, 0.34, 0.48, 0.1, 0.48});
  Inked(cr, colour);
}

// The sign is a plain function pointer that takes only the context. Signs with more parameters are
// wrapped in lambdas, which must not capture anything or they would not convert.
void Badge(cairo_t* cr, const Colour& ring, void (*sign)(cairo_t*)) {
  Disc(cr, 0.5, 0.5, 0.46, ring);
  sign(cr);
}

}  // namespace

// Expects the context to be scaled so that the unit square covers the target area. Save and
// restore keep colours, line settings and transforms from leaking to the caller. The switch has no
// default, so a compiler can point out a glyph that has no case.
void DrawGlyph(cairo_t* cr, Glyph glyph) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (glyph) {
    case Glyph::kNone: break;
    case Glyph::kClose: Cross(cr, kRed); break;
    case Glyph::kRestore:
      Rect(cr, 0.32, 0.14, 0.54, 0.46, kWhite);
      Rect(cr, 0.14, 0.4, 0.54, 0.46, kWhite);
      break;
    case Glyph::kMinimise: Rect(cr, 0.16, 0.66, 0.68, 0.18, kWhite); break;
    case Glyph::kInfo:
      Disc(cr, 0.5, 0.5, 0.42, kBlue);
      Label(cr, "i", 0.5, 0.52, 0.62, kWhite);
      break;
    case Glyph::kStar: StarShape(cr, 0.5, 0.54, 0.44, kGold); break;
    case Glyph::kSun: Sun(cr); break;
    case Glyph::kMinus: MinusSign(cr, kRed); break;
    case Glyph::kPlus: PlusSign(cr, kGreen); break;
    case Glyph::kQuality0: Quality(cr, 0); break;
    case Glyph::kQuality1: Quality(cr, 1); break;
    case Glyph::kQuality2: Quality(cr, 2); break;
    case Glyph::kQuality3: Quality(cr, 3); break;
    case Glyph::kBarn: BarnShape(cr, Rgb(196, 64, 48), Rgb(96, 70, 60)); break;
    case Glyph::kTown: Town(cr); break;
    case Glyph::kGear: Gear(cr); break;
    case Glyph::kShop: Shop(cr); break;
    case Glyph::kHammer: Hammer(cr); break;
    case Glyph::kSack: SackShape(cr, 0); break;
    case Glyph::kMedCross: MedCross(cr); break;
    case Glyph::kGlobe: Globe(cr); break;
    case Glyph::kFarmers:
      // The right farmer is drawn first, so the left one stands in front where the two overlap.
      Person(cr, PersonKind::kFarmer, 0.18, 0.8);
      Person(cr, PersonKind::kFarmer, -0.18, 0.8);
      break;
    case Glyph::kTie: Tie(cr); break;
    case Glyph::kLedger: Ledger(cr); break;
    case Glyph::kWaterTrough: Trough(cr, Rgb(90, 160, 230), false); break;
    case Glyph::kHayTrough: Trough(cr, kStraw, false); break;
    case Glyph::kFeedTrough: Trough(cr, Rgb(196, 150, 90), true); break;
    case Glyph::kStrawBed: StrawBed(cr); break;
    case Glyph::kMilkingMachine: MilkingMachine(cr); break;
    case Glyph::kCooler: Cooler(cr); break;
    case Glyph::kCupboard: Cupboard(cr); break;
    case Glyph::kCoin: Coin(cr); break;
    case Glyph::kHayBarn: BarnShape(cr, Rgb(176, 110, 60), Rgb(110, 70, 40)); break;
    case Glyph::kStrawStack: StrawStack(cr); break;
    case Glyph::kManure: Manure(cr); break;
    case Glyph::kMilkSilo: Silo(cr, Rgb(230, 232, 236), false); break;
    case Glyph::kFodderSilo: Silo(cr, Rgb(120, 150, 176), true); break;
    case Glyph::kSchool: School(cr); break;
    case Glyph::kFence: Fence(cr); break;
    case Glyph::kBale: Bale(cr); break;
    case Glyph::kSack1: SackShape(cr, 1); break;
    case Glyph::kSack2: SackShape(cr, 2); break;
    case Glyph::kSack3: SackShape(cr, 3); break;
    case Glyph::kBottle1: Bottle(cr, 0); break;
    case Glyph::kBottle2: Bottle(cr, 1); break;
    case Glyph::kBottle3: Bottle(cr, 2); break;
    case Glyph::kMagnifier: Magnifier(cr); break;
    case Glyph::kTrophy: Trophy(cr); break;
    case Glyph::kCowBruna: CowHead(cr, Coat::kBruna); break;
    case Glyph::kCowJersey: CowHead(cr, Coat::kJersey); break;
    case Glyph::kCowFrisona: CowHead(cr, Coat::kFrisona); break;
    case Glyph::kCowToro: CowHead(cr, Coat::kToro); break;
    case Glyph::kCowHappy: MoodFace(cr, Rgb(90, 180, 80), 1); break;
    case Glyph::kCowAngry: MoodFace(cr, Rgb(220, 60, 44), -1); break;
    case Glyph::kFarmer: Person(cr, PersonKind::kFarmer); break;
    case Glyph::kVet: Person(cr, PersonKind::kVet); break;
    case Glyph::kDirector: Person(cr, PersonKind::kDirector); break;
    case Glyph::kPause:
      Rect(cr, 0.22, 0.16, 0.2, 0.68, kBlue);
      Rect(cr, 0.58, 0.16, 0.2, 0.68, kBlue);
      break;
    case Glyph::kPlay:
      PolygonPath(cr, {0.24, 0.14, 0.84, 0.5, 0.24, 0.86});
      Inked(cr, kGreen);
      break;
    case Glyph::kSpeakerOn: Speaker(cr, true); break;
    case Glyph::kSpeakerOff: Speaker(cr, false); break;
    case Glyph::kFloppy: Floppy(cr); break;
    case Glyph::kFolder: Folder(cr); break;
    case Glyph::kDoor: Door(cr); break;
    case Glyph::kBucket: Bucket(cr, true); break;
    case Glyph::kBroom: Broom(cr); break;
    case Glyph::kPitchfork: Pitchfork(cr); break;
    case Glyph::kGrass: Grass(cr); break;
    case Glyph::kFootprints: Footprints(cr); break;
    case Glyph::kMilkCan: MilkCan(cr); break;
    case Glyph::kWheelbarrow: Wheelbarrow(cr); break;
    case Glyph::kHeart: Heart(cr); break;
    case Glyph::kChevrons: Chevrons(cr); break;
    case Glyph::kTools: Tools(cr); break;
    case Glyph::kChart: Chart(cr); break;
    case Glyph::kArrowUp: Arrow(cr, true, kGreen); break;
    case Glyph::kArrowDown: Arrow(cr, false, kGreen); break;
    case Glyph::kBadgePlus: Badge(cr, kGreen, [](cairo_t* c) { PlusSign(c, kWhite, 0.22); }); break;
    case Glyph::kBadgeCross: Badge(cr, kRed, [](cairo_t* c) { Cross(c, kWhite); }); break;
    case Glyph::kBadgeUp:
      Disc(cr, 0.5, 0.5, 0.46, kGreen);
      Arrow(cr, true, kWhite);
      break;
    case Glyph::kBadgeDown:
      Disc(cr, 0.5, 0.5, 0.46, kBlue);
      Arrow(cr, false, kWhite);
      break;
  }
  cairo_restore(cr);
}

// Paints the main glyph, then the badge over it, and greys the finished pixels, so that both parts
// fade alike.
Image RenderPictogram(const Pictogram& pictogram, int size, bool greyed) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.Cr();
  cairo_save(cr);
  cairo_scale(cr, size, size);
  DrawGlyph(cr, pictogram.main);
  cairo_restore(cr);
  if (pictogram.badge != Glyph::kNone) {
    // The badge takes the lower right corner, a little more than half the size.
    const double badge = size * 0.58;
    cairo_save(cr);
    // At size 16 the badge is 9.28 pixels wide and starts at 6.72 in both directions, so it ends
    // exactly at the corner.
    cairo_translate(cr, size - badge, size - badge);
    cairo_scale(cr, badge, badge);
    DrawGlyph(cr, pictogram.badge);
    cairo_restore(cr);
  }
  Image image = canvas.ToImage();
  if (greyed)
    for (Rgba& p : image.pixels) {
      // Rgb takes bytes while the channels of a Colour run from 0 to 1, hence the factor 255 on
      // the way back. Alpha is carried over unchanged, so the greyed picture keeps its shape.
      const Colour g = Greyed(Rgb(p.r, p.g, p.b));
      p = {static_cast<uint8_t>(g.r * 255), static_cast<uint8_t>(g.g * 255), static_cast<uint8_t>(g.b * 255), p.a};
    }
  return image;
}

}  // namespace artgen
