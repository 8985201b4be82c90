#include "game/engine/MapView.h"

#include <algorithm>

#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/InputDevices.h"

MapView mapView;

namespace {

// The pointer scrolls the map within this many pixels of a screen edge.
constexpr int32_t kEdgeZone = 7;
// CentreOn's own lower bound for view x; it lies below minX on purpose, so
// a point near the left fence can still be brought further into view.
constexpr int32_t kCentreMinX = 31;
// Half the view area, roughly: the offsets that bring a point to its middle.
constexpr int32_t kHalfViewWidth = 287;
constexpr int32_t kHalfViewHeight = 271;
// Rows are 16 pixels apart and overlap by half a tile.
constexpr int32_t kRowSpacing = 16;
// Even rows start half a tile to the right; their run may end further right.
constexpr int32_t kEvenRowEnd = 650;
constexpr int32_t kOddRowEnd = 586;

int32_t Clamp64(int64_t value, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::max<int64_t>(low, std::min<int64_t>(value, high)));
}

// Where tile number picture lies in the sheet. A saved grid may hold any
// number, so one the sheet has no tile for is refused before its position is
// worked out.
bool TileInSheet(const BMPSurf& tiles, int32_t picture, Rect& source) {
  if (picture < 0) return false;
  const int32_t column = picture % MapView::kTilesPerRow;
  const int32_t row = picture / MapView::kTilesPerRow;
  if (column >= tiles.Width() / MapView::kTileWidth || row >= tiles.Height() / MapView::kTileHeight) return false;
  const int32_t left = MapView::kTileWidth * column;
  const int32_t top = MapView::kTileHeight * row;
  source = {left, top, left + MapView::kTileWidth, top + MapView::kTileHeight};
  return true;
}

}  // namespace

void MapView::DrawTerrain(const BMPSurf& tiles, const TerrainMap& map) const {
  const int32_t firstRow = viewY >> 4;
  int32_t screenY = kMapViewArea.top + kRowSpacing * (firstRow - 1) - viewY;
  for (int32_t row = firstRow; screenY < kMapViewArea.bottom; row += 2, screenY += 2 * kRowSpacing) {
    DrawTerrainRow(tiles, map, row, screenY);
    DrawTerrainRow(tiles, map, row + 1, screenY + kRowSpacing);
  }
}

void MapView::DrawTerrainRow(const BMPSurf& tiles, const TerrainMap& map, int32_t row, int32_t screenY) const {
  if (row < 0 || row >= TerrainMap::kRows) return;
  const bool even = (row & 1) == 0;
  const int32_t shifted = even ? viewX - kTileWidth / 2 : viewX;
  const int32_t end = even ? kEvenRowEnd : kOddRowEnd;
  int32_t column = shifted >> 6;
  Surface& target = display.DrawTarget();
  for (int32_t x = kMapViewArea.left - (shifted & 63); x < end; x += kTileWidth, ++column) {
    // At the smallest scroll positions an even row starts one column left
    // of the grid; nothing is there to draw.
    if (column < 0 || column >= TerrainMap::kColumns) continue;
    Rect source;
    if (!TileInSheet(tiles, map.TilePicture(row, column), source)) continue;
    BlitKeyed(target, x, screenY, tiles, source, kMapViewArea);
  }
}

void MapView::CentreOn(int32_t px, int32_t py) {
  const int64_t x = int64_t{px} - kHalfViewWidth;
  if (x <= kCentreMinX) {
    viewX = kCentreMinX;
  } else {
    viewX = static_cast<int32_t>(std::min<int64_t>(x, maxX));
  }
  const int64_t y = int64_t{py} - kHalfViewHeight;
  viewY = y < minY ? minY : static_cast<int32_t>(std::min<int64_t>(y, maxY));
}

void MapView::ScrollByInput(uint8_t inputMask, int32_t pointerX, int32_t pointerY) {
  if ((inputMask & kInputLeft) || pointerX < kEdgeZone) {
    viewX = Clamp64(int64_t{viewX} - step, minX, INT32_MAX);
  } else if ((inputMask & kInputRight) || pointerX >= Display::kWidth - kEdgeZone) {
    viewX = Clamp64(int64_t{viewX} + step, INT32_MIN, maxX);
  }
  if ((inputMask & kInputUp) || pointerY < kEdgeZone) {
    viewY = Clamp64(int64_t{viewY} - step, minY, INT32_MAX);
  } else if ((inputMask & kInputDown) || pointerY >= Display::kHeight - kEdgeZone) {
    viewY = Clamp64(int64_t{viewY} + step, INT32_MIN, maxY);
  }
}

bool MapView::IsInView(int32_t x, int32_t y) {
  return x >= kMapViewArea.left && x <= kMapViewArea.right && y >= kMapViewArea.top && y <= kMapViewArea.bottom;
}
