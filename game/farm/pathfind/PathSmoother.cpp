#include "game/farm/pathfind/PathSmoother.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int64_t kFixedOne = 65536;

// In 64 bits: callers may pass any cell, on the grid or not.
int64_t CellDistance(SubCellPoint a, SubCellPoint b) {
  return std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y));
}

}  // namespace

PathSmoother::PathSmoother(const ObstacleGrid& obstacles, int32_t cellPixels, int32_t samples)
    : grid(obstacles),
      cellSize(cellPixels),
      halfCell((cellPixels + 1) / 2),
      fixedStep(static_cast<int32_t>(kFixedOne / cellPixels)),
      samplesPerCell(samples) {}

int64_t PathSmoother::ToFixedAxis(int32_t cell, int32_t offset) const {
  // An offset never reaches past the cell's edge; holding it there keeps
  // every walk below moving forward.
  const int32_t inside = std::clamp(offset, -halfCell, halfCell);
  return cell * kFixedOne + int64_t{inside} * fixedStep + kFixedOne / 2;
}

PathSmoother::Fixed PathSmoother::ToFixed(SubCellPoint point) const {
  return {ToFixedAxis(point.x, point.offset.x), ToFixedAxis(point.y, point.offset.y)};
}

bool PathSmoother::BlockedAt(Fixed point) const {
  const int64_t x = point.x >> 16;
  const int64_t y = point.y >> 16;
  // Beyond the border everything counts as blocked.
  if (x < -1 || x > ObstacleGrid::kSize || y < -1 || y > ObstacleGrid::kSize) return true;
  return grid.IsBlocked(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// The line is sampled at p + i·d for i = 0, 1, ... while both coordinates
// stay on their way to q; each cell a sample falls in is tested once. Rather
// than walking every sample, the walk jumps from the first sample in a cell
// straight to the first sample in the next one, which tests exactly the same
// cells in a sixteenth of the steps.
bool PathSmoother::LineOfSight(SubCellPoint a, SubCellPoint b) const {
  const int64_t n = CellDistance(a, b);
  if (n == 0) return true;
  Fixed p = ToFixed(a);
  Fixed q = ToFixed(b);
  if (p.x > q.x) std::swap(p, q);
  const int64_t samples = samplesPerCell * n;
  const Fixed d{(q.x - p.x) / samples, (q.y - p.y) / samples};
  // Two names for one spot (the far edge of one cell is the near edge of the
  // next) would otherwise never move.
  if (d.x == 0 && d.y == 0) return !BlockedAt(p);
  const int64_t last = LastSample(p, q, d);
  for (int64_t i = 0; i <= last;) {
    const Fixed at{p.x + i * d.x, p.y + i * d.y};
    if (BlockedAt(at)) return false;
    i = NextCellSample(i, at, d);
  }
  return true;
}

// The last i whose sample has neither coordinate past q's (x only grows;
// y grows, shrinks, or stays, in which case it must not start below q's),
// or -1 when there is none.
int64_t PathSmoother::LastSample(Fixed p, Fixed q, Fixed d) {
  int64_t last = std::numeric_limits<int64_t>::max();
  if (d.x > 0) last = (q.x - p.x) / d.x;
  if (d.y > 0) return std::min(last, (q.y - p.y) / d.y);
  if (d.y < 0) return std::min(last, (p.y - q.y) / -d.y);
  return p.y >= q.y ? last : -1;
}

// The first sample after sample i (at `at`) that lies in another cell. A
// step is a few cells' worth of fixed point at most (a line is sampled at
// least once per cell of its length, and its ends lie at most about half a
// cell off their cells' centres), so the division fits 32 bits, which are
// much quicker to divide than 64.
int64_t PathSmoother::NextCellSample(int64_t i, Fixed at, Fixed d) {
  const auto stepsOut = [](int64_t from, int64_t step) -> int64_t {
    const auto inCell = static_cast<uint32_t>(from & (kFixedOne - 1));
    if (step > 0) return (uint32_t{kFixedOne} - inCell + static_cast<uint32_t>(step) - 1) / static_cast<uint32_t>(step);
    if (step < 0) return inCell / static_cast<uint32_t>(-step) + 1;
    return std::numeric_limits<int64_t>::max();
  };
  return i + std::min(stepsOut(at.x, d.x), stepsOut(at.y, d.y));
}

void PathSmoother::AddLine(Path& out, SubCellPoint a, SubCellPoint b) const {
  const int64_t n = CellDistance(a, b);
  PathPoint last{a.x, a.y};
  const bool onGrid = ObstacleGrid::InBounds(a.x, a.y) && ObstacleGrid::InBounds(b.x, b.y);
  if (n > 0 && onGrid) {
    // A point on the far edge of its cell is taken one unit back, inside it.
    const auto fixedInside = [this](SubCellPoint point) {
      Fixed fixed = ToFixed(point);
      if (point.offset.x >= halfCell) fixed.x -= 1;
      if (point.offset.y >= halfCell) fixed.y -= 1;
      return fixed;
    };
    Fixed s = fixedInside(a);
    const Fixed e = fixedInside(b);
    const int64_t samples = samplesPerCell * n;
    const int64_t dX = (e.x - s.x) / samples;
    const int64_t dY = (e.y - s.y) / samples;
    const auto passed = [](int64_t at, int64_t end, int64_t step) { return step > 0 ? at > end : at <= end; };
    if (dX != 0 || dY != 0) {
      for (;;) {
        s.x += dX;
        s.y += dY;
        if (passed(s.x, e.x, dX) || passed(s.y, e.y, dY)) break;
        const PathPoint cell{static_cast<int32_t>(s.x >> 16), static_cast<int32_t>(s.y >> 16)};
        if (cell == last) continue;
        if (!grid.IsBlocked(cell.x, cell.y)) out.push_back(cell);
        last = cell;
      }
    }
  }
  if (last != PathPoint{b.x, b.y}) out.push_back({b.x, b.y});
}

void PathSmoother::Simplify(Path& path, CellOffset first, CellOffset last) const {
  if (path.size() < 3) return;
  Path kept{path.front()};
  SubCellPoint anchor{path.front().x, path.front().y, first};
  for (size_t k = 2; k < path.size(); ++k) {
    const PathPoint point = path[k];
    const SubCellPoint candidate{point.x, point.y, point == path.back() ? last : CellOffset{}};
    if (!LineOfSight(anchor, candidate)) {
      const PathPoint corner = path[k - 1];
      kept.push_back(corner);
      anchor = {corner.x, corner.y, CellOffset{}};
    }
  }
  kept.push_back(path.back());
  path = std::move(kept);
}

void PathSmoother::Densify(Path& path, CellOffset first, CellOffset last) const {
  if (path.empty()) return;
  Path dense{path.front()};
  SubCellPoint previous{path.front().x, path.front().y, first};
  for (size_t k = 1; k < path.size(); ++k) {
    const SubCellPoint current{path[k].x, path[k].y, k + 1 == path.size() ? last : CellOffset{}};
    AddLine(dense, previous, current);
    previous = current;
  }
  path = std::move(dense);
}

void PathSmoother::Smooth(Path& path, CellOffset start, CellOffset goal) const {
  Simplify(path, start, goal);
  if (path.size() < 3) return;
  // The first pass keeps corners seen from the start; walking the dense line
  // back from the goal drops those the goal side can see past.
  Densify(path, start, goal);
  std::reverse(path.begin(), path.end());
  Simplify(path, goal, start);
  std::reverse(path.begin(), path.end());
}
