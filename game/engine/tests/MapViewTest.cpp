#include "game/engine/MapView.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/engine/DrawPicture.h"
#include "game/engine/InputDevices.h"
#include "tests/kit/AnimationFiles.h"

namespace {

constexpr uint32_t kBackground = 0x404040;

// A tile sheet of 16 tiles in two rows: tile p is a diamond of colour
// (p * 15 + 10, row-of-the-diamond, 40) on black, as terrain tiles are.
std::vector<uint8_t> TileSheet() {
  const int32_t width = 8 * MapView::kTileWidth, height = 2 * MapView::kTileHeight;
  std::vector<uint8_t> pixels;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t p = (y / MapView::kTileHeight) * 8 + x / MapView::kTileWidth;
      const int32_t tx = x % MapView::kTileWidth, ty = y % MapView::kTileHeight;
      const bool inside = std::abs(tx - 31.5) / 32.0 + std::abs(ty - 15.0) / 16.0 <= 1.0;
      if (inside) {
        pixels.insert(pixels.end(), {40, static_cast<uint8_t>(ty + 1), static_cast<uint8_t>(p * 15 + 10)});
      } else {
        pixels.insert(pixels.end(), {0, 0, 0});
      }
    }
  }
  return Bmp24(width, height, pixels);
}

// A grid whose cells name tiles 0..15 in a pattern; asking for a cell
// outside the grid is a fault of the drawer.
class FakeTerrain : public TerrainMap {
 public:
  int32_t TilePicture(int32_t row, int32_t column) const override {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) {
      ADD_FAILURE() << "asked for cell " << row << ',' << column;
      return 0;
    }
    return (row * 7 + column * 3) % 16;
  }
};

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartDisplay(24);
    mapView.Reset();
    ASSERT_TRUE(tiles.LoadFromMemory(TileSheet(), "Tiles.bmp"));
  }
  void TearDown() override { mapView.Reset(); }

  // Every cell of the grid placed by its own formula and drawn in row
  // order, the later row on top, as the drawer must show it.
  Surface Reference() const {
    Surface expected;
    expected.Create(800, 600, display.pixelLayout);
    expected.Fill(expected.Bounds(), kBackground);
    for (int32_t r = 0; r < TerrainMap::kRows; ++r) {
      for (int32_t c = 0; c < TerrainMap::kColumns; ++c) {
        const int32_t mapX = 64 * c + (r % 2 == 0 ? 32 : 0), mapY = 16 * (r - 1);
        const int32_t p = map.TilePicture(r, c);
        const Rect source{64 * (p % 8), 31 * (p / 8), 64 * (p % 8) + 64, 31 * (p / 8) + 31};
        BlitKeyed(expected, mapX - mapView.viewX + 11, mapY - mapView.viewY + 11, tiles, source, kMapViewArea);
      }
    }
    return expected;
  }

  void ExpectTerrainAt(int32_t viewX, int32_t viewY) {
    mapView.viewX = viewX;
    mapView.viewY = viewY;
    Surface& screen = display.DrawTarget();
    screen.Fill(screen.Bounds(), kBackground);
    mapView.DrawTerrain(tiles, map);
    const Surface expected = Reference();
    int wrong = 0;
    for (int32_t y = 0; y < 600 && wrong < 5; ++y) {
      for (int32_t x = 0; x < 800 && wrong < 5; ++x) {
        if (screen.ValueAt(x, y) != expected.ValueAt(x, y)) {
          ADD_FAILURE() << "view " << viewX << ',' << viewY << ": pixel " << x << ',' << y << " is " << std::hex
                        << screen.ValueAt(x, y) << ", expected " << expected.ValueAt(x, y);
          ++wrong;
        }
      }
    }
  }

  BMPSurf tiles;
  FakeTerrain map;
};

TEST_F(MapViewTest, TerrainMatchesTheTilePlacementOfEveryCell) {
  ExpectTerrainAt(66, 12);   // the smallest scroll: row 0 starts at y -17
  ExpectTerrainAt(31, 12);   // CentreOn's lowest x: even rows begin left of the grid
  ExpectTerrainAt(100, 37);  // odd offsets on both axes
  ExpectTerrainAt(2000, 700);
  ExpectTerrainAt(5900, 1300);  // rows and columns run past the grid's end
}

TEST_F(MapViewTest, TheFirstRowIsCutAtTheTopOfTheView) {
  mapView.viewX = 66;
  mapView.viewY = 12;
  Surface& screen = display.DrawTarget();
  screen.Fill(screen.Bounds(), kBackground);
  mapView.DrawTerrain(tiles, map);
  // Row 0, column 0 lies at screen (64 * 0 + 32 - 66 + 11, -17); at x 9 of
  // the tile, its middle row (15) shows at y -2: cut. Its row 28 is the
  // first drawn one, at y 11.
  EXPECT_EQ(screen.ValueAt(11 + 20, 10), kBackground) << "nothing above the view";
  const int32_t tileX = 11 + 32 - 66 + 64;  // column 1 of row 0, wholly inside horizontally
  EXPECT_EQ(screen.ValueAt(tileX + 31, 11) & 0xFF00, uint32_t{28 + 1} << 8) << "row 28 of the tile at y 11";
}

// Every cell names the same tile number.
class UniformTerrain : public TerrainMap {
 public:
  explicit UniformTerrain(int32_t picture) : picture_(picture) {}
  int32_t TilePicture(int32_t, int32_t) const override { return picture_; }

