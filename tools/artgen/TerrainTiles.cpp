#include "tools/artgen/TerrainTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Generators.h"
#include "tools/artgen/Rng.h"

namespace artgen {

namespace {

// Tile geometry in tile pixels: the diamond's corners, centre and the middle
// of each edge. A step of one cell along the map's x axis moves (32, 16) on
// the screen, along its y axis (-32, 16).
struct Point {
  double x, y;
};
constexpr Point kTop{32, -0.5}, kRight{64, 15.5}, kBottom{32, 31.5}, kLeft{0, 15.5}, kCentre{32, 15.5};
constexpr Point kStepX{32, 16}, kStepY{-32, 16};

// Edges by the neighbour they face: upper left (-x), upper right (-y),
// lower right (+x), lower left (+y).
enum Edge { kUpperLeft = 1, kUpperRight = 2, kLowerRight = 4, kLowerLeft = 8 };

struct Segment {
  Point a, b;
};
Segment EdgeSegment(Edge edge) {
  switch (edge) {
    case kUpperLeft: return {kLeft, kTop};
    case kUpperRight: return {kTop, kRight};
    case kLowerRight: return {kRight, kBottom};
    default: return {kBottom, kLeft};
  }
}

Image NoiseFill(int width, int height, Colour base, double amplitude, Rng& rng) {
  Image image(width, height);
  for (Rgba& p : image.pixels) {
    const double n = rng.Range(-amplitude, amplitude);
    auto channel = [n](double c) { return static_cast<uint8_t>(std::lround(std::clamp(c * 255 + n, 0.0, 255.0))); };
    p = {channel(base.r), channel(base.g), channel(base.b), 255};
  }
  return image;
}

// A band of the given depth along the inside of an edge.
void EdgeBand(cairo_t* cr, Edge edge, double depth) {
  const Segment s = EdgeSegment(edge);
  const Point mid{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
  const double dx = kCentre.x - mid.x, dy = kCentre.y - mid.y;
  const double length = std::hypot(dx, dy * 2);  // measured as it looks: rows count double
  const Point v{dx / length * depth * 2, dy / length * depth * 2};
  PolygonPath(cr, {s.a.x, s.a.y, s.b.x, s.b.y, s.b.x + v.x, s.b.y + v.y, s.a.x + v.x, s.a.y + v.y});
}

// ---- ground textures ----------------------------------------------------

// From bare soil to lush grass; the green steps are kept small so that a
// pasture of mixed cells reads as one meadow rather than a chequerboard.
const Colour kGrassByAmount[8] = {Rgb(150, 122, 78), Rgb(132, 136, 72), Rgb(112, 142, 60), Rgb(100, 144, 56),
                                  Rgb(92, 142, 52),  Rgb(84, 138, 50),  Rgb(76, 132, 46),  Rgb(68, 126, 44)};

void Grass(Canvas& c, int amount, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, kGrassByAmount[amount], 9, rng), 0, 0);
  // Blades: more, longer and greener with more grass; dry stubble on bare soil.
  const int blades = 10 + 16 * amount;
  const double length = 1.5 + amount * 0.5;
  cairo_set_line_width(cr, 1.0);
  for (int i = 0; i < blades; ++i) {
    const double x = rng.Range(0, kTileWidth), y = rng.Range(0, kTileHeight);
    const Colour tone = amount == 0 ? Rgb(196, 176, 110) : Shade(kGrassByAmount[amount], rng.Range(-0.35, 0.3));
    SetColour(cr, tone);
    cairo_move_to(cr, x, y);
    const double lean = rng.Range(-1.2, 1.2), height = length * rng.Range(0.6, 1.2);
    cairo_line_to(cr, x + lean, y - height);
    cairo_stroke(cr);
  }
  if (amount == 7) {  // a few clover flowers in the lushest grass
    for (int i = 0; i < 3; ++i) {
      SetColour(cr, i % 2 ? Rgb(250, 250, 240) : Rgb(240, 214, 90));
      const double x = rng.Range(8, 56), y = rng.Range(6, 25);
      cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

const Colour kStallFloor = Rgb(176, 164, 138);

void StallFloor(Canvas& c, int dirt, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, kStallFloor, 7, rng), 0, 0);
  // Loose straw on the concrete.
  cairo_set_line_width(cr, 0.9);
  for (int i = 0; i < 22; ++i) {
    SetColour(cr, Shade(Rgb(222, 190, 100), rng.Range(-0.15, 0.15)));
    const double x = rng.Range(0, kTileWidth), y = rng.Range(0, kTileHeight), a = rng.Range(0, M_PI);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 3 * std::cos(a), y + 1.5 * std::sin(a));
    cairo_stroke(cr);
  }
  // Manure: more and larger patches per dirt level.
  for (int i = 0; i < dirt * 6; ++i) {
    SetColour(cr, Shade(Rgb(104, 74, 38), rng.Range(-0.25, 0.1)));
    const double x = rng.Range(6, 58), y = rng.Range(4, 27), r = rng.Range(1.5, 2.5 + dirt);
    EllipsePath(cr, x, y, r, r / 2);
    cairo_fill(cr);
  }
}

void Curbs(Canvas& c, int edges, Colour curb) {
  cairo_t* cr = c.Cr();
  for (Edge edge : {kUpperLeft, kUpperRight, kLowerRight, kLowerLeft}) {
    if (!(edges & edge)) continue;
    SetColour(cr, curb);
    EdgeBand(cr, edge, 3.0);
    cairo_fill(cr);
    SetColour(cr, Shade(curb, -0.35));
    const Segment s = EdgeSegment(edge);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, s.a.x, s.a.y);
    cairo_line_to(cr, s.b.x, s.b.y);
    cairo_stroke(cr);
  }
}

