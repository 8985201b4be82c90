#pragma once

// The farm map's window on the play screen: the scroll position and its
// limits, scrolling by keys and by the screen edges, and the ground drawn as
// one isometric tile per map cell.

#include <cstdint>

#include "game/engine/BMPSurf.h"
#include "game/engine/Surface.h"

// Where the map shows on the screen; right and bottom excluded, so the last
// drawn column is 585 and the last drawn row 552.
constexpr Rect kMapViewArea{11, 11, 586, 553};

// What the terrain drawing reads of the world: the terrain picture number of
// each cell of the 100 x 100 storage grid.
class TerrainMap {
 public:
  static constexpr int32_t kRows = 100;
  static constexpr int32_t kColumns = 100;

  virtual ~TerrainMap() = default;
  // row and column are always inside the grid.
  virtual int32_t TilePicture(int32_t row, int32_t column) const = 0;
};

class MapView {
 public:
  // The tile sheet: 8 tiles of 64 x 31 pixels to a row, black transparent.
  static constexpr int32_t kTileWidth = 64;
  static constexpr int32_t kTileHeight = 31;
  static constexpr int32_t kTilesPerRow = 8;

  // Paints the ground of the visible rows onto the draw target, clipped to
  // the view area. Cells past the grid's edges, and cells whose number names
  // no tile of the sheet, are left undrawn.
  void DrawTerrain(const BMPSurf& tiles, const TerrainMap& map) const;
  // Brings the map point (px, py) near the middle of the view.
  void CentreOn(int32_t px, int32_t py);
  // One tick of scrolling by the arrow bits of an input mask and by the
  // pointer pushed against a screen edge.
  void ScrollByInput(uint8_t inputMask, int32_t pointerX, int32_t pointerY);
  // Whether a screen point lies on the map view (both ends included).
  static bool IsInView(int32_t x, int32_t y);

  // Back to the state of program start (tests).
  void Reset() { *this = MapView(); }

  int32_t viewX = 0;  // scroll position, map pixels
  int32_t viewY = 0;
  int32_t minX = 66;  // the world sets the limits from the property
  int32_t minY = 12;
  int32_t maxX = 0;
  int32_t maxY = 0;
  int32_t step = 20;  // pixels scrolled per tick

 private:
  void DrawTerrainRow(const BMPSurf& tiles, const TerrainMap& map, int32_t row, int32_t screenY) const;
};

extern MapView mapView;
