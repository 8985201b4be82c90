// The sensible strategy: a small farm run by the book. Stores and stall kept
// stocked, a director with farmers on the daily work, and cows bought only
// with a reserve left for the salaries.
#include <array>

#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/StoreFilling.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"
#include "tools/nuvoplay/FarmActions.h"
#include "tools/nuvoplay/Strategy.h"

namespace {

using T = BuildingType;

// Two months of a director and three farmers: the farm can pay its staff
// through a bad spell without selling anything.
float Reserve() { return 2.0f * (gameParams.STIPENDIO_DIRIGENTE + 3.0f * gameParams.STIPENDIO_FATTORE); }
// Frisona milk is worth the most and is what the prize asks for.
constexpr int32_t kFrisona = 3;
// Below the too-much-milk quota (about 30 producing cows) with room for the
// calves that grow into it.
constexpr int32_t kHerdTarget = 20;
// Two farmers milking by hand keep up with this many cows; beyond it the
// parlour's machine is worth its price.
constexpr int32_t kParlourHerd = 12;
// A cleaner is worth his salary once the stall floor fills fast.
constexpr int32_t kCleaningHerd = 8;

class SensibleStrategy : public Strategy {
 public:
  void ActEachHour() override {
    SellUnproductive();
    KeepMilkStore();
    KeepStores();
    KeepStall();
    KeepStaff();
    BuyCows();
  }

 private:
  // A freezer holds the hand-milked milk until the morning's vehicle: without
  // it there is nothing to sell and the low-milk fine falls every night.
  void KeepMilkStore() {
    // Another freezer once the day's milk fills two thirds of them: a full
    // freezer takes no more and the cows go unmilked.
    const float capacity = static_cast<float>(ItemCount(T::Freezer)) * gameParams.MAX_LATTE_FREEZER;
    // It pays for itself within days, so it is bought on credit if need be.
    if (game.storedMilk >= capacity * 2.0f / 3.0f && game.cash + game.goodsValue > ItemPrice(T::Freezer)) {
      BuyItem(T::Freezer);
    }
    if (AdultCows() >= kParlourHerd) {
      if (ItemCount(T::MilkingMachine) == 0) BuyIfAffordable(T::MilkingMachine);
      if (ItemCount(T::MilkSilo) == 0) BuyIfAffordable(T::MilkSilo);
    }
  }

  // The hay barn and the straw stack, kept full: cheap hay is worth far less
  // than the milk it makes, and dry beds give the cows their night's rest.
  void KeepStores() {
    if (!world.items.hayBarn) BuyIfAffordable(T::HayBarn);
    if (!world.items.strawStack) BuyIfAffordable(T::StrawStack);
    // Hay and straw are bought even on credit: unfed cows give no milk, and
    // nights on bare beds wear their mood down; either loses the herd's
    // worth faster than the debt grows.
    while (game.cash + game.goodsValue > 0.0f && FillHayBarn(game, false) > 0.0f) {
    }
    while (game.cash + game.goodsValue > 0.0f && FillStrawStack(game) > 0.0f) {
    }
    if (AdultCows() >= kCleaningHerd && !world.items.depot) BuyIfAffordable(T::FertilizerDepot);
  }

  // A bed and a hay trough for every animal: a cow that waits for either
  // moos and loses mood, and a night without straw costs more.
  void KeepStall() {
    if (ItemCount(T::Bed) < static_cast<int32_t>(game.cowCount)) BuyIfAffordable(T::Bed);
    if (ItemCount(T::FodderTrough) < static_cast<int32_t>(game.cowCount)) BuyIfAffordable(T::FodderTrough);
  }

  // Every job the farm's equipment allows has its farmer, most needed
  // first; directors are added when the jobs outgrow the farmers they
  // manage, and nobody is hired while the reserve is not there.
  void KeepStaff() {
    // Cows led into the stall stay there, so one farmer first brings the
    // herd in and then keeps the beds in straw.
    const bool herdOutside = CowsOutside() > 0;
    MoveFarmer(herdOutside ? Farmer::kBedding : Farmer::kStabling, herdOutside ? Farmer::kStabling : Farmer::kBedding);
    struct Need {
      int32_t job;
      bool wanted;
    };
    const std::array<Need, 6> needs = {{
        {Farmer::kHandMilking, ItemCount(T::Freezer) > 0},  // milk into the freezer: the farm's income
        {Farmer::kFeeding, world.items.hayBarn != nullptr},  // the stall's troughs from the barn
        {Farmer::kStabling, herdOutside},  // a night in the stall, not mooing on the pasture
        {Farmer::kBedding, !herdOutside && world.items.strawStack != nullptr},
        {Farmer::kParlourService, ItemCount(T::MilkingMachine) > 0 && ItemCount(T::MilkSilo) > 0},
        {Farmer::kCleaningJob, world.items.depot != nullptr},  // the stall floor into the depot
    }};
    for (const Need& need : needs) {
      if (!need.wanted || OnJob(need.job) > 0) continue;
      if (game.cash < Reserve() || !FreeFarmerReady()) return;
      GiveJob(need.job);
    }
  }

  // The farmer on one job, if any, takes up the other instead.
  static void MoveFarmer(int32_t from, int32_t to) {
    if (OnJob(from) > 0 && OnJob(to) == 0 && TakeFromJob(from)) GiveJob(to);
  }

  // A dairy keeps one bull: bull calves are sold at birth, which also leaves
  // their mothers' milk for the freezer. A cow whose illness shows gives
  // milk at the ill price and loses worth until she dies, so she goes too.
  static void SellUnproductive() {
    bool bullKept = false;
    for (uint32_t i = 0; i < game.cowCount;) {
      const Cow& animal = *game.herd[i];
      const bool male = animal.status <= Cow::kDeadBull;
      const bool keptBull = male && !bullKept && animal.status == Cow::kBull;
      bullKept = bullKept || keptBull;
      const bool sell = !animal.IsDead() && (male ? !keptBull : animal.IllnessShows());
      if (sell) {
        game.SellCow(static_cast<int32_t>(i));
      } else {
        ++i;
      }
    }
  }

  // Frisona heifers while the reserve allows: each one pays her way from her
  // first calf on.
  void BuyCows() {
    while (static_cast<int32_t>(game.cowCount) < kHerdTarget && Affords(CowPrice(kFrisona), Reserve()) &&
           BuyCow(kFrisona)) {
    }
  }

  static void BuyIfAffordable(BuildingType type) {
    if (Affords(ItemPrice(type), Reserve())) BuyItem(type);
  }
};

}  // namespace

std::unique_ptr<Strategy> MakeSensibleStrategy() { return std::make_unique<SensibleStrategy>(); }
