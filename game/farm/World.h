#pragma once

// The farm's ground: 100 x 100 map cells in isometric view, the seven zone
// rectangles and the registry of every item placed on the map. The path
// finder's obstacle grid follows every change of a cell's blocked mark.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/engine/MapView.h"
#include "game/farm/ItemRegistry.h"
#include "game/farm/MapCell.h"
#include "game/farm/WorldCoords.h"
#include "game/farm/WorldItem.h"
#include "game/farm/Zones.h"

struct FarmAccounts;
class LayoutBuilder;

class World : public TerrainMap {
 public:
  static constexpr size_t kCellGridBytes = kCellCount * MapCell::kRecordSize;
  static constexpr const char* kLayoutFile = "Levels\\Buildings.txt";
  // The property's right column cannot grow past this.
  static constexpr int32_t kLastPropertyColumn = 64;

  // --- The ground -----------------------------------------------------------

  // New grass on every cell, nothing blocked or occupied but the map's
  // border, an empty obstacle grid, no zone rectangles, and the lists the
  // layout fills emptied. Zone codes wait for RebuildZones. Always true.
  bool ResetWorld();

  // The cell record; off the map, a cell where nothing grows, walks or builds.
  const MapCell& CellAt(CellPos c) const;
  // The cell record to change, or null off the map.
  MapCell* MutableCell(CellPos c);

  Zone ZoneAt(CellPos c) const { return static_cast<Zone>(CellAt(c).zone); }
  bool InZone(CellPos c, Zone zone) const { return ZoneAt(c) == zone; }

  // Every cell's zone from the rectangles: property, stall, nursery, milking
  // parlour, building ground, offices, road, the later one winning.
  void RebuildZones();

  // For the footprint cells (x + i, y - j), i < w, j < h: blocked set to 1 or
  // 0, here and in the obstacle grid.
  void MarkBlocked(CellPos anchor, int32_t w, int32_t h, bool on);
  // The same cells' occupied mark: covered (255) or free (0).
  void MarkOccupied(CellPos anchor, int32_t w, int32_t h, bool on);

  // Every footprint cell is building ground and unoccupied.
  bool CanPlace(CellPos anchor, int32_t w, int32_t h) const;
  bool IsWalkable(CellPos c) const;
  // In a zone, unoccupied and clean.
  bool IsFreeGround(CellPos c) const;
  // Whether the path finder finds a way from one cell to the other. The
  // target is searched as if free, so an item standing on its own blocked
  // cell can still be reached.
  bool IsReachable(CellPos from, CellPos to) const;

  // The terrain picture for the amount of grass on a cell.
  static int32_t GrassPicture(float grass);

  // --- The layout -----------------------------------------------------------

  // Reads "Levels\Buildings.txt": deletes the placed items, then acts on each
  // line in file order (builder places items and builds the walled areas)
  // and rebuilds the zones. False, with nothing changed, when the file
  // cannot be opened. A line naming a known keyword that is damaged, too long
  // or reaches off the map is reported and skipped.
  bool LoadLayout(LayoutBuilder& builder);
  // Acts on the text of a layout file as LoadLayout does.
  void ApplyLayout(std::string_view text, LayoutBuilder& builder);
  // Acts on one line of the layout file, as LoadLayout does.
  void ApplyLayoutLine(std::string_view line, bool tooLong, LayoutBuilder& builder);
  // Builds the ground of a zone from its rectangle, as its layout line does;
  // a loaded game calls it for each rectangle it reads.
  void BuildZoneGround(Zone zone, LayoutBuilder& builder);
  // Buys one column of land: the property's fence moves one cell toward +x
  // and the old fence column becomes pasture. COSTO_TERRENO is taken from
  // cash. False, with nothing changed, where the new column would leave the
  // map.
  bool ExtendProperty(FarmAccounts& accounts);
  // Whether the town still sells a column of land: the property's right
  // column has not reached the last one for sale.
  bool LandForSale() const { return Rect(Zone::Property).x1 < kLastPropertyColumn; }

  // The rectangle of a zone; every zone but Zone::None has one.
  ZoneRect& Rect(Zone zone) { return rects[ZoneRectSlot(zone)]; }
  const ZoneRect& Rect(Zone zone) const { return rects[ZoneRectSlot(zone)]; }

  // --- Placed items ---------------------------------------------------------

  // Whether one more item of the kind fits the registry's lists.
  bool HasRoomFor(BuildingType type) const { return items.HasRoomFor(type); }
  // Appends an item (no stall piece) to the registry and its kind's list or
  // slot. Its footprint is the caller's to mark. Returns its registry index,
  // or -1 when the lists are full (the item is then deleted).
  int32_t AddItem(std::unique_ptr<WorldItem> item);
  // Takes item index off the map: footprint unmarked, the milk and stocks it
  // held taken out of the accounts, the item deleted and the later items
  // moved down one index. References held by cows and farmers are the
  // caller's to follow (FollowRemoval). False when there is no such item.
  bool RemoveItem(int32_t index, FarmAccounts& accounts);
  // Refills the kind lists and slots from the registry (a loaded game calls
  // it once its items are read); storedMilk becomes the milk the items hold.
  // The milk's saved values are left as they are.
  void RebuildTypeLists(FarmAccounts& accounts);
  WorldItem* Item(int32_t index) const;
  int32_t ItemCount() const { return static_cast<int32_t>(items.all.size()); }

  // Adds a wall piece; false when the 256 places are taken. Call
  // SortStallPieces once an area's pieces are all in.
  bool AddStallPiece(std::unique_ptr<WorldItem> piece);
  // Back into drawing order: by x + y of the anchor, equal sums keeping
  // their order.
  void SortStallPieces();

  // Deletes every placed item and wall piece (the end of a match).
  void ReleaseItems();

  // The registry index of the nearest item of list, seen from the walker's
  // cell, that is not in use, passes test (if given) and can be reached;
  // equal distances go to the earlier item. -1 when there is none.
  int32_t FindNearestFree(const ItemList& list, CellPos from,
                          const std::function<bool(const WorldItem&)>& test = nullptr) const;

  // --- Saved games ----------------------------------------------------------

  // Appends the cell grid: 10 000 cells of 20 bytes in storage order.
  void WriteCells(std::vector<uint8_t>& out) const;
  // Replaces the cell grid; false, with nothing changed, when fewer than
  // 200 000 bytes are given. The obstacle grid is left as it is.
  bool ReadCells(std::span<const uint8_t> bytes);

  // What the map view draws for a storage cell.
  int32_t TilePicture(int32_t row, int32_t column) const override;

  // Back to program start: no items, zones or rectangles, every cell zero.
  void Clear();

  std::array<MapCell, kCellCount> cells;
  std::array<ZoneRect, kZoneRectOrder.size()> rects;
  ItemRegistry items;
  // Set by every blocked or occupied change; walkers re-plan while it is set.
  uint8_t mapChanged = 0;

 private:
  void SetGroundCell(CellPos c, int32_t picture, bool blocked);
  void SetFenceCell(CellPos c, int32_t picture);
  void SeedGrass(MapCell& cell);
  void BuildFence();
  void SetScrollLimits();
};

extern World world;

// The World and the obstacle grid as at program start (tests).
void ClearWorld();
