// The economy's gate: a player who follows the game's own advice earns a
// score, one who spends everything at once goes bankrupt, and nothing bought
// and sold back at once leaves the farm richer.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/ItemReferences.h"
#include "game/farm/OfficeStaff.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"
#include "tools/nuvoplay/BalanceRun.h"
#include "tools/nuvoplay/FarmActions.h"

namespace {

// The longest run of the two scoring tests, a game year for each seed.
constexpr uint32_t kMonths = 12;
// One, two and three times 7919, each used as the start clock; a failure prints its seed so that
// the run can be repeated.
constexpr uint32_t kSeeds[] = {7919, 15838, 23757};

PlayOptions OnTheAssetSet(uint32_t clock) {
  PlayOptions options;
  options.pack = std::string(NUVO_ASSET_SETS) + "/truecolour.dat";
  options.startClock = clock;
  return options;
}

// The defaults stand for a run that wrote no month. They fail both scoring tests, as a score of 0
// is not above 0 and bankrupt is false.
struct Ending {
  int64_t score = 0;
  bool bankrupt = false;
  uint32_t months = 0;
};

// Plays one whole run and reads its outcome back from the CSV text, so the order of the columns
// matters here.
Ending Play(const char* name, uint32_t clock) {
  std::string error;
  std::unique_ptr<Strategy> strategy = MakeStrategy(name, "", error);
  EXPECT_TRUE(strategy) << error;
  std::ostringstream csv, err;
  EXPECT_EQ(PlayBalance(OnTheAssetSet(clock), *strategy, kMonths, csv, err), 0) << err.str();
  // The last line: month,date,cash,value,herd,sold,price,night,charge,score,bankrupt,start
  std::istringstream lines(csv.str());
  std::string line, last;
  while (std::getline(lines, line)) last = line;
  std::vector<std::string> cells;
  std::istringstream fields(last);
  // Splits at every comma, with no regard for quotes, so no cell may contain one.
  for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
  // Cell 10 is the highest one read, so 11 are enough. If nothing was written, last is empty and
  // yields no cells.
  if (cells.size() < 11) {
    ADD_FAILURE() << name << ": no month was written";
    return {};
  }
  return {std::stoll(cells[9]), cells[10] == "1", static_cast<uint32_t>(std::stoul(cells[0]))};
}

TEST(BalanceGate, FollowingTheGamesAdviceScoresOnEverySeed) {
  for (const uint32_t seed : kSeeds) {
    const Ending end = Play("sensible", seed);
    EXPECT_FALSE(end.bankrupt) << "seed " << seed << " month " << end.months;
    EXPECT_GT(end.score, 0) << "seed " << seed;
  }
}

TEST(BalanceGate, SpendingEverythingAtOnceGoesBankruptOnEverySeed) {
  for (const uint32_t seed : kSeeds) {
    const Ending end = Play("greedy", seed);
    EXPECT_TRUE(end.bankrupt) << "seed " << seed << ": still farming after " << end.months << " months";
  }
}

// What the farm is worth now: cash and goods, valued afresh.
float Worth() {
  game.Revalue();
  return game.cash + game.goodsValue;
}

// Does one round trip again and again during the first hour of a match and
// keeps the largest gain any trip made.
class RoundTrips : public Strategy {
 public:
  // The function returns false as soon as one step is refused, which can leave a purchase unsold.
  struct Trip {
    const char* what;
    std::function<bool()> buyAndSellBack;
  };
  explicit RoundTrips(std::vector<Trip> trips) : trips_(std::move(trips)) {}

  void ActEachHour() override {
    // The first call makes all the trips; later hours leave the farm alone.
    if (done_) return;
    done_ = true;
    // Set before the first Worth(), so this gift is never counted as a trip's gain.
    game.cash = 1.0e6f;  // enough for every purchase, many times over
    for (const Trip& trip : trips_) {
      for (int round = 0; round < 5; ++round) {
        const float before = Worth();
        const bool made = trip.buyAndSellBack();
        // Only round 0 has to succeed; later rounds may be refused. The worth is compared either
        // way, so a trip that stopped half way must not gain either.
        EXPECT_TRUE(made || round > 0) << trip.what << ": the trip could not be made at all";
        EXPECT_LE(Worth(), before + 0.01f) << trip.what << ", round " << round;
      }
    }
  }

