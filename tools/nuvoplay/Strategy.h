#pragma once

// A way of running the farm for balance runs: once a game hour it looks at
// the farm and buys, hires and gives jobs through the game's own functions,
// paying as the menus do.

#include <memory>
#include <string_view>

class Strategy {
 public:
  virtual ~Strategy() = default;
  // One game hour's decisions.
  virtual void ActEachHour() = 0;
};

// "passive", "sensible" or "greedy"; null for any other name.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name);

std::unique_ptr<Strategy> MakePassiveStrategy();
std::unique_ptr<Strategy> MakeSensibleStrategy();
std::unique_ptr<Strategy> MakeGreedyStrategy();