const Colour kParlourFloor = Rgb(204, 212, 214);

void ParlourFloor(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, kParlourFloor, 4, rng), 0, 0);
  // Four ceramic tiles per cell: the two centre lines and the two upper
  // edges (the lower edges are the upper edges of the neighbours).
  SetColour(cr, Rgb(160, 170, 176));
  cairo_set_line_width(cr, 1.0);
  for (const Segment& s : {Segment{{16, 7.5}, {48, 23.5}}, Segment{{48, 7.5}, {16, 23.5}}, EdgeSegment(kUpperLeft),
                           EdgeSegment(kUpperRight)}) {
    cairo_move_to(cr, s.a.x, s.a.y);
    cairo_line_to(cr, s.b.x, s.b.y);
  }
  cairo_stroke(cr);
}

void Gravel(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, Rgb(180, 168, 146), 10, rng), 0, 0);
  for (int i = 0; i < 40; ++i) {
    SetColour(cr, Shade(Rgb(150, 140, 124), rng.Range(-0.3, 0.45)));
    const double x = rng.Range(0, kTileWidth), y = rng.Range(0, kTileHeight), r = rng.Range(0.6, 1.5);
    EllipsePath(cr, x, y, r, r * 0.6);
    cairo_fill(cr);
  }
}

void DirtPath(Canvas& c, Rng& rng) { c.Blit(NoiseFill(kTileWidth, kTileHeight, Rgb(146, 112, 74), 12, rng), 0, 0); }

void Road(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, Rgb(104, 102, 100), 8, rng), 0, 0);
  for (int i = 0; i < 26; ++i) {
    SetColour(cr, rng.Unit() < 0.5 ? Rgb(138, 134, 128) : Rgb(80, 78, 78));
    const double x = std::floor(rng.Range(0, kTileWidth)), y = std::floor(rng.Range(0, kTileHeight));
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
  }
}

void MudPuddle(Canvas& c, Rng& rng) {
  cairo_t* cr = c.Cr();
  Grass(c, 3, rng);
  SetColour(cr, Rgb(110, 84, 52));
  EllipsePath(cr, 32, 15.5, 16, 8);
  cairo_fill(cr);
  SetColour(cr, Rgb(128, 150, 160, 0.8));
  EllipsePath(cr, 30, 15, 9, 4.5);
  cairo_fill(cr);
}

// ---- the milking parlour's back walls ------------------------------------

