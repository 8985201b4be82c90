#pragma once

// Turns the staircase of cells found by a search into straight legs between
// corners, testing lines of sight at sub-cell precision in 16.16 fixed point.

#include <cstdint>

#include "game/farm/pathfind/ObstacleGrid.h"
#include "game/farm/pathfind/Path.h"

// A position inside a cell, in world units from the cell's centre.
struct CellOffset {
  int32_t x = 0;
  int32_t y = 0;
};

// A cell of the grid and a position inside it.
struct SubCellPoint {
  int32_t x = 0;
  int32_t y = 0;
  CellOffset offset;
};

class PathSmoother {
 public:
  PathSmoother(const ObstacleGrid& grid, int32_t cellSize, int32_t samplesPerCell);

  // Keeps only the corners of path, a route from FindPath; start and goal
  // are where the walker stands in the first cell and where it stops in the
  // last one.
  void Smooth(Path& path, CellOffset start, CellOffset goal) const;

  // Whether the straight line from a to b, sampled samplesPerCell times per
  // cell, crosses no blocked cell (the end cells included).
  bool LineOfSight(SubCellPoint a, SubCellPoint b) const;

  // Appends the free cells the straight line from a to b passes after a's
  // cell, ending with b's cell.
  void AddLine(Path& out, SubCellPoint a, SubCellPoint b) const;

  // Drops every point the previous kept point can see past (3 points or more).
  void Simplify(Path& path, CellOffset first, CellOffset last) const;

  // Replaces every leg by the cells along its straight line.
  void Densify(Path& path, CellOffset first, CellOffset last) const;

  int32_t CellSize() const { return cellSize; }
  int32_t SamplesPerCell() const { return samplesPerCell; }

 private:
  // 16.16 fixed point; 64 bits so that no input can overflow.
  struct Fixed {
    int64_t x;
    int64_t y;
  };

  Fixed ToFixed(SubCellPoint point) const;
  static int64_t LastSample(Fixed p, Fixed q, Fixed d);
  static int64_t NextCellSample(int64_t i, Fixed at, Fixed d);
  int64_t ToFixedAxis(int32_t cell, int32_t offset) const;
  bool BlockedAt(Fixed point) const;

  const ObstacleGrid& grid;
  int32_t cellSize;
  int32_t halfCell;
  int32_t fixedStep;  // fixed-point units per world unit
  int32_t samplesPerCell;
};
