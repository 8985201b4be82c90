#pragma once

// The walkability grid the path finder searches: 100 x 100 cells with a
// blocked border, kept in step with the farm map by the World.

#include <cstdint>
#include <vector>

class ObstacleGrid {
 public:
  static constexpr int32_t kSize = 100;          // cells per side
  static constexpr int32_t kStride = kSize + 2;  // one border cell on each side
  static constexpr int8_t kBorder = 127;

  // Stored coordinates: left and top included, right and bottom excluded.
  struct Box {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
  };

  ObstacleGrid();

  // Back to the state of construction: every cell free, the border blocked.
  void Reset();

  // Above 0 blocks the cell, 0 or below frees it. Cells off the grid are
  // ignored: the border must stay blocked so no search can leave the grid.
  void Set(int32_t x, int32_t y, int8_t value);
  // The same for the span of one search (a goal searched as if free, then
  // restored): the grid's version stays, so what is known of its regions
  // is kept.
  void SetForOneSearch(int32_t x, int32_t y, int8_t value);

  // Grows whenever a cell's blocked state changes for good.
  uint64_t Version() const { return version; }

  // x and y may also name the border (-1 or 100); anything further out
  // reads as the border.
  int8_t Get(int32_t x, int32_t y) const {
    if (x < -1 || x > kSize || y < -1 || y > kSize) return kBorder;
    return cells[StoredIndex(x, y)];
  }

  bool IsBlocked(int32_t x, int32_t y) const { return Get(x, y) > 0; }

  static bool InBounds(int32_t x, int32_t y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

  // Index of grid cell (x, y) in Cells().
  static int32_t StoredIndex(int32_t x, int32_t y) { return (y + 1) * kStride + (x + 1); }

  int32_t Stride() const { return stride; }
  int32_t Rows() const { return rows; }
  const int8_t* Cells() const { return cells.data(); }

  // The area that covers every cell ever set free: no search can step
  // outside it.
  const Box& FreeBox() const { return freeBox; }

 private:
  void IncludeInFreeBox(int32_t storedX, int32_t storedY);

  int32_t stride = kStride;
  int32_t rows = kStride;
  std::vector<int8_t> cells;
  Box freeBox{};
  uint64_t version = 0;
};
