// The mouse pointers: "Mouse\Default", "Mouse\Selector" (choosing where a
// farmer goes or which cow he fetches), "Mouse\Finger" (over a button) and
// the front end's "Intro\Cursor". The game draws a pointer with its frame's
// top-left corner plus the frame offsets at the mouse position, and the
// front end draws "Selector_01" and "Intro\Cursor" at the mouse position
// without offsets, so every arrow has its tip in the top-left corner.
#include <cmath>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Generators.h"

namespace artgen {

namespace {

const Colour kOutline = Rgb(30, 20, 12);

void ArrowPath(cairo_t* cr) {
  cairo_move_to(cr, 1, 1);
  cairo_line_to(cr, 1, 18);
  cairo_line_to(cr, 5.5, 14);
  cairo_line_to(cr, 9, 21.5);
  cairo_line_to(cr, 12, 20);
  cairo_line_to(cr, 8.5, 13);
  cairo_line_to(cr, 14, 13);
  cairo_close_path(cr);
}

void Arrow(cairo_t* cr, const Colour& top, const Colour& bottom) {
  ArrowPath(cr);
  FillLinear(cr, 0, 0, 10, 20, top, bottom);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
}

Image DefaultArrow() {
  Canvas c(16, 24);
  Arrow(c.Cr(), Rgb(255, 252, 236), Rgb(236, 214, 160));
  return c.ToImage();
}

// The arrow with a target ring beside its tip; phase 0..3 makes the ring pulse.
Image SelectorArrow(int phase) {
  Canvas c(28, 28);
  cairo_t* cr = c.Cr();
  Arrow(cr, Rgb(255, 252, 236), Rgb(236, 214, 160));
  const double r = 5 + phase * 0.8;
  for (const auto& [colour, width] : {std::pair{kOutline, 3.2}, std::pair{Rgb(230, 60, 40), 1.6}}) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_arc(cr, 19, 19, r, 0, 2 * M_PI);
    cairo_move_to(cr, 19, 19 - r - 2.5);
    cairo_line_to(cr, 19, 19 - r + 2.5);
    cairo_move_to(cr, 19, 19 + r - 2.5);
    cairo_line_to(cr, 19, 19 + r + 2.5);
    cairo_move_to(cr, 19 - r - 2.5, 19);
    cairo_line_to(cr, 19 - r + 2.5, 19);
    cairo_move_to(cr, 19 + r - 2.5, 19);
    cairo_line_to(cr, 19 + r + 2.5, 19);
    cairo_stroke(cr);
  }
  return c.ToImage();
}

// A pointing hand; its fingertip is 6 pixels in from the left edge.
constexpr int kFingerTipX = 6;

Image PointingHand() {
  Canvas c(18, 24);
  cairo_t* cr = c.Cr();
  cairo_move_to(cr, 4, 11);
  cairo_line_to(cr, 4, 3);
  cairo_curve_to(cr, 4, 0.5, 8, 0.5, 8, 3);
  cairo_line_to(cr, 8, 9);
  cairo_curve_to(cr, 8.5, 7.5, 11, 7.5, 11.2, 9.5);
  cairo_curve_to(cr, 11.8, 8.5, 14, 8.5, 14.2, 10.5);
  cairo_curve_to(cr, 15, 9.6, 17, 10, 17, 12);
  cairo_line_to(cr, 17, 17);
  cairo_curve_to(cr, 17, 20, 15, 22.5, 12, 22.5);
  cairo_line_to(cr, 8, 22.5);
  cairo_curve_to(cr, 5.5, 22.5, 4, 20, 2.5, 17.5);
  cairo_line_to(cr, 1, 14.5);
  cairo_curve_to(cr, 0.5, 12.5, 2.5, 11.5, 4, 13);
  cairo_close_path(cr);
  SetColour(cr, Rgb(252, 232, 204));
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  for (double x : {8.0, 11.2, 14.2}) {
    cairo_move_to(cr, x, 10);
    cairo_line_to(cr, x, 13.5);
  }
  cairo_stroke(cr);
  return c.ToImage();
}

Image GoldenArrow() {
  Canvas c(16, 24);
  Arrow(c.Cr(), Rgb(255, 236, 150), Rgb(214, 150, 40));
  return c.ToImage();
}

AnimationSpec Pointer(const char* name, std::vector<Frame> frames, int32_t cycleTenths) {
  AnimationSpec animation;
  animation.folder = std::string("Mouse\\") + name;
  animation.prefix = std::string(name) + "_";
  animation.frames = std::move(frames);
  animation.cycleTenths = cycleTenths;
  animation.pingPong = true;
  return animation;
}

}  // namespace

void GeneratePointers(AssetSink& sink) {
  sink.Animation(Pointer("Default", {{DefaultArrow(), 0, 0}}, 10));
  std::vector<Frame> selector;
  for (int phase = 0; phase < 4; ++phase) selector.push_back({SelectorArrow(phase), 0, 0});
  sink.Animation(Pointer("Selector", std::move(selector), 8));
  sink.Animation(Pointer("Finger", {{PointingHand(), -kFingerTipX, 0}}, 10));
  sink.Picture("Intro\\Cursor", GoldenArrow());
}

}  // namespace artgen
