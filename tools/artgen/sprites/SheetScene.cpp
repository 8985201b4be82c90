// The sample farm scene of the contact sheets: terrain tiles, a walled stall
// built the way the game builds it, buildings, animals, a farmer, a vehicle.
#include "tools/artgen/sprites/SheetScene.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/artgen/sprites/SheetCanvas.h"
#include "tools/artgen/sprites/Sprites.h"

namespace artgen::sprites {
namespace {

// The scroll position of the view: the scene's map pixels minus this are
// canvas pixels, as on the play screen.
constexpr int kViewX = -190, kViewY = -150;
constexpr int kWidth = 760, kHeight = 500;

struct Placed {
  const AnimationSpec* spec;
  int frame;
  int anchorX, anchorY;  // map pixels
  bool ground;
};

struct Scene {
  std::map<std::string, const AnimationSpec*> byFolder;
  std::vector<Placed> items;

  const AnimationSpec* Find(const std::string& folder) const {
    const auto it = byFolder.find(folder);
    return it == byFolder.end() ? nullptr : it->second;
  }

  // A building on cell (x, y): anchor (32 (x - y) + 12, 16 (x + y) + 28).
  void Building(const std::string& name, int x, int y, int frame = -1, bool ground = false) {
    const AnimationSpec* spec = Find("Edifici\\" + name + "\\Finito");
    if (spec == nullptr) return;
    const int last = static_cast<int>(spec->frames.size()) - 1;
    items.push_back({spec, frame < 0 ? last : std::min(frame, last), 32 * (x - y) + 12, 16 * (x + y) + 28, ground});
  }

  // A creature at world point (wx, wy): anchor (trunc(wx - wy) + 44, trunc(wx + wy + 1) / 2 + 28).
  void Creature(const std::string& folder, float wx, float wy, int frame = 0, bool ground = false) {
    const AnimationSpec* spec = Find(folder);
    if (spec == nullptr) return;
    items.push_back({spec, frame, static_cast<int>(wx - wy) + 44, static_cast<int>(wx + wy + 1) / 2 + 28, ground});
  }
};

// The stall's wall pieces, laid as the game lays them around (x0, y0, x1, y1).
void Stall(Scene& s, int x0, int y0, int x1, int y1) {
  const int m = (x0 + x1) / 2, n = (y0 + y1) / 2;
  s.Building("StallaA", x0, y0);
  for (int i = x0 + 1; i < x1; ++i)
    if (i != m) s.Building("StallaSD", i, y0);
  s.Building("StallaTDS", x1, y0);
  for (int j = y0 + 1; j < y1; ++j) s.Building("StallaDS", x0, j);
  for (int j = y0 + 1; j < y1; ++j)
    if (j != n) s.Building("StallaDS", x1, j);
  s.Building("StallaTSD", x1, y1);
  for (int i = x1 - 1; i > x0; --i) s.Building("StallaSD", i, y1);
  s.Building("StallaS", x0, y1);
}

void Terrain(cairo_t* cr, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      // Tile top-left on the screen: map position + (11, 11) - view.
      const double left = 32.0 * (x - y) + 11 - kViewX, top = 16.0 * (x + y) + 11 - kViewY;
      const bool stall = x >= 2 && x <= 7 && y >= 2 && y <= 6;
      const bool yard = y <= -1 && x >= 1 && x <= 9;
      if (stall) cairo_set_source_rgb(cr, 0.72, 0.64, 0.5);
      else if (yard) cairo_set_source_rgb(cr, 0.62, 0.6, 0.56);
      else cairo_set_source_rgb(cr, 0.42 + 0.03 * ((x + y) & 1), 0.62, 0.3);
      cairo_move_to(cr, left + 32, top);
      cairo_line_to(cr, left + 64, top + 15.5);
      cairo_line_to(cr, left + 32, top + 31);
      cairo_line_to(cr, left, top + 15.5);
      cairo_close_path(cr);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
}

}  // namespace

void WriteScene(const std::string& path, const std::vector<AnimationSpec>& all, int zoom) {
  Scene s;
  for (const AnimationSpec& spec : all) s.byFolder[spec.folder] = &spec;

  Stall(s, 2, 2, 7, 6);
  s.Building("Giaciglio", 3, 5, 4, true);
  s.Building("Giaciglio", 4, 5, 1, true);
  s.Building("Mangiatoia", 5, 3, 3);
  s.Building("Abbeveratoio", 6, 5);
  s.Building("Fienile1", 2, -2);
  s.Building("Silos", 6, -3);
  s.Building("Pagliaio", 8, -2);
  s.Building("Albero", 10, 3);
  s.Building("Albero", 12, -1);
  s.Creature("Bovini\\Frisona\\Cammina\\3", 3.6f * 32, 3.4f * 32, 2);
  s.Creature("Bovini\\Bruna\\Dorme\\5", 3 * 32, 5 * 32);
  s.Creature("Bovini\\Jersey\\Bruca\\6", 5 * 32, 4.2f * 32);
  s.Creature("Bovini\\Toro\\Cammina\\4", 10 * 32, 5.5f * 32, 1);
  s.Creature("Bovini\\Frisona\\Muggisce\\2", 11.5f * 32, 1.5f * 32, 3);
  s.Creature("Fattori\\CammFieno\\6", 8.5f * 32, 1.2f * 32, 3);
  s.Creature("Fattori\\Scopa\\5", 6.2f * 32, 3.6f * 32, 1);
  s.Creature("Fiori\\Fiore1", 9 * 32, 6 * 32, 0, true);
  s.Creature("Fiori\\Fiore2", 11 * 32, 4 * 32, 0, true);
  s.Creature("Vetture\\Camion\\Cammina\\4", 3 * 32, -5 * 32);

  // The game's order: ground things first, then by anchor y, ties as listed.
  std::stable_sort(s.items.begin(), s.items.end(), [](const Placed& a, const Placed& b) {
    if (a.ground != b.ground) return a.ground;
    return !a.ground && a.anchorY < b.anchorY;
  });

  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth * zoom, kHeight * zoom);
  cairo_t* cr = cairo_create(canvas);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_paint(cr);
  Terrain(cr, -2, -8, 14, 8);
  for (const Placed& p : s.items)
    DrawFrame(cr, p.spec->frames[static_cast<size_t>(p.frame)], p.anchorX - kViewX, p.anchorY - kViewY);
  cairo_destroy(cr);
  cairo_surface_write_to_png(canvas, path.c_str());
  cairo_surface_destroy(canvas);
  std::printf("%s\n", path.c_str());
}

}  // namespace artgen::sprites
