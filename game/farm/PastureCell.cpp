// Random cells of the fenced pasture.

#include "game/farm/PastureCell.h"

#include "game/engine/Random.h"
#include "game/farm/World.h"

namespace {

// A property rectangle with pasture gives one within a few draws; a world
// without any must not hang the caller.
constexpr int32_t kMaxDraws = 100000;

}  // namespace

CellPos RandomPastureCell(bool walkable) {
  const ZoneRect& property = world.Rect(Zone::Property);
  for (int32_t draw = 0; draw < kMaxDraws; ++draw) {
    const CellPos tried{RandomRange(property.x0 + 1, property.x1 - 1), RandomRange(property.y0 + 1, property.y1 - 1)};
    if (world.InZone(tried, Zone::Property) && !(walkable && world.CellAt(tried).blocked)) return tried;
  }
  return CellPos{property.x0 + 1, property.y0 + 1};
}