// The outer wall of the parlour seen from above: brick coping with a lighter
// rim on the side that faces the parlour.
void WallTop(Canvas& c, int innerEdges, Rng& rng) {
  cairo_t* cr = c.Cr();
  c.Blit(NoiseFill(kTileWidth, kTileHeight, Rgb(176, 98, 72), 8, rng), 0, 0);
  SetColour(cr, Rgb(132, 70, 52));
  cairo_set_line_width(cr, 1.0);
  // Mortar joints along both map axes.
  for (double t : {0.25, 0.5, 0.75}) {
    cairo_move_to(cr, kLeft.x + (kTop.x - kLeft.x) * t, kLeft.y + (kTop.y - kLeft.y) * t);
    cairo_rel_line_to(cr, kStepX.x, kStepX.y);
    cairo_move_to(cr, kTop.x + (kRight.x - kTop.x) * t, kTop.y + (kRight.y - kTop.y) * t);
    cairo_rel_line_to(cr, kStepY.x, kStepY.y);
  }
  cairo_stroke(cr);
  Curbs(c, innerEdges, Rgb(222, 206, 184));
}

// Ground beside the wall, with the wall's shadow on the edges it touches;
// corner set: only the bottom corner touches it.
void WallShadow(Canvas& c, int edges, bool bottomCorner, Rng& rng) {
  cairo_t* cr = c.Cr();
  Gravel(c, rng);
  SetColour(cr, Rgb(40, 30, 20, 0.35));
  for (Edge edge : {kLowerRight, kLowerLeft}) {
    if (!(edges & edge)) continue;
    EdgeBand(cr, edge, 5.0);
    cairo_fill(cr);
  }
  if (bottomCorner) {
    PolygonPath(cr, {kBottom.x, kBottom.y, 22, 26.5, 42, 26.5});
    cairo_fill(cr);
  }
}

// ---- the property fence --------------------------------------------------

// The fence runs through the middle of its cells; each tile draws the whole
// run through its centre (posts one cell apart) and keeps what falls on its
// diamond, so neighbouring fence tiles join without a seam.
void FenceRun(cairo_t* cr, Point from, Point to) {
  const Colour rail = Rgb(168, 118, 66), dark = Rgb(60, 38, 20);
  for (double lift : {3.0, 6.5}) {
    cairo_move_to(cr, from.x, from.y - lift);
    cairo_line_to(cr, to.x, to.y - lift);
    cairo_set_line_width(cr, 2.6);
    SetColour(cr, dark);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, rail);
    cairo_stroke(cr);
  }
}

void FencePost(cairo_t* cr, Point at) {
  cairo_rectangle(cr, at.x - 1.5, at.y - 9.5, 3, 10);
  SetColour(cr, Rgb(60, 38, 20));
  cairo_fill(cr);
  cairo_rectangle(cr, at.x - 0.5, at.y - 8.5, 1.5, 8);
  SetColour(cr, Rgb(140, 96, 54));
  cairo_fill(cr);
}

// directions: the cells the fence continues into, as steps from the centre.
void Fence(Canvas& c, std::initializer_list<Point> directions, Rng& rng) {
  cairo_t* cr = c.Cr();
  Grass(c, 4, rng);
  // Shadows first, then rails, then the post in front of them.
  SetColour(cr, Rgb(30, 50, 20, 0.3));
  cairo_set_line_width(cr, 2.0);
  for (const Point& d : directions) {
    cairo_move_to(cr, kCentre.x + 2, kCentre.y + 1);
    cairo_line_to(cr, kCentre.x + d.x + 2, kCentre.y + d.y + 1);
  }
  cairo_stroke(cr);
  for (const Point& d : directions) FenceRun(cr, kCentre, {kCentre.x + d.x, kCentre.y + d.y});
  FencePost(cr, kCentre);
}

