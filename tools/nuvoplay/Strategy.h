#pragma once

// A way of running the farm for balance runs: once a game hour it looks at
// the farm and buys, hires and gives jobs through the game's own functions,
// paying as the menus do.

#include <memory>
#include <string>
#include <string_view>

#include "tools/nuvoplay/FarmPlan.h"

class Strategy {
 public:
  virtual ~Strategy() = default;
  // One game hour's decisions.
  virtual void ActEachHour() = 0;
  // Between the hours, whenever the run looks at the farm (a few times an
  // hour): what a player does with the clicks in between.
  virtual void ActOften() {}
};

// "passive", "sensible", "expert" or "greedy"; null for any other name. The
// planned ones (sensible, expert) take their plan's settings changed by
// planChanges ("key=value,..."); null, with the reason in error, when those
// do not parse or the strategy has no plan.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::string_view planChanges, std::string& error);

std::unique_ptr<Strategy> MakePassiveStrategy();
std::unique_ptr<Strategy> MakePlannedStrategy(const FarmPlan& plan);
std::unique_ptr<Strategy> MakeGreedyStrategy();
