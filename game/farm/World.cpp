/*
 * Holds the cell grid behind placing, walking and grazing, and keeps the path finder's obstacle
 * grid in step when a footprint is blocked or freed. Cells are found through their storage index,
 * and questions about cells off the map get a fixed border cell. Zone codes are derived data:
 * after the rectangles change, RebuildZones must run before CanPlace, IsWalkable or IsFreeGround
 * can answer for the new layout.
 */
#include "game/farm/World.h"

#include <cmath>

#include "game/data/GameParams.h"
#include "game/engine/Random.h"
#include "game/farm/WorldCells.h"
#include "game/farm/pathfind/PathFind.h"

World world;

void ClearWorld() {
  world.Clear();
  ResetPathFind();
}

namespace {

// What CellAt gives for a cell off the map: no ground to graze, walk or build.
const MapCell kOffMapCell{0, MapCell::kNone, MapCell::kNone, 1, MapCell::kBorder, 0};

}  // namespace

void World::Clear() {
  cells.fill(MapCell{});
  rects.fill(ZoneRect{});
  ReleaseItems();
  mapChanged = 0;
}

int32_t World::GrassPicture(float grass) {
  // The added 1 keeps a full cell inside the last picture: with a maximum of 15 each picture spans
  // 2 units, so grass 15 gives 15.5 / 2, picture 7, and grass 3 gives picture 1.
  const float perPicture = (gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO + 1.0f) * 0.125f;
  const float picture = std::trunc((grass + 0.5f) / perPicture);
  // Only a maximum below zero could push the quotient out of the eight
  // grass pictures; such a setting gets the bare or the lushest one.
  if (!(picture > 0.0f)) return 0;
  return picture >= TerrainPicture::kLastGrass ? TerrainPicture::kLastGrass : static_cast<int32_t>(picture);
}

void World::SeedGrass(MapCell& cell) {
  const float most = gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO;
  cell.grass = RandomFloat(0.2f * most, most);
  cell.picture = GrassPicture(cell.grass);
}

bool World::ResetWorld() {
  // The obstacle grid starts again with the cells, so nothing of an earlier
  // match stands in the way.
  ResetPathFind();
  for (MapCell& cell : cells) {
    cell.dirt = MapCell::kNone;
    SeedGrass(cell);
    cell.blocked = 0;
    cell.occupied = 0;
  }
  // The grid is square, so i serves as row and as column: i = 5 blocks cells 5, 9905, 500 and 599.
  // Only the last row and column are marked occupied as well.
  for (int32_t i = 0; i < kStorageRows; ++i) {
    for (const int32_t index : {i, (kStorageRows - 1) * kStorageColumns + i,  // first and last row
                                i * kStorageColumns, i * kStorageColumns + kStorageColumns - 1}) {
      cells[index].blocked = 1;
    }
    cells[(kStorageRows - 1) * kStorageColumns + i].occupied = MapCell::kBorder;
    cells[i * kStorageColumns + kStorageColumns - 1].occupied = MapCell::kBorder;
  }
  // A rectangle the next layout does not set must not linger from this one.
  rects.fill(ZoneRect{});
  for (ItemList* list : {&items.drinkingTroughs, &items.fodderTroughs, &items.feedTroughs, &items.beds, &items.freezers,
                         &items.milkSilos}) {
    list->Clear();
  }
  items.office = nullptr;
  return true;
}

const MapCell& World::CellAt(CellPos c) const {
  const int32_t index = StorageIndex(c);
  return index < 0 ? kOffMapCell : cells[index];
}

MapCell* World::MutableCell(CellPos c) {
  const int32_t index = StorageIndex(c);
  return index < 0 ? nullptr : &cells[index];
}

void World::RebuildZones() {
  // Cells a rectangle no longer covers would otherwise keep their old zone.
  for (MapCell& cell : cells) cell.zone = static_cast<int32_t>(Zone::None);
  for (const Zone zone :
       {Zone::Property, Zone::Stall, Zone::Nursery, Zone::Parlour, Zone::BuildingGround, Zone::Offices, Zone::Road}) {
    const ZoneRect& r = Rect(zone);
    if (r.IsEmpty()) continue;
    ForCellsIn(r.x0, r.y0, r.x1, r.y1, [&](CellPos c) {
      if (MapCell* cell = MutableCell(c)) cell->zone = static_cast<int32_t>(zone);
    });
  }
}

