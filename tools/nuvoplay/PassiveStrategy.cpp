// The passive strategy: the farm as it starts, left alone, shows what the
// economy does to a player who does nothing.
#include "tools/nuvoplay/Strategy.h"

namespace {

class PassiveStrategy : public Strategy {
 public:
  void ActEachHour() override {}
};

}  // namespace

std::unique_ptr<Strategy> MakePassiveStrategy() { return std::make_unique<PassiveStrategy>(); }
