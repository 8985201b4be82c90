#include "game/farm/Stall.h"

#include <algorithm>
#include <cstddef>

#include "game/engine/ShowError.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/World.h"

namespace {

// Floor edge pictures of the stall and nursery.
constexpr int32_t kEdgeTopCorner = 16;
constexpr int32_t kEdgeRightCorner = 17;
constexpr int32_t kEdgeBottomCorner = 18;
constexpr int32_t kEdgeLeftCorner = 19;
constexpr int32_t kEdgeY0 = 20;
constexpr int32_t kEdgeX1 = 21;
constexpr int32_t kEdgeY1 = 22;
constexpr int32_t kEdgeX0 = 23;

void SetFloor(const ZoneRect& r, int32_t picture, float dirt) {
  for (int32_t i = r.x0; i <= r.x1; ++i) {
    for (int32_t j = r.y0; j <= r.y1; ++j) {
      if (MapCell* cell = world.MutableCell({i, j})) {
        cell->picture = picture;
        cell->grass = MapCell::kNone;
        cell->dirt = dirt;
      }
    }
  }
}

void SetPicture(int32_t x, int32_t y, int32_t picture) {
  if (MapCell* cell = world.MutableCell({x, y})) cell->picture = picture;
}

constexpr int32_t kNoDoor = INT32_MIN;

// Lays one walled area's pieces. In an area one or two cells across, walls
// meet: a cell they share keeps the first piece laid on it, and a wall whose
// run between two corners is empty lays nothing.
class AreaWalls {
 public:
  AreaWalls() : first_(world.items.stallPieces.size()) {}

  void Piece(const char* pictureName, int32_t x, int32_t y) const {
    const CellPos cell{x, y};
    if (!IsOnMap(cell) || HasPieceAt(cell)) return;
    if (!world.HasRoomFor(BuildingType::StallPiece)) {
      ShowError(kErrorGeneral, "Too many wall pieces: %s", pictureName);
      return;
    }
    std::unique_ptr<Building> piece = Building::MakeStallPiece(pictureName, cell);
    piece->MarkFootprint(true);
    world.AddStallPiece(std::move(piece));
  }

  // Pieces on row y from x = from to x = to, counting up (step 1) or down
  // (step -1), leaving the door cell; none when `to` lies behind `from`.
  void AlongX(const char* pictureName, int32_t from, int32_t to, int32_t step, int32_t y, int32_t door) const {
    for (int64_t i = from; (to - i) * step >= 0; i += step) {
      if (i != door) Piece(pictureName, static_cast<int32_t>(i), y);
    }
  }
  // Pieces on column x from y = from up to `to`, leaving the door cell.
  void AlongY(const char* pictureName, int32_t x, int32_t from, int32_t to, int32_t door) const {
    for (int64_t j = from; j <= to; ++j) {
      if (j != door) Piece(pictureName, x, static_cast<int32_t>(j));
    }
  }

 private:
  // Only this area's pieces: they follow first_ until the area is sorted.
  bool HasPieceAt(CellPos cell) const {
    const auto& pieces = world.items.stallPieces;
    return std::any_of(pieces.begin() + static_cast<std::ptrdiff_t>(first_), pieces.end(),
                       [&](const auto& piece) { return piece->Anchor() == cell; });
  }

  size_t first_;
};

// A rectangle from a saved game may be anything; one whose corners lie on
// the map has every cell between them there too.
bool IsBuildable(const ZoneRect& r) {
  return !r.IsEmpty() && IsOnMap({r.x0, r.y0}) && IsOnMap({r.x1, r.y0}) && IsOnMap({r.x0, r.y1}) &&
         IsOnMap({r.x1, r.y1});
}

}  // namespace

void BuildStall() {
  const ZoneRect& r = world.Rect(Zone::Stall);
  if (!IsBuildable(r)) return;
  const int32_t m = (r.x0 + r.x1) / 2;
  const int32_t n = (r.y0 + r.y1) / 2;
  const AreaWalls walls;
  walls.Piece("StallaA", r.x0, r.y0);
  walls.AlongX("StallaSD", r.x0 + 1, r.x1 - 1, 1, r.y0, m);
  walls.Piece("StallaTDS", r.x1, r.y0);
  walls.AlongY("StallaDS", r.x0, r.y0 + 1, r.y1 - 1, kNoDoor);
  walls.AlongY("StallaDS", r.x1, r.y0 + 1, r.y1 - 1, n);
  walls.Piece("StallaTSD", r.x1, r.y1);
  walls.AlongX("StallaSD", r.x1 - 1, r.x0 + 1, -1, r.y1, kNoDoor);
  walls.Piece("StallaS", r.x0, r.y1);

  SetFloor(r, TerrainPicture::kCleanFloor, 0.0f);
  SetPicture(r.x0, r.y0, kEdgeTopCorner);
  for (int32_t i = r.x0 + 1; i <= r.x1; ++i) {
    SetPicture(i, r.y0, kEdgeY0);
    SetPicture(i, r.y1, kEdgeY1);
  }
  SetPicture(r.x0, r.y1, kEdgeLeftCorner);
  for (int32_t j = r.y0 + 1; j <= r.y1 - 1; ++j) SetPicture(r.x0, j, kEdgeX0);
  world.SortStallPieces();
}

