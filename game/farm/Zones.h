#pragma once

// The seven rectangles that divide the farm and the zone codes they give the
// map cells.

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/engine/RecordBytes.h"
#include "game/farm/WorldCoords.h"

// A cell's zone code; where rectangles overlap the higher code wins.
enum class Zone : int32_t {
  None = 0,      // outside every rectangle
  Property = 1,  // the fenced pasture
  Stall = 2,
  Nursery = 3,
  Parlour = 4,         // the milking parlour
  BuildingGround = 5,  // where equipment and buildings may be placed
  Offices = 6,
  Road = 7,
};

// Inclusive bounds in map coordinates. The default rectangle is empty: a
// zone the layout never sets covers no cell.
struct ZoneRect {
  static constexpr size_t kRecordSize = 16;

  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = -1;
  int32_t y1 = -1;

  bool IsEmpty() const { return x1 < x0 || y1 < y0; }
  bool Contains(CellPos c) const { return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1; }
  // A rectangle whose corners lie on the map has every cell on it: rows and
  // columns change steadily between the corners.
  bool LiesOnMap() const {
    return !IsEmpty() && IsOnMap({x0, y0}) && IsOnMap({x1, y0}) && IsOnMap({x0, y1}) && IsOnMap({x1, y1});
  }

  template <class Self, class Io>
  static void Fields(Self& rect, Io& io) {
    for (auto* v : {&rect.x0, &rect.y0, &rect.x1, &rect.y1}) io.I32(*v);
  }
  void Write(RecordWriter& w) const { Fields(*this, w); }
  void Read(RecordReader& r) { Fields(*this, r); }
};

// The order in which the World keeps its rectangles, which is also their order
// in saved games.
constexpr std::array<Zone, 7> kZoneRectOrder = {Zone::Property, Zone::Road,           Zone::Stall,  Zone::Nursery,
                                                Zone::Parlour,  Zone::BuildingGround, Zone::Offices};

// The place of a zone's rectangle in kZoneRectOrder; Zone::None has none (-1).
constexpr int ZoneRectSlot(Zone zone) {
  for (size_t i = 0; i < kZoneRectOrder.size(); ++i) {
    if (kZoneRectOrder[i] == zone) return static_cast<int>(i);
  }
  return -1;
}