void World::MarkBlocked(CellPos anchor, int32_t w, int32_t h, bool on) {
  ForFootprint(anchor, w, h, [&](CellPos c) {
    if (MapCell* cell = MutableCell(c)) cell->blocked = on ? 1 : 0;
    // Both marks must change together, as IsWalkable reads the cell and IsReachable searches the
    // grid. Cell (12, -20) is grid point (12, 30).
    const PathPoint g = ToPathGrid(c);
    pathGrid.Set(g.x, g.y, on ? 1 : 0);
  });
  mapChanged = 1;
}

void World::MarkOccupied(CellPos anchor, int32_t w, int32_t h, bool on) {
  ForFootprint(anchor, w, h, [&](CellPos c) {
    // The obstacle grid is left alone: occupied cells refuse new buildings but do not stop
    // walkers.
    if (MapCell* cell = MutableCell(c)) cell->occupied = on ? MapCell::kCovered : 0;
  });
  mapChanged = 1;
}

bool World::CanPlace(CellPos anchor, int32_t w, int32_t h) const {
  // The corners on the map put every cell between them on it too.
  const int64_t right = int64_t{anchor.x} + w - 1;
  const int64_t bottom = int64_t{anchor.y} - h + 1;
  // The sums are 64 bits wide so that a huge size cannot wrap, and this test must precede the
  // casts below. A 3 x 2 footprint at (20, 10) has right 22 and bottom 9.
  if (w < 1 || h < 1 || right > INT32_MAX || bottom < INT32_MIN) return false;
  // ForFootprint skips cells beyond the map's box, so without this test an overhanging part would
  // go unchecked.
  for (const CellPos corner :
       {anchor, CellPos{static_cast<int32_t>(right), anchor.y}, CellPos{anchor.x, static_cast<int32_t>(bottom)},
        CellPos{static_cast<int32_t>(right), static_cast<int32_t>(bottom)}}) {
    if (!IsOnMap(corner)) return false;
  }
  bool fits = true;
  ForFootprint(anchor, w, h, [&](CellPos c) {
    const MapCell& cell = CellAt(c);
    fits = fits && cell.zone == static_cast<int32_t>(Zone::BuildingGround) && cell.occupied == 0;
  });
  return fits;
}

bool World::IsWalkable(CellPos c) const {
  const MapCell& cell = CellAt(c);
  return cell.zone > 0 && cell.blocked == 0;
}

bool World::IsFreeGround(CellPos c) const {
  const MapCell& cell = CellAt(c);
  return cell.zone > 0 && cell.occupied == 0 && cell.dirt <= 0.0f;
}

bool World::IsReachable(CellPos from, CellPos to) const {
  const PathPoint goal = ToPathGrid(to);
  // The target's mark is kept and put back whether or not a way is found; left at 0, it would open
  // the item's cell to later searches. The shared grid therefore changes for a moment, although
  // the method is const.
  const int8_t mark = pathGrid.Get(goal.x, goal.y);
  pathGrid.SetForOneSearch(goal.x, goal.y, 0);
  const bool found = pathFinder.SetEndpointsAndSearch(ToPathGrid(from), goal);
  pathGrid.SetForOneSearch(goal.x, goal.y, mark);
  return found;
}

void World::WriteCells(std::vector<uint8_t>& out) const {
  out.reserve(out.size() + kCellGridBytes);
  RecordWriter w(out);
  for (const MapCell& cell : cells) cell.Write(w);
}

bool World::ReadCells(std::span<const uint8_t> bytes) {
  // The length is settled before the first cell is overwritten, so a short buffer cannot leave the
  // grid half replaced. Surplus bytes are ignored.
  if (bytes.size() < kCellGridBytes) return false;
  RecordReader r(bytes);
  for (MapCell& cell : cells) cell.Read(r);
  return true;
}

// Row and column are not checked here and must each lie in 0 .. 99; row 2, column 7 reads cell
// 207.
int32_t World::TilePicture(int32_t row, int32_t column) const { return cells[row * kStorageColumns + column].picture; }
