// "Screens\GameScr", the frame of the play screen, and "Screens\Credits",
// the picture that scrolls through the side panel.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Generators.h"
#include "tools/artgen/Panels.h"

namespace artgen {

namespace {

constexpr int kScreenW = 800, kScreenH = 600;
// The map view, which the game paints itself: left transparent.
constexpr int kViewLeft = 11, kViewTop = 11, kViewRight = 586, kViewBottom = 553;

// The clock track: the time marker slides from x 603 over 185 pixels at y 11.
void ClockTrack(Canvas& c) {
  cairo_t* cr = c.Cr();
  const double x = 601, y = 10, w = 190, h = 10;
  cairo_pattern_t* sky = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.96, 0.74, 0.62);   // dawn
  cairo_pattern_add_color_stop_rgb(sky, 0.25, 0.62, 0.82, 0.96);  // morning
  cairo_pattern_add_color_stop_rgb(sky, 0.75, 0.56, 0.78, 0.96);  // afternoon
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.98, 0.62, 0.36);   // evening
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  SetColour(cr, Rgb(255, 255, 255, 0.5));
  cairo_set_line_width(cr, 1.0);
  for (int hour = 1; hour < 12; ++hour) {  // faint hour marks
    const double tx = std::floor(603 + 185.0 * hour / 12) + 0.5;
    cairo_move_to(cr, tx, y + 6);
    cairo_line_to(cr, tx, y + h - 1);
  }
  cairo_stroke(cr);
  Groove(cr, x, y, w, h);
}

void SidePanel(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  ClockTrack(c);
  ParchmentBoard(c, 606, 19, 180, 17, rng);  // calendar, written centred at (696, 19)
  Groove(cr, 683, 39, 26, 26);               // well of the new-day button at (686, 42)
  ParchmentBoard(c, 604, 65, 184, 36, rng);  // money and total, centred at (696, 68) and (696, 85)
  // Tabs at y 112 stand on a dark shelf that opens into the menu board.
  cairo_rectangle(cr, 600, 108, 192, 40);
  SetColour(cr, Rgb(70, 44, 24));
  cairo_fill(cr);
  ParchmentBoard(c, 600, 145, 192, 147, rng);  // sub-menus (y 150), commands, lists, management
  SetColour(cr, Rgb(150, 120, 80, 0.6));       // a rule under the sub-menu row
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, 606, 180.5);
  cairo_line_to(cr, 786, 180.5);
  cairo_stroke(cr);
  ParchmentBoard(c, 600, 294, 192, 236, rng);  // information panel, balances and credits (604..787 x 298..524)
  // A brass name plate under the information panel.
  RoundedRect(cr, 656.5, 533.5, 80, 16, 3);
  FillLinear(cr, 0, 533, 0, 550, Rgb(236, 204, 120), Rgb(170, 126, 50));
  SetColour(cr, kInkBrown);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  SetColour(cr, Rgb(96, 60, 20));
  SetFont(cr, 11);
  TextCentred(cr, "NUVO", 696.5, 541.5);
  for (double y : {40.0, 104.0}) {  // brass screws between the boards
    for (double x : {594.0, 798.0 - 4}) {
      SetColour(cr, Rgb(196, 160, 80));
      cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

void BottomStrip(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  ParchmentBoard(c, 8, 562, 474, 32, rng);    // hover text from (16, 572)
  Groove(cr, 485, 565, 50, 28);               // milk-quality indicator at (488, 568)
  ParchmentBoard(c, 534, 562, 62, 32, rng);   // stored milk from (536, 572)
  ParchmentBoard(c, 601, 562, 195, 32, rng);  // about, slower, faster, speed line, credits
}

Image DrawGameScreen() {
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.Cr();
  Rng rng(1001);
  WoodFill(c, 0, 0, kScreenW, kScreenH, kWood, rng);
  // The strip above the side panel is a little darker, under the window buttons.
  WoodFill(c, 0, 0, kScreenW, 10, Shade(kWood, -0.15), rng);
  SidePanel(c, rng);
  BottomStrip(c, rng);
  // A dark bevel around the map view.
  Groove(cr, kViewLeft - 1, kViewTop - 1, kViewRight - kViewLeft + 2, kViewBottom - kViewTop + 2);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, kViewLeft, kViewTop, kViewRight - kViewLeft, kViewBottom - kViewTop);
  cairo_fill(cr);
  return c.ToImage();
}

// ---- credits ----

struct CreditLine {
  const char* text;
  double size;
  bool heading;
};

constexpr CreditLine kCredits[] = {
    {"NUVO", 22, true},
    {"La fattoria da latte", 11, false},
    {"", 10, false},
    {"Progetto e programma", 10, true},
    {"Il gruppo di Nuvo", 11, false},
    {"", 10, false},
    {"Grafica", 10, true},
    {"Disegnata dal codice,", 11, false},
    {"pixel per pixel", 11, false},
    {"", 10, false},
    {"Suoni", 10, true},
    {"Muggiti, motori e clacson", 11, false},
    {"sintetizzati", 11, false},
    {"", 10, false},
    {"Consulenza bovina", 10, true},
    {"Bruna, Jersey e Frisona", 11, false},
    {"e il Toro", 11, false},
    {"", 10, false},
    {"Grazie per aver giocato!", 11, true},
};

constexpr int kCreditsWidth = 184;

Image DrawCredits() {
  double height = 20;
  for (const CreditLine& line : kCredits) height += line.size * 1.6;
  height += 20;
  const int h = static_cast<int>(std::ceil(height));
  Canvas c(kCreditsWidth, h);
  cairo_t* cr = c.Cr();
  Rng rng(2002);
  ParchmentBoard(c, 0, 0, kCreditsWidth, h, rng);
  double y = 20;
  for (const CreditLine& line : kCredits) {
    SetColour(cr, line.heading ? Rgb(140, 60, 20) : kInkBrown);
    SetFont(cr, line.size, line.heading);
    TextCentred(cr, line.text, kCreditsWidth / 2.0, y + line.size * 0.6, kCreditsWidth - 12);
    y += line.size * 1.6;
  }
  return c.ToImage();
}

}  // namespace

void GenerateScreens(AssetSink& sink) {
  sink.Picture("Screens\\GameScr", DrawGameScreen());
  sink.Picture("Screens\\Credits", DrawCredits());
}

}  // namespace artgen
