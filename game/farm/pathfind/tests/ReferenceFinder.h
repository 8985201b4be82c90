#pragma once

// The search rule written as plainly as possible, to check the real finder
// against: the open list is a vector in insertion order, scanned from its
// newest end for the first strictly smallest f.

#include <cstdlib>
#include <vector>

#include "game/farm/pathfind/PathFinder.h"

class ReferenceFinder final : public PathFinder {
 public:
  explicit ReferenceFinder(const ObstacleGrid& obstacles) : PathFinder(obstacles) {}

  const char* Name() const override { return "reference"; }

  bool Search() override {
    nodes.assign(static_cast<size_t>(stride) * grid.Rows(), Node{});
    std::vector<PathPoint> open;  // stored coordinates; back() is the newest
    const auto distanceToGoal = [this](PathPoint p) { return std::abs(p.x - goal.x) + std::abs(p.y - goal.y); };
    At(start) = {true, 0, distanceToGoal(start), {-1, -1}, true};
    open.push_back(start);
    while (!open.empty()) {
      size_t best = open.size() - 1;
      for (size_t i = open.size(); i-- > 0;) {
        if (At(open[i]).f < At(open[best]).f) best = i;
      }
      const PathPoint p = open[best];
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
      At(p).inOpen = false;
      if (p == goal) return true;
      const int g = At(p).g + 1;
      for (const PathPoint q :
           {PathPoint{p.x - 1, p.y}, PathPoint{p.x + 1, p.y}, PathPoint{p.x, p.y - 1}, PathPoint{p.x, p.y + 1}}) {
        if (grid.Get(q.x - 1, q.y - 1) > 0) continue;
        Node& node = At(q);
        if (node.visited && node.g <= g) continue;
        const bool wasOpen = node.inOpen;
        node = {true, g, g + distanceToGoal(q), p, true};
        if (!wasOpen) open.push_back(q);
      }
    }
    return false;
  }

  bool GetPath(Path& path) const override {
    path.clear();
    if (!found) return false;
    for (PathPoint p = goal; p.x != -1; p = nodes[p.y * stride + p.x].parent) path.push_front({p.x - 1, p.y - 1});
    if (path.size() < 2) path.push_back({goal.x - 1, goal.y - 1});
    return true;
  }

 private:
  struct Node {
    bool visited = false;
    int g = 0;
    int f = 0;
    PathPoint parent{-1, -1};
    bool inOpen = false;
  };

  Node& At(PathPoint p) { return nodes[p.y * stride + p.x]; }

  std::vector<Node> nodes;
};