 private:
  std::vector<Trip> trips_;
  bool done_ = false;
};

// Sells the item of this type with the highest index and returns at once, as the removal changes
// the list being walked. False when there is none, so the trip counts as not made.
bool SellLastItemOf(BuildingType type) {
  for (int32_t i = world.ItemCount() - 1; i >= 0; --i) {
    if (world.Item(i)->type != type) continue;
    Farm farm = game.FarmView();
    return SellBuilding(i, game, [&farm](int32_t removed) { FollowItemRemoval(farm, removed); });
  }
  return false;
}

TEST(BalanceGate, NothingBoughtAndSoldBackAtOnceRaisesTheFarmsWorth) {
  using T = BuildingType;
  std::vector<RoundTrips::Trip> trips;
  for (int32_t breed = 0; breed < 4; ++breed) {
    trips.push_back({"a cow or bull", [breed] {
                       if (!BuyCow(breed)) return false;
                       // The bought animal is taken to be the last of the herd: with 10 cows
                       // before and 11 after, index 10 is sold.
                       game.SellCow(static_cast<int32_t>(game.cowCount) - 1);
                       return true;
                     }});
  }
  const std::pair<T, const char*> kinds[] = {
      {T::DrinkingTrough, "a drinking trough"},
      {T::FodderTrough, "a hay trough"},
      {T::Bed, "a bed"},
      {T::MilkingMachine, "a milking machine"},
      {T::Freezer, "a freezer"},
      {T::MedicineCupboard, "a cupboard"},
      {T::HayBarn, "a hay barn"},
      {T::MilkSilo, "a milk silo"},
      {T::FodderSilo, "a fodder silo"},
      {T::StrawStack, "a straw stack"},
      {T::TrainingCentre, "a training centre"},
      {T::FertilizerDepot, "a manure depot"},
  };
  for (const auto& [type, name] : kinds) {
    // The && sells only after a successful purchase, so a refused one does not cost the farm an
    // item it already had.
    trips.push_back({name, [type] { return BuyItem(type) && SellLastItemOf(type); }});
  }
  // Undone in reverse order, so the trough is gone before the silo bought for it.
  trips.push_back({"a feed trough by its fodder silo", [] {
                     return BuyItem(T::FodderSilo) && BuyItem(T::FeedTrough) && SellLastItemOf(T::FeedTrough) &&
                            SellLastItemOf(T::FodderSilo);
                   }});
  // The sale looks for the upgraded type, because the search goes by the item's type at that
  // moment.
  trips.push_back({"an upgraded hay barn",
                   [] { return BuyItem(T::HayBarn) && UpgradeHayBarn(game) && SellLastItemOf(T::BigHayBarn); }});
  trips.push_back({"an upgraded manure depot", [] {
                     return BuyItem(T::FertilizerDepot) && UpgradeDepot(game) && SellLastItemOf(T::BigFertilizerDepot);
                   }});
  // Nothing is sold back here: the land itself must not add more worth than it costs.
  trips.push_back({"a column of land", [] { return world.ExtendProperty(game); }});
  trips.push_back({"a farmer hired and dismissed", [] {
                     if (!HireFarmer()) return false;
                     Farm farm = game.FarmView();
                     DismissFarmer(farm, static_cast<int32_t>(game.farmerCount) - 1);
                     return true;
                   }});
  trips.push_back({"a director trained and dismissed", [] {
                     Farm farm = game.FarmView();
                     return HireDirector() && FireDirector(farm);
                   }});
  // The director comes first and leaves last, so he is there for as long as the veterinarian is.
  trips.push_back({"a veterinarian hired and dismissed", [] {
                     if (!HireDirector()) return false;
                     Farm farm = game.FarmView();
                     return HireVeterinarian(farm) && FireVeterinarian(game) && FireDirector(farm);
                   }});
  RoundTrips strategy(std::move(trips));
  std::ostringstream csv, err;
  // The gains are checked inside the run, by ActEachHour; this line only checks that the run
  // itself succeeded, and the CSV goes unread.
  EXPECT_EQ(PlayBalance(OnTheAssetSet(0), strategy, 1, csv, err), 0) << err.str();
}

}  // namespace