void DrawTile(Canvas& c, int number, Rng& rng) {
  const Point plusX = kStepX, minusX{-kStepX.x, -kStepX.y}, plusY = kStepY, minusY{-kStepY.x, -kStepY.y};
  if (number <= 7) return Grass(c, number, rng);
  if (number <= 11) return StallFloor(c, number - 8, rng);
  switch (number) {
    case 12: return ParlourFloor(c, rng);
    case 13: return Gravel(c, rng);
    case 14: return DirtPath(c, rng);
    case 15: return Road(c, rng);
    case 24: return StallFloor(c, 0, rng);
    case 31: return MudPuddle(c, rng);
    case 32: return Fence(c, {plusY, plusX}, rng);    // corner (x0, y0)
    case 33: return Fence(c, {minusX, plusY}, rng);   // corner (x1, y0)
    case 34: return Fence(c, {minusX, minusY}, rng);  // corner (x1, y1)
    case 35: return Fence(c, {minusY, plusX}, rng);   // corner (x0, y1)
    case 36:
    case 38: return Fence(c, {minusX, plusX}, rng);  // sides along y0 and y1
    case 37:
    case 39: return Fence(c, {minusY, plusY}, rng);  // sides along x1 and x0
    case 40: return WallShadow(c, 0, true, rng);
    case 41: return WallShadow(c, kLowerLeft, false, rng);
    case 42: return WallShadow(c, kLowerRight, false, rng);
    case 43: return WallTop(c, kLowerRight, rng);
    case 44: return WallTop(c, 0, rng);
    case 45: return WallTop(c, kLowerLeft, rng);
    default: break;
  }
  // Floor edges: the stall and nursery (16..23) and the parlour (25..30).
  static constexpr int kStallEdges[8] = {kUpperLeft | kUpperRight,
                                         kUpperRight | kLowerRight,
                                         kLowerRight | kLowerLeft,
                                         kLowerLeft | kUpperLeft,
                                         kUpperRight,
                                         kLowerRight,
                                         kLowerLeft,
                                         kUpperLeft};
  if (number >= 16 && number <= 23) {
    StallFloor(c, 0, rng);
    return Curbs(c, kStallEdges[number - 16], Rgb(150, 142, 128));
  }
  static constexpr int kParlourEdges[6] = {kUpperRight | kLowerRight,
                                           kLowerRight | kLowerLeft,
                                           kLowerLeft | kUpperLeft,
                                           kUpperLeft | kUpperRight,
                                           kLowerRight,
                                           kLowerLeft};
  if (number >= 25 && number <= 30) {
    ParlourFloor(c, rng);
    return Curbs(c, kParlourEdges[number - 25], Rgb(150, 160, 166));
  }
  Grass(c, 4, rng);  // the numbers the map never writes
}

}  // namespace

bool InTileDiamond(int x, int y) {
  const int halfWidth = 32 - 2 * std::abs(y - 15);
  return y >= 0 && y < kTileHeight && x >= 32 - halfWidth && x < 32 + halfWidth;
}

Image DrawTileSheet() {
  const int rows = kTileCount / kTilesPerRow;
  Image sheet(kTileWidth * kTilesPerRow, kTileHeight * rows);
  for (int number = 0; number < kTileCount; ++number) {
    Canvas c(kTileWidth, kTileHeight);
    Rng rng(0x7E44A1 + static_cast<uint64_t>(number) * 7919);
    DrawTile(c, number, rng);
    const Image tile = c.ToImage();
    const int left = kTileWidth * (number % kTilesPerRow), top = kTileHeight * (number / kTilesPerRow);
    for (int y = 0; y < kTileHeight; ++y)
      for (int x = 0; x < kTileWidth; ++x) {
        Rgba p = InTileDiamond(x, y) ? tile.At(x, y) : Rgba{};
        if (InTileDiamond(x, y)) p.a = 255;  // ground is solid everywhere on the diamond
        sheet.At(left + x, top + y) = p;
      }
  }
  return sheet;
}

