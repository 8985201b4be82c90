// The renderer's geometry against the game's own placement rules: where the
// terrain tiles lie, where sprites are anchored, which picture a heading
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/artgen/sprites/IsoView.h"
#include "tools/artgen/sprites/Model.h"
#include "tools/artgen/sprites/Renderer.h"
#include "tools/artgen/sprites/Shapes.h"

namespace artgen::sprites {
namespace {

// Screen pixels of the game with the view scrolled to (0, 0).
struct Point {
  double x, y;
};

// Terrain tile of map cell (x, y): storage row x + y + 1, column (x - y) / 2,
// top-left at (64 c + 32, 16 (r - 1)) on even rows, (64 c, 16 (r - 1)) on odd
// ones, drawn 11 pixels in from the view's corner.
Point TileTopLeft(int x, int y) {
  const int row = x + y + 1, column = (x - y) / 2;
  return {64.0 * column + (row % 2 == 0 ? 32 : 0) + 11, 16.0 * (row - 1) + 11};
}

// Anchor pixel of a building on cell (x, y); sprites are drawn at anchor +
// frame offset (no view-corner shift).
Point BuildingAnchor(int x, int y) { return {32.0 * (x - y) + 12, 16.0 * (x + y) + 28}; }

struct Extent {
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};

// Opaque pixels of a frame drawn with its anchor pixel at `anchor`.
Extent DrawnExtent(const Frame& frame, Point anchor) {
  Extent e;
  for (int y = 0; y < frame.image.height; ++y)
    for (int x = 0; x < frame.image.width; ++x) {
      if (frame.image.At(x, y).a < 128) continue;
      const int sx = static_cast<int>(anchor.x) + frame.offsetX + x;
      const int sy = static_cast<int>(anchor.y) + frame.offsetY + y;
      e.left = std::min(e.left, sx);
      e.right = std::max(e.right, sx);
      e.top = std::min(e.top, sy);
      e.bottom = std::max(e.bottom, sy);
    }
  return e;
}

TEST(IsoView, GroundStepsMatchTheMapAndHeightRisesStraightUp) {
  const struct {
    Vec3 world;
    float x, y;
  } cases[] = {
      {{kCell, 0, 0}, 32, 16},   // one cell along +x: half a tile right and down
      {{0, kCell, 0}, -32, 16},  // one cell along +y: half a tile left and down
      {{kCell, kCell, 0}, 0, 32},
      {{0, 0, 10}, 0, -10 * kHeightPixels},
  };
  for (const auto& c : cases) {
    const ScreenPoint p = Project(c.world);
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_NEAR(p.y, c.y, 1e-4f);
  }
  // The camera is orthographic: the view direction projects to nothing.
  const ScreenPoint v = Project(TowardViewer());
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, 0, 1e-5f);
}

// A flat box covering a footprint, drawn where the game draws a building on
// cell (5, 3), must cover the terrain tiles of exactly those cells.
TEST(Renderer, FootprintBoxLandsOnTheTilesOfItsCells) {
  const struct { int w, h; } footprints[] = {{1, 1}, {2, 2}, {3, 3}, {3, 2}, {1, 3}};
  const int cx = 5, cy = 3;
  for (const auto& fp : footprints) {
    SCOPED_TRACE(testing::Message() << fp.w << " x " << fp.h);
    Model m;
    m.Box({0, -kCell * fp.h, 0}, {kCell * fp.w, 0, 0.2f}, Material(Bytes(200, 200, 200)));
    const Extent drawn = DrawnExtent(RenderFrame(m), BuildingAnchor(cx, cy));
    // The footprint's corners are tile vertices of its extreme cells.
    const Point leftCell = TileTopLeft(cx, cy), rightCell = TileTopLeft(cx + fp.w - 1, cy - fp.h + 1);
    const Point topCell = TileTopLeft(cx, cy - fp.h + 1), bottomCell = TileTopLeft(cx + fp.w - 1, cy);
    EXPECT_NEAR(drawn.left, leftCell.x, 2);
    EXPECT_NEAR(drawn.right, rightCell.x + 63, 2);
    EXPECT_NEAR(drawn.top, topCell.y, 2);
    EXPECT_NEAR(drawn.bottom, bottomCell.y + 30, 2);
  }
}

TEST(Renderer, PictureDirectionsFollowTheGamesHeadingRule) {
  // The game's own cases: +x is the fourth picture; the axes fall in the
  // pictures the heading rule gives for them.
  EXPECT_EQ(DirectionIndexForHeading(0), 3);
  EXPECT_EQ(DirectionIndexForHeading(kPi / 2), 5);
  EXPECT_EQ(DirectionIndexForHeading(-kPi / 2), 1);
  EXPECT_EQ(DirectionIndexForHeading(kPi), 7);
  for (int d = 0; d < 8; ++d) EXPECT_EQ(DirectionIndexForHeading(PictureHeading(d)), d) << "picture " << d + 1;
}

// A body with a red marker ahead of it: in every picture the marker must be
// drawn where the picture's heading puts the point ahead, so the eight
// pictures are distinct and turn the right way round.
TEST(Renderer, EachPictureShowsTheModelTurnedToItsHeading) {
  const Vec3 ahead{12, 0, 14};
  Model m;
  m.Ball({0, 0, 4}, 4, Material(Bytes(120, 120, 120)));
  m.Ball(ahead, 3, Material(Bytes(230, 20, 20)));
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(testing::Message() << "picture " << d + 1);
    RenderSettings settings;
    settings.placement = Affine::Linear(Mat3::RotateZ(PictureHeading(d)));
    const Frame frame = RenderFrame(m, settings);
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = 0; y < frame.image.height; ++y)
      for (int x = 0; x < frame.image.width; ++x) {
        const Rgba& p = frame.image.At(x, y);
        if (p.a < 128 || p.r < 120 || p.g > 90) continue;
        sx += frame.offsetX + x + 0.5;
        sy += frame.offsetY + y + 0.5;
        ++count;
      }
    ASSERT_GT(count, 10) << "marker not drawn";
    // The world origin lies 1 px left of and 1.5 px above the anchor pixel's
    // top-left corner (on the centre of its terrain tile).
    const ScreenPoint expected = Project(settings.placement.Apply(ahead));
    EXPECT_NEAR(sx / count, expected.x - 1, 1.0);
    EXPECT_NEAR(sy / count, expected.y - 1.5, 1.0);
  }
}

