// The front end's pictures: its screens ("Intro\<screen>"), its looping
// animations, its buttons (four frames: lit, pressed, normal, disabled) and
// the saved-game icon "Intro\LoadSave". The names and places are those of
// FrontEndNames.h, which the front-end script is written against.
#include <cmath>
#include <string>

#include "tools/artgen/ButtonPainter.h"
#include "tools/artgen/FrontEndNames.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Panels.h"

namespace artgen {

namespace {

constexpr int kW = 800, kH = 600;

// ---- the landscape behind every screen ----

void Cloud(cairo_t* cr, double x, double y, double scale) {
  SetColour(cr, Rgb(255, 255, 255, 0.85));
  static constexpr double kPuffs[][3] = {{0, 0, 18}, {22, -8, 22}, {46, 0, 17}, {24, 6, 16}};
  for (const auto& puff : kPuffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + puff[0] * scale, y + puff[1] * scale, puff[2] * scale, 0, 2 * M_PI);
  }
  cairo_fill(cr);
}

void Hill(cairo_t* cr, double baseY, double amplitude, double phase, const Colour& top, const Colour& bottom) {
  cairo_move_to(cr, 0, kH);
  for (int x = 0; x <= kW; x += 10)
    cairo_line_to(cr, x,
                  baseY - amplitude * (0.6 * std::sin(x * 0.008 + phase) + 0.4 * std::sin(x * 0.019 + 2 * phase)));
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  FillLinear(cr, 0, baseY - amplitude, 0, kH, top, bottom);
  cairo_new_path(cr);
}

void Barn(cairo_t* cr, double x, double y, double s) {
  const Colour red = Rgb(186, 58, 42), roof = Rgb(92, 64, 52), white = Rgb(246, 240, 226);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  auto poly = [cr](std::initializer_list<double> points, const Colour& fill) {
    PolygonPath(cr, points);
    FillOutlined(cr, fill, kInkBrown, 1.5);
  };
  poly({60, 40, 120, 30, 120, 100, 60, 110}, Shade(red, -0.25));  // side in shade
  poly({0, 40, 30, 5, 60, 40, 60, 110, 0, 110}, red);             // front, lit from the left
  poly({30, 5, 90, -5, 120, 30, 60, 40}, roof);
  poly({18, 60, 42, 60, 42, 110, 18, 110}, white);
  cairo_move_to(cr, 18, 60);
  cairo_line_to(cr, 42, 110);
  cairo_move_to(cr, 42, 60);
  cairo_line_to(cr, 18, 110);
  cairo_stroke(cr);
  poly({24, 28, 36, 28, 36, 40, 24, 40}, Rgb(250, 220, 120));        // hay loft window
  poly({128, 10, 150, 10, 150, 110, 128, 110}, Rgb(206, 210, 214));  // silo beside it
  cairo_arc(cr, 139, 10, 11, M_PI, 2 * M_PI);
  FillOutlined(cr, Rgb(150, 156, 166), kInkBrown, 1.5);
  cairo_restore(cr);
}

void FenceRow(cairo_t* cr, double y) {
  for (int x = 10; x < kW; x += 46) {
    cairo_rectangle(cr, x, y - 30, 6, 34);
    SetColour(cr, Rgb(150, 104, 60));
    cairo_fill_preserve(cr);
    SetColour(cr, kInkBrown);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  for (double ry : {y - 24, y - 12}) {
    cairo_rectangle(cr, 0, ry, kW, 5);
    SetColour(cr, Rgb(176, 126, 76));
    cairo_fill_preserve(cr);
    SetColour(cr, kInkBrown);
    cairo_stroke(cr);
  }
}

void Landscape(Canvas& c) {
  cairo_t* cr = c.Cr();
  Rng rng(7007);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillLinear(cr, 0, 0, 0, 330, Rgb(115, 173, 230), Rgb(219, 235, 242));
  cairo_new_path(cr);
  // Sun in the upper left, where the light of every picture comes from.
  cairo_pattern_t* glow = cairo_pattern_create_radial(90, 80, 10, 90, 80, 120);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.8, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  SetColour(cr, Rgb(255, 240, 170));
  cairo_arc(cr, 90, 80, 30, 0, 2 * M_PI);
  cairo_fill(cr);
  Cloud(cr, 230, 70, 1.2);
  Cloud(cr, 560, 110, 1.0);
  Cloud(cr, 690, 50, 0.8);
  Hill(cr, 300, 30, 0.5, Rgb(140, 176, 150), Rgb(120, 160, 120));  // far hills
  Hill(cr, 345, 28, 2.0, Rgb(120, 178, 80), Rgb(84, 140, 56));     // meadow
  Barn(cr, 70, 230, 1.0);
  Hill(cr, 470, 20, 4.0, Rgb(104, 164, 64), Rgb(70, 122, 44));  // foreground
  for (int i = 0; i < 900; ++i) {                               // grass strokes, denser and longer toward the front
    const double y = rng.Range(440, kH), x = rng.Range(0, kW), len = 3 + (y - 440) * 0.06;
    SetColour(cr, Shade(Rgb(90, 150, 56), rng.Range(-0.3, 0.25)));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.Range(-2, 2), y - len);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 40; ++i) {  // flowers
    SetColour(cr, i % 3 == 0 ? Rgb(250, 250, 240) : i % 3 == 1 ? Rgb(250, 210, 60) : Rgb(230, 110, 150));
    const double x = rng.Range(0, kW), y = rng.Range(470, kH);
    cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  FenceRow(cr, 430);
}

// ---- the screens ----

void BoardWithTitle(Canvas& c, int x, int y, int w, int h, const char* title, Rng& rng) {
  Signboard(c, x, y, w, h, rng);
  if (title && *title) Lettering(c.Cr(), title, x + w / 2.0, y + 36, 28, Rgb(252, 236, 190), w - 40.0);
}

void TitleLettering(cairo_t* cr, double cx, double cy) { Lettering(cr, "NUVO", cx, cy, 96, Rgb(252, 230, 150)); }

// Ten saved-game places in two columns, where the game puts the icon of a
// used slot; each shows "Vuoto" and its number until then.
void SlotPlaces(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  for (int i = 0; i < 10; ++i) {
    const int x = 800 * (345 + 221 * (i / 5)) / 1024, y = 600 * (184 + 96 * (i % 5)) / 768;
    ParchmentBoard(c, x, y, frontend::kSlotWidth, frontend::kSlotHeight, rng);
    SetColour(cr, Rgb(150, 130, 100));
    SetFont(cr, 14, false);
    TextCentred(cr, "Vuoto", x + 62, y + frontend::kSlotHeight / 2.0);
    SetColour(cr, Rgb(120, 60, 20));
    SetFont(cr, 22);
    TextCentred(cr, std::to_string(i + 1), x + 145, y + frontend::kSlotHeight / 2.0);
  }
}

// A blackboard for the script's green texts.
void Blackboard(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 4);
  SetColour(cr, Rgb(34, 52, 40));
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb(120, 84, 46));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

Image Screen(const frontend::ScreenName& screen) {
  Canvas c(kW, kH);
  Landscape(c);
  cairo_t* cr = c.Cr();
  Rng rng(8008);
  const std::string name = screen.name;
  if (name == "Titolo") {
    TitleLettering(cr, 400, 100);
    Lettering(cr, "La fattoria da latte", 400, 172, 26, Rgb(255, 250, 236));
    Blackboard(cr, 296, 552, 208, 30);  // under a line of script text at (310, 560)
  } else if (name == "Menu") {
    TitleLettering(cr, 400, 100);
    BoardWithTitle(c, 250, 165, 300, 275, "", rng);
  } else if (name == "Carica" || name == "Salva") {
    BoardWithTitle(c, 245, 62, 385, 528, screen.title, rng);
    SlotPlaces(c, rng);
  } else if (name == "Comandi") {
    BoardWithTitle(c, 220, 110, 360, 475, screen.title, rng);
    Blackboard(cr, 230, 372, 340, 120);
  } else if (name == "Riconoscimenti") {
    BoardWithTitle(c, 220, 76, 360, 514, screen.title, rng);
    Blackboard(cr, 232, 146, 336, 360);
  } else {  // "Caricamento"
    BoardWithTitle(c, 250, 250, 300, 100, "", rng);
    Lettering(cr, screen.title, 400, 300, 30, Rgb(252, 236, 190));
  }
  // Every screen is opaque: the script draws on it with the colour key.
  Image image = c.ToImage();
  for (Rgba& p : image.pixels) p.a = 255;
  return image;
}

// ---- animations ----

// The title with a glint running across its letters, then a pause.
AnimationSpec LogoAnimation(const frontend::AnimationName& place) {
  constexpr int kLogoW = 400, kLogoH = 120, kFrames = 16, kGlintFrames = 10;
  AnimationSpec animation{std::string("Intro\\") + place.name, std::string(place.name) + "_", {}, 30};
  for (int f = 0; f < kFrames; ++f) {
    Canvas c(kLogoW, kLogoH);
    cairo_t* cr = c.Cr();
    TitleLettering(cr, 400 - place.x, 100 - place.y);
    if (f < kGlintFrames) {
      // ATOP: the glint lights only where the letters are.
      const double gx = -60 + (kLogoW + 120) * f / (kGlintFrames - 1.0);
      cairo_pattern_t* band = cairo_pattern_create_linear(gx - 40, 0, gx + 40, kLogoH);
      cairo_pattern_add_color_stop_rgba(band, 0, 1, 1, 1, 0);
      cairo_pattern_add_color_stop_rgba(band, 0.5, 1, 1, 0.95, 0.75);
      cairo_pattern_add_color_stop_rgba(band, 1, 1, 1, 1, 0);
      cairo_set_source(cr, band);
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      cairo_paint(cr);
      cairo_pattern_destroy(band);
    }
    animation.frames.push_back({c.ToImage(), 0, 0});
  }
  return animation;
}

// A windmill on the hill, its sails turning: eight frames to a quarter turn.
AnimationSpec MillAnimation(const frontend::AnimationName& place) {
  constexpr int kMillW = 100, kMillH = 130, kFrames = 8;
  AnimationSpec animation{std::string("Intro\\") + place.name, std::string(place.name) + "_", {}, 16};
  for (int f = 0; f < kFrames; ++f) {
    Canvas c(kMillW, kMillH);
    cairo_t* cr = c.Cr();
    PolygonPath(cr, {38, 128, 44, 52, 56, 52, 62, 128});  // tower
    FillOutlined(cr, Rgb(236, 226, 204), kInkBrown, 1.5);
    cairo_rectangle(cr, 46, 108, 8, 20);  // door
    SetColour(cr, Rgb(110, 70, 40));
    cairo_fill(cr);
    PolygonPath(cr, {40, 54, 50, 40, 60, 54});  // cap
    FillOutlined(cr, Rgb(150, 70, 50), kInkBrown, 1.5);
    const double hubX = 50, hubY = 50, turn = f * (M_PI / 2) / kFrames;
    for (int sail = 0; sail < 4; ++sail) {
      cairo_save(cr);
      cairo_translate(cr, hubX, hubY);
      cairo_rotate(cr, turn + sail * M_PI / 2);
      cairo_rectangle(cr, 4, -1.5, 42, 3);
      SetColour(cr, Rgb(120, 80, 44));
      cairo_fill(cr);
      cairo_rectangle(cr, 12, 1.5, 32, 9);
      FillOutlined(cr, Rgb(246, 240, 226), kInkBrown, 1.0);
      cairo_restore(cr);
    }
    cairo_arc(cr, hubX, hubY, 3.5, 0, 2 * M_PI);
    SetColour(cr, Rgb(90, 60, 40));
    cairo_fill(cr);
    animation.frames.push_back({c.ToImage(), 0, 0});
  }
  return animation;
}

// A front-end button: frame 0 lit, 1 pressed, 2 normal, 3 disabled.
AnimationSpec FrontEndButton(const frontend::ButtonName& button) {
  const ButtonDesign design{
      button.name, button.width, button.height, button.label[0] ? ButtonShape::kFrontEnd : ButtonShape::kSlot,
      {},          button.label};
  AnimationSpec animation{std::string("Intro\\") + button.name, std::string(button.name) + "_", {}, 10};
  for (ButtonState state :
       {ButtonState::kSelected, ButtonState::kPressed, ButtonState::kEnabled, ButtonState::kDisabled})
    animation.frames.push_back({PaintButton(design, state), 0, 0});
  return animation;
}

// The icon of a used saved-game slot: a dark board for the three green
// lines the game writes on it (month and year, hour, farm value), opaque
// because the game copies it onto the screen without a colour key. The
// slot's number stays visible to its right.
AnimationSpec SlotIcon() {
  constexpr int kIconW = 124, kIconH = frontend::kSlotHeight;
  Canvas c(kIconW, kIconH);
  cairo_t* cr = c.Cr();
  cairo_rectangle(cr, 0, 0, kIconW, kIconH);
  SetColour(cr, Rgb(236, 226, 204));
  cairo_fill(cr);
  Blackboard(cr, 2.5, 2.5, kIconW - 5, kIconH - 5);
  Image image = c.ToImage();
  for (Rgba& p : image.pixels) p = {p.r, p.g, p.b, 255};
  return AnimationSpec{"Intro\\LoadSave", "ICONA_", {{image, 0, 0}}, 10};
}

}  // namespace

void GenerateFrontEnd(AssetSink& sink) {
  for (const frontend::ScreenName& screen : frontend::kScreens)
    sink.Picture(std::string("Intro\\") + screen.name, Screen(screen));
  for (const frontend::AnimationName& place : frontend::kAnimations)
    sink.Animation(std::string(place.name) == "Logo" ? LogoAnimation(place) : MillAnimation(place));
  for (const frontend::ButtonName& button : frontend::kButtons) sink.Animation(FrontEndButton(button));
  sink.Animation(SlotIcon());
}

}  // namespace artgen
