// Choosing a strategy by name.
#include "tools/nuvoplay/Strategy.h"

// Compares the whole name, case included, so "Greedy" or an empty name yields null.
std::unique_ptr<Strategy> MakeStrategy(std::string_view name) {
  if (name == "passive") return MakePassiveStrategy();
  if (name == "sensible") return MakeSensibleStrategy();
  if (name == "greedy") return MakeGreedyStrategy();
  return nullptr;
}