namespace {

// Picture numbers of the scene's cells, following how the farm map marks
// its zones.
std::map<std::pair<int, int>, int> SceneCells() {
  std::map<std::pair<int, int>, int> cells;
  Rng rng(99);
  for (int x = -3; x <= 30; ++x)
    for (int y = -4; y <= 12; ++y) cells[{x, y}] = std::min(7, 2 + rng.Below(6));
  auto rect = [&](int x0, int y0, int x1, int y1, int picture) {
    for (int x = x0; x <= x1; ++x)
      for (int y = y0; y <= y1; ++y) cells[{x, y}] = picture;
  };
  rect(-3, -4, 30, -3, 15);  // road
  rect(14, 7, 22, 11, 13);   // building ground
  // Fence of the pasture (0, 0)..(12, 10), gate on the x0 side.
  const int x0 = 0, y0 = 0, x1 = 12, y1 = 10, m = (y0 + y1) / 2;
  cells[{x0, y0}] = 32, cells[{x1, y0}] = 33, cells[{x1, y1}] = 34, cells[{x0, y1}] = 35;
  for (int i = x0 + 1; i < x1; ++i) cells[{i, y0}] = 36, cells[{i, y1}] = 38;
  for (int j = y0 + 1; j < y1; ++j) cells[{x1, j}] = 37;
  for (int j = y0 + 1; j < y1; ++j)
    if (j <= m - 5 || j >= m - 2) cells[{x0, j}] = 39;
  // Stall (14, 0)..(18, 4) and the nursery (19, 0)..(21, 4) against it.
  rect(14, 0, 21, 4, 8);
  cells[{14, 0}] = 16, cells[{14, 4}] = 19;
  for (int i = 15; i <= 18; ++i) cells[{i, 0}] = 20, cells[{i, 4}] = 22;
  for (int j = 1; j <= 3; ++j) cells[{14, j}] = 23;
  for (int i = 19; i <= 20; ++i) cells[{i, 0}] = 20, cells[{i, 4}] = 22;
  cells[{21, 0}] = 17, cells[{21, 4}] = 18;
  for (int j = 1; j <= 3; ++j) cells[{21, j}] = 21;
  cells[{17, 2}] = 10, cells[{16, 3}] = 11, cells[{18, 1}] = 9;
  // Milking parlour (24, 1)..(28, 6) with its outer rim.
  const int px0 = 24, py0 = 1, px1 = 28, py1 = 6;
  rect(px0, py0, px1, py1, 12);
  cells[{px0, py0}] = 44, cells[{px0 - 1, py0 - 1}] = 40, cells[{px0, py0 - 1}] = 41;
  for (int i = px0 + 1; i < px1; ++i) cells[{i, py0}] = 45, cells[{i, py0 - 1}] = 41, cells[{i, py1}] = 30;
  cells[{px1, py0}] = 25, cells[{px0 - 1, py0}] = 42;
  for (int j = py0 + 1; j < py1; ++j) cells[{px1, j}] = 29, cells[{px0 - 1, j}] = 42, cells[{px0, j}] = 43;
  cells[{px1, py1}] = 26, cells[{px0, py1}] = 27;
  return cells;
}

}  // namespace

Image DrawTerrainScene(const Image& sheet) {
  const auto cells = SceneCells();
  int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
  for (const auto& [cell, picture] : cells) {
    const int sx = 32 * (cell.first - cell.second), sy = 16 * (cell.first + cell.second);
    left = std::min(left, sx), top = std::min(top, sy);
    right = std::max(right, sx + kTileWidth), bottom = std::max(bottom, sy + kTileHeight);
  }
  Image scene(right - left, bottom - top);
  for (const auto& [cell, picture] : cells) {
    const int sx = 32 * (cell.first - cell.second) - left, sy = 16 * (cell.first + cell.second) - top;
    const int tx = kTileWidth * (picture % kTilesPerRow), ty = kTileHeight * (picture / kTilesPerRow);
    for (int y = 0; y < kTileHeight; ++y)
      for (int x = 0; x < kTileWidth; ++x) {
        const Rgba& p = sheet.At(tx + x, ty + y);
        if (p.a >= 128) scene.At(sx + x, sy + y) = p;
      }
  }
  return scene;
}

void GenerateTerrain(AssetSink& sink) { sink.Picture("Levels\\Tiles", DrawTileSheet()); }

}  // namespace artgen
