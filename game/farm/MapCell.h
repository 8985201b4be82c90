#pragma once

// One cell of the farm map: its terrain picture, grass, dirt, whether it can
// be walked on or built over, and its zone.

#include <cstddef>
#include <cstdint>

#include "game/engine/RecordBytes.h"

// The terrain pictures the farm writes (tile numbers of the map view's sheet).
namespace TerrainPicture {
constexpr int32_t kLastGrass = 7;   // 0 .. 7 by the amount of grass
constexpr int32_t kCleanFloor = 8;  // stall and nursery, + 1 per dirt level up to 11
constexpr int32_t kParlourFloor = 12;
constexpr int32_t kBuildingGround = 13;  // also the offices' ground
constexpr int32_t kRoad = 15;
constexpr int32_t kFenceCornerX0Y0 = 32;
constexpr int32_t kFenceCornerX1Y0 = 33;
constexpr int32_t kFenceCornerX1Y1 = 34;
constexpr int32_t kFenceCornerX0Y1 = 35;
constexpr int32_t kFenceSideY0 = 36;
constexpr int32_t kFenceSideX1 = 37;
constexpr int32_t kFenceSideY1 = 38;
constexpr int32_t kFenceSideX0 = 39;
}  // namespace TerrainPicture

struct MapCell {
  static constexpr size_t kRecordSize = 20;
  // grass where the ground carries none, dirt on every cell that is no stall
  // or nursery floor
  static constexpr float kNone = -1.0f;
  static constexpr uint8_t kCovered = 255;  // occupied by an item's footprint
  static constexpr uint8_t kBorder = 1;     // occupied: the map's last row or column

  int32_t picture = 0;
  float grass = 0.0f;
  float dirt = 0.0f;    // 0 .. 3 on stall and nursery floors
  uint8_t blocked = 0;  // 1: nothing walks here
  uint8_t occupied = 0;
  int32_t zone = 0;  // a Zone code

  // The fields, for writing and reading.
  template <class Self, class Io>
  static void Fields(Self& c, Io& io) {
    io.I32(c.picture);
    io.F32(c.grass);
    io.F32(c.dirt);
    io.U8(c.blocked);
    io.U8(c.occupied);
    io.Pad(2);
    io.I32(c.zone);
  }
  void Write(RecordWriter& w) const { Fields(*this, w); }
  void Read(RecordReader& r) { Fields(*this, r); }
};