 private:
  int32_t picture_;
};

// A saved grid may carry any number: one that names no tile of the sheet
// draws nothing, whatever its arithmetic would make of it.
TEST_F(MapViewTest, ATileNumberOutsideTheSheetDrawsNothing) {
  const struct {
    const char* what;
    int32_t picture;
  } cases[] = {
      {"the first past a sheet of two rows", 16},
      {"far past the sheet", 1000},
      {"31 x (p / 8) wraps 32 bits to row 27 of the sheet", 8 * 138547333},
      {"the largest", INT32_MAX},
      {"negative", -1},
      {"the smallest", INT32_MIN},
  };
  mapView.viewX = 100;
  mapView.viewY = 37;
  for (const auto& c : cases) {
    Surface& screen = display.DrawTarget();
    screen.Fill(screen.Bounds(), kBackground);
    mapView.DrawTerrain(tiles, UniformTerrain(c.picture));
    int drawn = 0;
    for (int32_t y = 0; y < 600; ++y) {
      for (int32_t x = 0; x < 800; ++x) drawn += screen.ValueAt(x, y) != kBackground ? 1 : 0;
    }
    EXPECT_EQ(drawn, 0) << c.what << " (" << c.picture << ")";
  }
  mapView.DrawTerrain(tiles, UniformTerrain(15));
  EXPECT_NE(display.DrawTarget().ValueAt(300, 300), kBackground) << "the sheet's last tile is drawn";
}

TEST(MapViewCentre, CentresNearTheMiddleWithinTheLimits) {
  const struct {
    int32_t px, py, viewX, viewY;
  } cases[] = {
      {300, 400, 31, 129},                             // x below 32 becomes 31, not minX
      {318, 400, 31, 129},                             // 31 itself
      {320, 400, 33, 129},     {5000, 200, 4000, 12},  // x beyond maxX, y below minY
      {1000, 9000, 713, 1500},
  };
  for (const auto& c : cases) {
    MapView view;
    view.maxX = 4000;
    view.maxY = 1500;
    view.CentreOn(c.px, c.py);
    EXPECT_EQ(view.viewX, c.viewX) << c.px;
    EXPECT_EQ(view.viewY, c.viewY) << c.py;
  }
}

TEST(MapViewScroll, KeysAndScreenEdgesMoveTheViewWithinItsLimits) {
  const struct {
    const char* what;
    uint8_t mask;
    int32_t pointerX, pointerY;
    int32_t viewX, viewY;  // from 500, 300
  } cases[] = {
      {"nothing", 0, 400, 300, 500, 300},
      {"left key", kInputLeft, 400, 300, 480, 300},
      {"right key", kInputRight, 400, 300, 520, 300},
      {"both keys: left wins", kInputLeft | kInputRight, 400, 300, 480, 300},
      {"left key, pointer at the right edge: left wins", kInputLeft, 799, 300, 480, 300},
      {"pointer at x 6", 0, 6, 300, 480, 300},
      {"pointer at x 7", 0, 7, 300, 500, 300},
      {"pointer at x 793", 0, 793, 300, 520, 300},
      {"pointer at x 792", 0, 792, 300, 500, 300},
      {"up key", kInputUp, 400, 300, 500, 280},
      {"down key", kInputDown, 400, 300, 500, 320},
      {"up key, pointer at the bottom: up wins", kInputUp, 400, 599, 500, 280},
      {"pointer at y 6", 0, 400, 6, 500, 280},
      {"pointer at y 593", 0, 400, 593, 500, 320},
      {"pointer at y 592", 0, 400, 592, 500, 300},
      {"a corner scrolls both ways", 0, 0, 599, 480, 320},
      {"buttons do not scroll", kInputButton1 | kInputButton4, 400, 300, 500, 300},
  };
  for (const auto& c : cases) {
    MapView view;
    view.maxX = 1000;
    view.maxY = 1000;
    view.viewX = 500;
    view.viewY = 300;
    view.ScrollByInput(c.mask, c.pointerX, c.pointerY);
    EXPECT_EQ(view.viewX, c.viewX) << c.what;
    EXPECT_EQ(view.viewY, c.viewY) << c.what;
  }
}

TEST(MapViewScroll, NeverLeavesTheLimitsWhateverTheStep) {
  for (int32_t step : {1, 20, 499, 100000, INT32_MAX}) {
    for (uint8_t mask : {kInputLeft, kInputRight, kInputUp, kInputDown}) {
      MapView view;
      view.maxX = 1000;
      view.maxY = 800;
      view.viewX = 70;
      view.viewY = 790;
      view.step = step;
      for (int i = 0; i < 3; ++i) view.ScrollByInput(mask, 400, 300);
      EXPECT_GE(view.viewX, view.minX) << step;
      EXPECT_LE(view.viewX, view.maxX) << step;
      EXPECT_GE(view.viewY, view.minY) << step;
      EXPECT_LE(view.viewY, view.maxY) << step;
    }
  }
}

TEST(MapViewArea, PointerTestIncludesBothEnds) {
  EXPECT_TRUE(MapView::IsInView(11, 11));
  EXPECT_TRUE(MapView::IsInView(586, 553));
  EXPECT_FALSE(MapView::IsInView(10, 300));
  EXPECT_FALSE(MapView::IsInView(587, 300));
  EXPECT_FALSE(MapView::IsInView(300, 10));
  EXPECT_FALSE(MapView::IsInView(300, 554));
}

}  // namespace
