// Choosing a strategy by name.
#include "tools/nuvoplay/Strategy.h"

std::unique_ptr<Strategy> MakeStrategy(std::string_view name, std::string_view planChanges, std::string& error) {
  FarmPlan plan;
  // Planned names end here, with the changes laid over their own plan. For the rest, changes are
  // refused before the name is checked, so an unknown name with changes gets the message below.
  if (PlanOf(name, plan)) {
    if (!ParsePlan(planChanges, plan, error)) return nullptr;
    return MakePlannedStrategy(plan);
  }
  if (!planChanges.empty()) {
    error = std::string(name) + " has no plan to change";
    return nullptr;
  }
  if (name == "passive") return MakePassiveStrategy();
  if (name == "greedy") return MakeGreedyStrategy();
  error = std::string(name) + ": no such strategy (passive, sensible, expert, greedy)";
  return nullptr;
}