TEST(Renderer, NearerPartHidesFartherOneWhateverTheOrder) {
  const Material red(Bytes(230, 20, 20)), blue(Bytes(20, 20, 230));
  for (bool redFirst : {true, false}) {
    Model m;
    // The red box stands nearer the viewer (larger x + y), overlapping the blue.
    const auto addRed = [&] { m.Box({4, 4, 0}, {12, 12, 8}, red); };
    const auto addBlue = [&] { m.Box({-8, -8, 0}, {6, 6, 8}, blue); };
    if (redFirst) {
      addRed();
      addBlue();
    } else {
      addBlue();
      addRed();
    }
    const Frame frame = RenderFrame(m);
    // The red box's top face centre, on the screen.
    const ScreenPoint p = Project({8, 8, 8});
    const Rgba& px =
        frame.image.At(static_cast<int>(p.x - 1 - frame.offsetX), static_cast<int>(p.y - 1.5f - frame.offsetY));
    EXPECT_GT(px.r, px.b) << (redFirst ? "red added first" : "red added last");
  }
}

TEST(Renderer, PictureIsCroppedAndRingedByTheOutline) {
  Model m;
  m.Ball({0, 0, 6}, 6, Material(Bytes(240, 240, 240)));
  const Frame frame = RenderFrame(m);
  const Image& img = frame.image;
  const Rgb ink = OutlineColour();
  const auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < img.width && y < img.height && img.At(x, y).a >= 128;
  };
  bool topRow = false, leftColumn = false;
  for (int x = 0; x < img.width; ++x) topRow |= opaque(x, 0);
  for (int y = 0; y < img.height; ++y) leftColumn |= opaque(0, y);
  EXPECT_TRUE(topRow && leftColumn) << "empty border left around the picture";
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Rgba& p = img.At(x, y);
      ASSERT_TRUE(p.a == 0 || p.a == 255) << "partial alpha at " << x << "," << y;
      if (p.a == 0) continue;
      const bool edge = !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
      if (edge) {
        EXPECT_NEAR(p.r, ink.r * 255, 1) << "no outline at " << x << "," << y;
      }
    }
}

TEST(Shapes, RaysLeaveThroughTheSideOrTheCap) {
  const struct {
    const char* what;
    Shape shape;
    Vec3 origin, direction;
    float t;
    Vec3 normal;
  } cases[] = {
      {"sphere", Shape::Ellipsoid(), {0, 0, -5}, {0, 0, 1}, 6, {0, 0, 1}},
      {"cylinder side", Shape::Frustum(1), {-5, 0, 0}, {1, 0, 0}, 6, {1, 0, 0}},
      {"cylinder cap", Shape::Frustum(1), {0.5f, 0, -5}, {0, 0, 1}, 6, {0, 0, 1}},
      // A cone's radius halves at mid height: 0.5 off the axis it ends at z = 0.
      {"cone side", Shape::Frustum(0), {0.5f, 0, -5}, {0, 0, 1}, 5, {0.5f, 0, 0.25f}},
      {"cone from the side", Shape::Frustum(0), {-5, 0, 0}, {1, 0, 0}, 5.5f, {0.5f, 0, 0.25f}},
      {"box", Shape::Box(), {0.3f, -4, 0.2f}, {0, 1, 0}, 5, {0, 1, 0}},
      {"gable beside the ridge", Shape::Gable(), {0.2f, 0.5f, -5}, {0, 0, 1}, 5.6f, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Hit hit;
    ASSERT_TRUE(FindExit(c.shape, c.origin, c.direction, hit));
    EXPECT_NEAR(hit.t, c.t, 1e-4f);
    const Vec3 n = Normalize(hit.normal), expected = Normalize(c.normal);
    EXPECT_NEAR(Dot(n, expected), 1, 1e-4f);
  }
  Hit hit;
  EXPECT_FALSE(FindExit(Shape::Frustum(1), {2, 0, -5}, {0, 0, 1}, hit)) << "ray beside a cylinder";
  EXPECT_FALSE(FindExit(Shape::Frustum(0), {1.2f, 0, -5}, {0, 0, 1}, hit)) << "ray beside a cone";
  EXPECT_FALSE(FindExit(Shape::Box(), {0, 2, -5}, {0, 0, 1}, hit)) << "ray beside a box";
}

}  // namespace
}  // namespace artgen::sprites
