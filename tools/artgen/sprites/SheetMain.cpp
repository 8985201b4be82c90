// sprites_sheet OUT_DIR [FOLDER_PART [ZOOM [FRAME]]]: renders the sprite set and
// writes contact sheets (PNG, magnified) to look at: one per group of
// animations, each frame shown over the map tile or footprint of its anchor,
// and a small farm scene put together the way the game draws it.
// FOLDER_PART keeps only the animations whose folder contains it; FRAME shows
// only that frame of each, side by side.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/sprites/SheetCanvas.h"
#include "tools/artgen/sprites/SheetScene.h"
#include "tools/artgen/sprites/Sprites.h"

namespace {

constexpr int kLabelHeight = 14;

using artgen::AnimationSpec;
using artgen::Frame;
using namespace artgen::sprites;

// Sheets group the animations by folder: up to the set for cows and farmers
// (eight direction rows each), the kind for buildings and vehicles.
std::string SheetName(const std::string& folder) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = folder.find('\\', start);
    parts.push_back(folder.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (parts[0] == "Bovini") return "cows_" + parts[1] + "_" + parts[2];
  if (parts[0] == "Fattori") return "farmers_" + parts[1];
  if (parts[0] == "Edifici") return parts[2] == "Negato" ? "buildings_negato" : "buildings";
  if (parts[0] == "Vetture") return "vehicles";
  return "scenery";
}

bool IsBuilding(const AnimationSpec& spec) { return spec.folder.rfind("Edifici", 0) == 0; }

// Each animation gets a label line and then its frames, at most `perRow` a
// line, every frame of one animation drawn with its anchor at the same place
// in its cell so that the motion shows as the game plays it.
void WriteSheet(const std::string& path, const std::vector<const AnimationSpec*>& specs, int zoom) {
  int cellW = 60, cellH = 30;
  for (const AnimationSpec* spec : specs) {
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const Frame& f : spec->frames) {
      left = std::min(left, f.offsetX);
      top = std::min(top, f.offsetY);
      right = std::max(right, f.offsetX + f.image.width);
      bottom = std::max(bottom, f.offsetY + f.image.height);
    }
    cellW = std::max(cellW, right - left + 24);
    cellH = std::max(cellH, bottom - top + 24);
  }
  const int perRow = std::max(1, 1500 / (cellW * zoom));
  int lines = 0;
  for (const AnimationSpec* spec : specs) lines += (static_cast<int>(spec->frames.size()) + perRow - 1) / perRow;
  const int width = std::max(perRow * cellW, 600 / zoom);
  const int height = static_cast<int>(specs.size()) * kLabelHeight + lines * cellH;
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * zoom, height * zoom);
  cairo_t* cr = cairo_create(canvas);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_rgb(cr, 0.55, 0.68, 0.38);
  cairo_paint(cr);
  cairo_set_font_size(cr, 9);
  double y = 0;
  for (const AnimationSpec* specPointer : specs) {
    const AnimationSpec& spec = *specPointer;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, 4, y + 11);
    char label[200];
    std::snprintf(label, sizeof label, "%s  %s  %zu fr  %d/10 s%s  fp %dx%d", spec.folder.c_str(), spec.prefix.c_str(),
                  spec.frames.size(), spec.cycleTenths, spec.pingPong ? " pp" : "", spec.footprintWidth,
                  spec.footprintHeight);
    cairo_show_text(cr, label);
    y += kLabelHeight;
    int left = 0, top = 0;
    for (const Frame& f : spec.frames) {
      left = std::min(left, f.offsetX);
      top = std::min(top, f.offsetY);
    }
    for (size_t i = 0; i < spec.frames.size(); ++i) {
      const int column = static_cast<int>(i) % perRow;
      if (i > 0 && column == 0) y += cellH;
      const double ax = column * cellW + 12 - left, ay = y + 12 - top;
      cairo_set_line_width(cr, 0.5);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
      if (IsBuilding(spec)) FootprintOutline(cr, ax, ay, spec.footprintWidth, spec.footprintHeight);
      else TileDiamond(cr, ax, ay);
      cairo_stroke(cr);
      DrawFrame(cr, spec.frames[i], ax, ay);
      cairo_set_source_rgb(cr, 1, 0, 1);
      cairo_rectangle(cr, ax, ay, 1, 1);
      cairo_fill(cr);
    }
    y += cellH;
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(canvas, path.c_str());
  cairo_surface_destroy(canvas);
  std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: sprites_sheet OUT_DIR [FOLDER_PART [ZOOM [FRAME]]]\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string only = argc > 2 ? argv[2] : "";
  const int zoom = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  const int onlyFrame = argc > 4 ? std::atoi(argv[4]) : -1;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<AnimationSpec> all = artgen::RenderSprites();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t frames = 0;
  for (const AnimationSpec& spec : all) frames += spec.frames.size();
  std::printf("rendered %zu animations, %zu frames in %.2f s\n", all.size(), frames, seconds);

  std::map<std::string, std::vector<const AnimationSpec*>> sheets;
  for (const AnimationSpec& spec : all)
    if (spec.folder.find(only) != std::string::npos) sheets[SheetName(spec.folder)].push_back(&spec);
  // One frame of each animation: all in one sheet, a row per group.
  if (onlyFrame >= 0) {
    std::vector<AnimationSpec> rows;
    for (const auto& [name, specs] : sheets) {
      AnimationSpec row = *specs.front();
      row.frames.clear();
      for (const AnimationSpec* spec : specs)
        row.frames.push_back(spec->frames[std::min(spec->frames.size() - 1, static_cast<size_t>(onlyFrame))]);
      rows.push_back(std::move(row));
    }
    std::vector<const AnimationSpec*> pointers;
    for (const AnimationSpec& row : rows) pointers.push_back(&row);
    WriteSheet(out + "/frame" + std::to_string(onlyFrame) + ".png", pointers, zoom);
    return 0;
  }
  for (const auto& [name, specs] : sheets) WriteSheet(out + "/" + name + ".png", specs, zoom);
  if (only.empty()) WriteScene(out + "/scene.png", all, 2);
  return 0;
}
