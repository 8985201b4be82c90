#include "tools/artgen/Icons.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "tools/artgen/AssetEncoding.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/sprites/Cows.h"
#include "tools/artgen/sprites/IsoView.h"
#include "tools/artgen/sprites/Renderer.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;
using sprites::Affine;
using sprites::Breed;
using sprites::CowAction;
using sprites::Mat3;

// The cow turned three quarters toward the viewer, as the herd is seen most.
constexpr int kDirection = 2;
// The cow spans this share of the icon's width.
constexpr double kCowShare = 0.8;
constexpr int kWindowIconSize = 64;

Frame RenderCow(float scale) {
  sprites::RenderSettings settings;
  settings.placement =
      Affine::Linear(Mat3::RotateZ(sprites::PictureHeading(kDirection)) * Mat3::Scale({scale, scale, scale}));
  return sprites::RenderFrame(sprites::BuildCow(Breed::kFrisona, CowAction::kGraze, 0), settings);
}

// The cow drawn so that it fills kCowShare of size: rendered at the scale
// that gives it that width, so that every size stays sharp.
Frame CowForSize(int size) {
  const int unitWidth = std::max(1, RenderCow(1.0f).image.width);
  return RenderCow(static_cast<float>(size * kCowShare / unitWidth));
}

// A round badge: sky above, meadow below, the cow standing in the middle.
void PaintIcon(Canvas& canvas, const Frame& cow) {
  cairo_t* cr = canvas.Cr();
  const double size = canvas.Width();
  const double r = size / 2 - std::max(0.5, size / 64);
  EllipsePath(cr, size / 2, size / 2, r, r);
  FillLinear(cr, 0, 0, 0, size, Rgb(150, 200, 240), Rgb(200, 228, 245));
  cairo_new_path(cr);
  cairo_save(cr);
  EllipsePath(cr, size / 2, size / 2, r, r);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, size * 0.58, size, size);
  FillLinear(cr, 0, size * 0.58, 0, size, Rgb(110, 170, 70), Rgb(60, 120, 40));
  cairo_new_path(cr);
  cairo_restore(cr);
  EllipsePath(cr, size / 2, size / 2, r, r);
  SetColour(cr, Rgb(46, 94, 30));
  cairo_set_line_width(cr, std::max(1.0, size / 32));
  cairo_stroke(cr);
  const double x = (size - cow.image.width) / 2;
  const double y = size * 0.56 - cow.image.height / 2.0;
  canvas.Blit(cow.image, std::floor(x), std::floor(y));
}

bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  return out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
         out.flush();
}

}  // namespace

const std::vector<int>& IconSizes() {
  static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
  return sizes;
}

std::vector<std::string> WriteIcons(const fs::path& dir) {
  std::vector<std::string> errors;
  for (int size : IconSizes()) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path folder = dir / name / "apps";
    std::error_code error;
    fs::create_directories(folder, error);
    Canvas canvas(size, size);
    PaintIcon(canvas, CowForSize(size));
    const fs::path file = folder / "nuvo.png";
    if (cairo_surface_write_to_png(cairo_get_target(canvas.Cr()), file.c_str()) != CAIRO_STATUS_SUCCESS) {
      errors.push_back("cannot write " + file.string());
    }
  }
  Canvas window(kWindowIconSize, kWindowIconSize);
  PaintIcon(window, CowForSize(kWindowIconSize));
  if (!WriteFile(dir / "Nuvo.bmp", EncodeBmp24(window.ToImage())))
    errors.push_back("cannot write " + (dir / "Nuvo.bmp").string());
  return errors;
}

}  // namespace artgen
