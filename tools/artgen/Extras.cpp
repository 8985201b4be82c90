// "Extra\...": the game-over and pause overlays drawn in the middle of the
// screen, the time marker that slides along the clock track, and the four
// medals a farmer's panel shows for a skill at its top level.
#include <cmath>

#include "tools/artgen/Generators.h"
#include "tools/artgen/Panels.h"

namespace artgen {

namespace {

AnimationSpec Extra(const char* folder, const char* prefix, int32_t cycleTenths, bool pingPong) {
  AnimationSpec animation;
  animation.folder = std::string("Extra\\") + folder;
  animation.prefix = prefix;
  animation.cycleTenths = cycleTenths;
  animation.pingPong = pingPong;
  return animation;
}

// A signboard whose lettering glows brighter and dimmer over the frames.
AnimationSpec GlowingSign(const char* folder, const char* prefix, const char* text, int w, int h, double size,
                          const Colour& dim, const Colour& bright, int frames, bool pauseSymbol) {
  AnimationSpec animation = Extra(folder, prefix, 12, true);
  for (int f = 0; f < frames; ++f) {
    Canvas c(w, h);
    Rng rng(404);  // the same wood in every frame
    Signboard(c, 0, 0, w, h, rng);
    const double t = frames > 1 ? static_cast<double>(f) / (frames - 1) : 0;
    double textX = w / 2.0;
    if (pauseSymbol) {
      cairo_t* cr = c.Cr();
      for (double bx : {22.0, 36.0}) {
        RoundedRect(cr, bx, h / 2.0 - 16, 10, 32, 2);
        FillOutlined(cr, Mix(dim, bright, t), kInkBrown, 2);
      }
      textX += 22;
    }
    Lettering(c.Cr(), text, textX, h / 2.0, size, Mix(dim, bright, t), w - 40.0 - (pauseSymbol ? 44 : 0));
    animation.frames.push_back({c.ToImage(), 0, 0});
  }
  return animation;
}

// The time marker: a small sun whose rays turn; it sits on the 8 rows of the
// clock track below y 11.
AnimationSpec TimeMarker() {
  AnimationSpec animation = Extra("Segnatempo", "SegnaTempo_", 8, false);
  for (int f = 0; f < 2; ++f) {
    Canvas c(9, 8);
    cairo_t* cr = c.Cr();
    SetColour(cr, Rgb(230, 120, 20));
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 4; ++i) {
      const double a = i * M_PI / 4 + f * M_PI / 8;
      cairo_move_to(cr, 4.5 - 4.2 * std::cos(a), 4 - 3.8 * std::sin(a));
      cairo_line_to(cr, 4.5 + 4.2 * std::cos(a), 4 + 3.8 * std::sin(a));
    }
    cairo_stroke(cr);
    cairo_arc(cr, 4.5, 4, 2.4, 0, 2 * M_PI);
    FillOutlined(cr, Rgb(255, 220, 60), Rgb(150, 70, 10), 1.0);
    animation.frames.push_back({c.ToImage(), 0, 0});
  }
  return animation;
}

// A medal on a ribbon in the colour of its skill: transport, milking,
// cleaning, affinity.
AnimationSpec Medal(int skill) {
  static const Colour kRibbon[4] = {Rgb(60, 110, 200), Rgb(240, 240, 230), Rgb(70, 160, 70), Rgb(210, 50, 60)};
  const std::string n = std::to_string(skill + 1);
  AnimationSpec animation = Extra(("Medaglia" + n).c_str(), ("Medaglia" + n + "_").c_str(), 20, true);
  for (int f = 0; f < 2; ++f) {
    Canvas c(12, 18);
    cairo_t* cr = c.Cr();
    PolygonPath(cr, {1.5, 0.5, 10.5, 0.5, 8, 9, 4, 9});
    FillOutlined(cr, kRibbon[skill], kInkBrown, 1.0);
    cairo_arc(cr, 6, 12, 5, 0, 2 * M_PI);
    FillOutlined(cr, f == 0 ? Rgb(236, 186, 52) : Rgb(255, 224, 110), Rgb(120, 70, 10), 1.0);
    cairo_arc(cr, 6, 12, 2.5, 0, 2 * M_PI);
    SetColour(cr, Rgb(200, 140, 30));
    cairo_fill(cr);
    animation.frames.push_back({c.ToImage(), 0, 0});
  }
  return animation;
}

}  // namespace

void GenerateExtras(AssetSink& sink) {
  sink.Animation(GlowingSign("GameOver", "GameOver_", "FINE PARTITA", 340, 110, 40, Rgb(200, 60, 30), Rgb(255, 180, 60),
                             8, false));
  sink.Animation(GlowingSign("Pausa", "Pausa_", "PAUSA", 240, 90, 38, Rgb(240, 220, 170), Rgb(255, 250, 220), 4, true));
  sink.Animation(TimeMarker());
  for (int skill = 0; skill < 4; ++skill) sink.Animation(Medal(skill));
}

}  // namespace artgen
