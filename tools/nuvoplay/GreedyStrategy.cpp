// The greedy strategy: every euro into cows as early as possible, the
// cheapest breed, and no staff beyond the milkers the herd needs.
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Farmer.h"
#include "tools/nuvoplay/FarmActions.h"
#include "tools/nuvoplay/Strategy.h"

namespace {

using T = BuildingType;

// Bruna heifers are the cheapest: the most cows for the money.
constexpr int32_t kBruna = 1;
// One farmer milks about this many cows by hand.
constexpr int32_t kCowsPerMilker = 20;

class GreedyStrategy : public Strategy {
 public:
  void ActEachHour() override {
    // Milk needs somewhere to wait for the vehicle and someone to milk.
    if (ItemCount(T::Freezer) == 0 && Affords(ItemPrice(T::Freezer), 0.0f)) BuyItem(T::Freezer);
    if (ItemCount(T::Freezer) > 0) KeepMilkers();
    while (Affords(CowPrice(kBruna), 0.0f) && BuyCow(kBruna)) {
    }
  }

 private:
  void KeepMilkers() {
    const int32_t needed = (AdultCows() + kCowsPerMilker - 1) / kCowsPerMilker;
    while (OnJob(Farmer::kHandMilking) < needed && FreeFarmerReady(kMaxDirectors)) GiveJob(Farmer::kHandMilking);
  }
};

}  // namespace

std::unique_ptr<Strategy> MakeGreedyStrategy() { return std::make_unique<GreedyStrategy>(); }