void BuildNursery() {
  const ZoneRect& r = world.Rect(Zone::Nursery);
  if (!IsBuildable(r)) return;
  const int32_t m = (r.x0 + r.x1) / 2;
  const AreaWalls walls;
  walls.AlongX("StallaSD", r.x0, r.x1 - 1, 1, r.y0, m);
  walls.Piece("StallaD", r.x1, r.y0);
  walls.AlongY("StallaDS", r.x1, r.y0 + 1, r.y1 - 1, kNoDoor);
  walls.Piece("StallaB", r.x1, r.y1);
  walls.AlongX("StallaSD", r.x1 - 1, r.x0, -1, r.y1, kNoDoor);

  SetFloor(r, TerrainPicture::kCleanFloor, 0.0f);
  for (int32_t i = r.x0; i <= r.x1 - 1; ++i) {
    SetPicture(i, r.y0, kEdgeY0);
    SetPicture(i, r.y1, kEdgeY1);
  }
  SetPicture(r.x1, r.y0, kEdgeRightCorner);
  for (int32_t j = r.y0 + 1; j <= r.y1 - 1; ++j) SetPicture(r.x1, j, kEdgeX1);
  SetPicture(r.x1, r.y1, kEdgeBottomCorner);
  world.SortStallPieces();
}

void BuildParlour() {
  const ZoneRect& r = world.Rect(Zone::Parlour);
  if (!IsBuildable(r)) return;
  const int32_t m = (r.x0 + r.x1) / 2;
  // Closed rims: no wall pieces, just cells nothing walks on or builds over.
  for (int32_t j = r.y0; j <= r.y1; ++j) {
    world.MarkBlocked({r.x0, j}, 1, 1, true);
    world.MarkOccupied({r.x0, j}, 1, 1, true);
  }
  for (int32_t i = r.x0; i <= r.x1; ++i) {
    world.MarkBlocked({i, r.y0}, 1, 1, true);
    world.MarkOccupied({i, r.y0}, 1, 1, true);
  }
  const AreaWalls walls;
  walls.Piece("StallaD", r.x1, r.y0);
  walls.AlongY("StallaDS", r.x1, r.y0 + 1, r.y1 - 1, kNoDoor);
  walls.Piece("StallaB", r.x1, r.y1);
  walls.AlongX("StallaSD", r.x1 - 1, r.x0 + 1, -1, r.y1, m);
  walls.Piece("StallaS", r.x0, r.y1);

  SetFloor(r, TerrainPicture::kParlourFloor, MapCell::kNone);
  SetPicture(r.x0, r.y0, 44);
  SetPicture(r.x0 - 1, r.y0 - 1, 40);
  SetPicture(r.x0, r.y0 - 1, 41);
  for (int32_t i = r.x0 + 1; i <= r.x1 - 1; ++i) {
    SetPicture(i, r.y0, 45);
    SetPicture(i, r.y0 - 1, 41);
    SetPicture(i, r.y1, 30);
  }
  SetPicture(r.x1, r.y0, 25);
  SetPicture(r.x0 - 1, r.y0, 42);
  for (int32_t j = r.y0 + 1; j <= r.y1 - 1; ++j) {
    SetPicture(r.x1, j, 29);
    SetPicture(r.x0 - 1, j, 42);
    SetPicture(r.x0, j, 43);
  }
  SetPicture(r.x1, r.y1, 26);
  SetPicture(r.x0, r.y1, 27);
  world.SortStallPieces();
}

void FarmLayoutBuilder::PlaceItem(BuildingType type, CellPos anchor) {
  if (!BuyBuilding(type, anchor, accounts_)) {
    ShowError(kErrorFileInvalid, "Too many items in Buildings.txt");
  }
}

void FarmLayoutBuilder::BuildWalledArea(Zone zone) {
  switch (zone) {
    case Zone::Stall: BuildStall(); break;
    case Zone::Nursery: BuildNursery(); break;
    case Zone::Parlour: BuildParlour(); break;
    default: break;
  }
}
