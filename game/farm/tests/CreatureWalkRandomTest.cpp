// Walks on random fenced layouts of walls with doors, buildings and single
// blocked cells: each one arrives or gives up within the bound its planned
// route sets, never stands in a blocked cell, and reaches every point that
// can be reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "game/farm/Creature.h"
#include "game/farm/tests/WorldFixture.h"

namespace {

// The fenced area, in map cells; its edge is the fence.
constexpr int32_t kLeft = 20;
constexpr int32_t kRight = 44;
constexpr int32_t kTop = -12;
constexpr int32_t kBottom = 12;
constexpr int32_t kLayouts = 200;
constexpr int32_t kWalksPerLayout = 20;
// What a walk may cover beyond its route's length before it gives up.
constexpr float kSlack = kWorldUnitsPerCell;

int Below(std::mt19937& random, int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }
int Between(std::mt19937& random, int lo, int hi) { return lo + Below(random, hi - lo + 1); }

CellPos InsideCell(std::mt19937& random) {
  const int x = Between(random, kLeft + 1, kRight - 1);
  return {x, Between(random, kTop + 1, kBottom - 1)};
}

bool Blocked(CellPos c) { return world.CellAt(c).blocked != 0; }
void Block(CellPos c) { world.MarkBlocked(c, 1, 1, true); }

// Walls across or along the area, each with one door; buildings of up to
// 3 x 3 cells; scattered single cells. Together they make corners, dead ends
// and closed-off pockets.
void MakeLayout(std::mt19937& random) {
  world.ResetWorld();
  for (int32_t x = kLeft; x <= kRight; ++x) {
    Block({x, kTop});
    Block({x, kBottom});
  }
  for (int32_t y = kTop; y <= kBottom; ++y) {
    Block({kLeft, y});
    Block({kRight, y});
  }
  const int walls = Between(random, 0, 6);
  for (int w = 0; w < walls; ++w) {
    const bool across = Below(random, 2) == 0;
    const int line = across ? Between(random, kTop + 2, kBottom - 2) : Between(random, kLeft + 2, kRight - 2);
    const int from = across ? Between(random, kLeft, kRight) : Between(random, kTop, kBottom);
    const int length = Between(random, 3, 20);
    const int door = from + Below(random, length);
    for (int i = from; i < from + length; ++i) {
      const CellPos c = across ? CellPos{i, line} : CellPos{line, i};
      if (i != door && c.x < kRight && c.y < kBottom) Block(c);
    }
  }
  const int buildings = Between(random, 0, 8);
  for (int b = 0; b < buildings; ++b) {
    const CellPos anchor = InsideCell(random);
    world.MarkBlocked(anchor, std::min(Between(random, 1, 3), kRight - anchor.x),
                      std::min(Between(random, 1, 3), anchor.y - kTop), true);
  }
  const int cells = Between(random, 0, 30);
  for (int k = 0; k < cells; ++k) Block(InsideCell(random));
  world.mapChanged = 0;
}

// A point of the cell, anywhere up to its edges.
WorldPoint PointIn(std::mt19937& random, CellPos c) {
  const WorldPoint centre = CellToWorld(c);
  for (;;) {
    const WorldPoint p{centre.x + static_cast<float>(Between(random, -1600, 1600)) / 100.0f,
                       centre.y + static_cast<float>(Between(random, -1600, 1600)) / 100.0f};
    if (WorldToCell(p) == c) return p;
  }
}

struct Walk {
  WorldPoint start;
  WorldPoint goal;
  float speed;
  int32_t speedFactor;
  // The owner asks for the walk again before every step, as one following
  // a moving cow or farmer does (only toward a point it can reach: a point
  // out of reach moves back toward the walker by another way every time).
  bool planEveryStep;
};

std::ostream& operator<<(std::ostream& out, const Walk& w) {
  return out << "from (" << w.start.x << ", " << w.start.y << ") to (" << w.goal.x << ", " << w.goal.y << ") at speed "
             << w.speed << " x " << w.speedFactor << (w.planEveryStep ? ", planned every step" : "");
}

bool Reachable(WorldPoint from, WorldPoint to) {
  const CellPos goal = WorldToCell(to);
  return !Blocked(goal) && world.IsReachable(WorldToCell(from), goal);
}

Walk RandomWalk(std::mt19937& random) {
  static constexpr float kSpeeds[] = {0.3f, 0.8f, 1.2f};
  CellPos from;
  do {
    from = InsideCell(random);
  } while (Blocked(from));
  Walk w;
  w.start = Below(random, 3) == 0 ? CellToWorld(from) : PointIn(random, from);
  w.goal = PointIn(random, InsideCell(random));
  w.speed = kSpeeds[Below(random, 3)];
  w.speedFactor = Between(random, 1, 20);
  w.planEveryStep = Below(random, 4) == 0 && Reachable(w.start, w.goal);
  return w;
}

class CreatureWalkRandom : public WorldTest {};

TEST_F(CreatureWalkRandom, EveryWalkArrivesOrGivesUpWithinItsBound) {
  std::mt19937 random(20261215);
  int32_t failures = 0;
  for (int32_t layout = 0; layout < kLayouts && failures < 5; ++layout) {
    MakeLayout(random);
    for (int32_t k = 0; k < kWalksPerLayout && failures < 5; ++k) {
      const Walk w = RandomWalk(random);
      Creature c(w.start.x, w.start.y);
      c.speed = w.speed;
      c.MoveTo(w.goal.x, w.goal.y);
      if (c.GaveUp()) {
        // Nothing reachable: it stays.
        EXPECT_TRUE(c.AtTarget()) << w;
        continue;
      }
      const float s = w.speed * static_cast<float>(w.speedFactor);
      // One step per s of the route and slack, and one more per leg, whose
      // last step may be shorter. Planned again every step, the walk is a
      // new one each time; re-planning from further on never makes it much
      // longer than the first plan.
      const auto legs = static_cast<int32_t>(c.path.size()) + 2;
      const auto bound = static_cast<int32_t>(std::ceil((c.RouteLength() + kSlack) / s)) + legs;
      const int32_t cap = w.planEveryStep ? 2 * bound : bound;
      int32_t steps = 0;
      bool enteredBlocked = false;
      while (!c.AtTarget() && steps < cap) {
        if (w.planEveryStep && steps > 0) c.MoveTo(w.goal.x, w.goal.y);
        enteredBlocked = enteredBlocked || Blocked(c.Step(w.speedFactor));
        ++steps;
      }
      const bool reachable = Reachable(w.start, w.goal);
      const bool exact = c.x == w.goal.x && c.y == w.goal.y;
      if (!c.AtTarget() || c.GaveUp() || enteredBlocked || (reachable && !exact)) {
        ++failures;
        ADD_FAILURE() << "layout " << layout << ", walk " << k << " " << w << ": after " << steps << " steps (bound "
                      << bound << ") at (" << c.x << ", " << c.y << ")" << (c.AtTarget() ? "" : ", still walking")
                      << (c.GaveUp() ? ", gave up" : "") << (enteredBlocked ? ", stood in a blocked cell" : "")
                      << (reachable && !exact ? ", short of a point it could reach" : "");
      }
    }
  }
}

}  // namespace
