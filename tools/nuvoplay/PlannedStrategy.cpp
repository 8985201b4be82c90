// A farm run by a plan (FarmPlan): the stall kept stocked and staffed, the
// milk stored for the morning's vehicle, heifers bought while the reserve
// allows, and, as the plan says, the parlour's machines, the veterinarian,
// land and the sale of old cows.
#include <algorithm>
#include <array>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/OfficeStaff.h"
#include "game/farm/StoreFilling.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "tools/nuvoplay/FarmActions.h"
#include "tools/nuvoplay/FarmPlan.h"
#include "tools/nuvoplay/Strategy.h"

namespace {

using T = BuildingType;

// One farmer milking by hand keeps up with this many cows.
constexpr int32_t kCowsPerMilker = 8;
// A bull this old has a young one kept beside him to take over.
constexpr int32_t kBullSuccessionAge = 48;
// The own farmer milks a cow once her udder holds a good bucketful: every
// milking risks the udder's health.
constexpr float kUdderWorthMilking = 12.0f;
// A farmer leading cows between the stall and the pasture has this many to
// move in the hours the plan gives him.
constexpr int32_t kCowsPerHerder = 8;
// When a grazing herd goes out and when it is brought in.
constexpr uint32_t kFirstGrazingHour = 7;
constexpr uint32_t kLastGrazingHour = 16;
// The drinking troughs the pasture starts with; the rest stand in the stall.
constexpr int32_t kPastureDrinkingTroughs = 3;
// Medicine of each kind kept in the cupboard.
constexpr int32_t kMedicineKinds = 3;

class PlannedStrategy : public Strategy {
 public:
  explicit PlannedStrategy(const FarmPlan& plan) : plan_(plan) {}

  void ActEachHour() override {
    SellUnwanted();
    KeepMilkStore();
    KeepStores();
    KeepStall();
    KeepHealth();
    KeepStaff();
    BuyLand();
    BuyCows();
  }

  void ActOften() override { OrderOwnFarmer(); }

 private:
  // Cash kept in the bank before a heifer is bought.
  float Reserve() const { return plan_.reserve * 1000.0f; }

  // What the farm needs to run (equipment, staff, medicine) is bought as
  // long as this much stays for a few days of salaries, hay and straw.
  static constexpr float kFloor = 600.0f;

  static bool BuyIfAffordable(BuildingType type) { return Affords(ItemPrice(type), kFloor) && BuyItem(type); }

  // Bull calves go at birth, but for a successor to an ageing bull; so do
  // cows whose illness shows when the plan does not cure them, and cows past
  // the plan's age, before age takes their worth.
  void SellUnwanted() {
    const int32_t bullsWanted = OldestBullAge() >= kBullSuccessionAge ? 2 : 1;
    int32_t bullsKept = 0;
    for (uint32_t i = 0; i < game.cowCount;) {
      const Cow& animal = *game.herd[i];
      bool sell = false;
      if (animal.IsDead() || animal.FollowsMother()) {
        // Nothing to sell: the end of day takes the dead, a calf goes with its mother.
      } else if (animal.isMale) {
        sell = bullsKept >= bullsWanted;
        bullsKept += sell ? 0 : 1;
      } else {
        const bool untreated = animal.IllnessShows() && plan_.treat == 0;
        const bool old = plan_.sellAge > 0 && static_cast<int32_t>(animal.age) >= plan_.sellAge;
        sell = untreated || old;
      }
      if (sell) {
        ExecuteAction(GameAction{ActionKind::kSellCow, static_cast<int32_t>(i)});
      } else {
        ++i;
      }
    }
  }

  static int32_t OldestBullAge() {
    int32_t oldest = 0;
    for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) {
      if (cow->status == Cow::kBull) oldest = std::max(oldest, static_cast<int32_t>(cow->age));
    }
    return oldest;
  }

  // Freezers hold the hand-milked milk until the morning's vehicle; the
  // parlour's machines pour into the milk silo.
  void KeepMilkStore() {
    const float capacity = static_cast<float>(ItemCount(T::Freezer)) * gameParams.MAX_LATTE_FREEZER;
    if (ItemCount(T::Freezer) == 0 || game.storedMilk >= capacity * 2.0f / 3.0f) BuyIfAffordable(T::Freezer);
    if (plan_.parlourAt > 0 && CowsInMilk() >= plan_.parlourAt) {
      if (ItemCount(T::MilkSilo) == 0) BuyIfAffordable(T::MilkSilo);
      if (ItemCount(T::MilkSilo) > 0 && ItemCount(T::MilkingMachine) < plan_.machines) {
        BuyIfAffordable(T::MilkingMachine);
      }
    }
  }

  // The hay barn and the straw stack, kept full: unfed cows give no milk
  // and bare beds cost them their night's rest.
  void KeepStores() {
    if (!world.items.hayBarn) BuyIfAffordable(T::HayBarn);
    if (!world.items.strawStack) BuyIfAffordable(T::StrawStack);
    while (ExecuteAction(GameAction{ActionKind::kBuyFodder, plan_.goodFodder != 0 ? 1 : 0})) {
    }
    while (ExecuteAction(GameAction{ActionKind::kBuyStraw})) {
    }
    if (CowsInMilk() >= plan_.cleanAt && !world.items.depot) BuyIfAffordable(T::FertilizerDepot);
    ExecuteAction(GameAction{ActionKind::kFertilise});
  }

  // A bed and a hay trough for every animal, and water for every four: a
  // cow that finds all of them taken moos until one comes free.
  void KeepStall() {
    const auto herd = static_cast<int32_t>(game.cowCount);
    if (ItemCount(T::Bed) < herd) BuyIfAffordable(T::Bed);
    if (ItemCount(T::FodderTrough) < herd) BuyIfAffordable(T::FodderTrough);
    if (ItemCount(T::DrinkingTrough) - kPastureDrinkingTroughs < (herd + 3) / 4) BuyIfAffordable(T::DrinkingTrough);
  }

  // A veterinarian, or a diagnosis cow by cow, tells the disease; the
  // nursery, with a feed trough by its fodder silo, water, a bed, special
  // fodder and the cupboard's medicine, cures it while the cow eats there.
  void KeepHealth() {
    if (plan_.treat == 0) return;
    if (plan_.vetAt > 0 && CowsInMilk() >= plan_.vetAt && game.vetCount == 0 && Directors() > 0 &&
        Affords(gameParams.STIPENDIO_VETERINARIO, kFloor)) {
      ExecuteAction(GameAction{ActionKind::kHireVet});
    }
    if (!AnyCowIll()) return;
    if (ItemCount(T::MedicineCupboard) == 0) BuyIfAffordable(T::MedicineCupboard);
    if (ItemCount(T::FodderSilo) == 0) BuyIfAffordable(T::FodderSilo);
    if (ItemCount(T::FeedTrough) == 0) BuyIfAffordable(T::FeedTrough);
    if (!NurseryHas(T::DrinkingTrough) && Affords(ItemPrice(T::DrinkingTrough), kFloor)) {
      BuyItem(T::DrinkingTrough, true);
    }
    if (!NurseryHas(T::Bed) && Affords(ItemPrice(T::Bed), kFloor)) BuyItem(T::Bed, true);
    if (game.stockSpecialFodder < kFeedTroughFodder && Affords(gameParams.COSTO_MANGIME_SPECIALE, kFloor)) {
      ExecuteAction(GameAction{ActionKind::kBuySpecialFodder});
    }
    for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) {
      if (!cow->IllnessShows() || cow->IsDead()) continue;
      if (!cow->diseaseKnown && Affords(gameParams.COSTO_DIAGNOSI, kFloor)) {
        ExecuteAction(GameAction{ActionKind::kDiagnose, cow->listIndex});
      }
      const int32_t kind = cow->disease - 1;
      if (cow->diseaseKnown && MedicineStock(kind) < 1.0f && Affords(gameParams.MedicinePrice(kind), kFloor)) {
        ExecuteAction(GameAction{ActionKind::kBuyMedicine, kind});
      }
    }
  }

  static bool AnyCowIll() {
    const auto herd = game.herd.Used(game.cowCount);
    return std::any_of(herd.begin(), herd.end(), [](const OwnedEntity<Cow>& cow) { return cow->IllnessShows(); });
  }

  static bool NurseryHas(BuildingType type) {
    return std::any_of(world.items.all.begin(), world.items.all.end(), [type](const auto& item) {
      return item->type == type && world.ZoneAt(item->Anchor()) == Zone::Nursery;
    });
  }

  // Every job the farm's equipment allows has its farmers, most needed
  // first; directors are trained as the jobs outgrow the farmers they
  // manage, up to the plan's number.
  void KeepStaff() {
    if (plan_.directors == 0 || (Directors() == 0 && CowsInMilk() < plan_.staffAt)) return;
    const bool parlour = ItemCount(T::MilkingMachine) > 0 && ItemCount(T::MilkSilo) > 0;
    const int32_t milkers = parlour ? 0 : (CowsInMilk() + kCowsPerMilker - 1) / kCowsPerMilker;
    const bool out = GrazingHours();
    const int32_t herders = (static_cast<int32_t>(game.cowCount) + kCowsPerHerder - 1) / kCowsPerHerder;
    struct Need {
      int32_t job;
      int32_t farmers;
    };
    const std::array<Need, 7> needs = {{
        {Farmer::kHandMilking, ItemCount(T::Freezer) > 0 ? std::max(milkers, 1) : 0},
        {Farmer::kParlourService, parlour ? 1 : 0},
        {Farmer::kFeeding, world.items.hayBarn && !out ? 1 : 0},
        {Farmer::kPasturing, out ? herders : 0},
        {Farmer::kStabling, !out && CowsOutside() > 0 ? herders : 0},
        {Farmer::kBedding, world.items.strawStack ? 1 : 0},
        {Farmer::kCleaningJob, world.items.depot ? 1 : 0},
    }};
    for (const Need& need : needs) {
      while (OnJob(need.job) > need.farmers && TakeFromJob(need.job)) {
      }
    }
    for (const Need& need : needs) {
      while (OnJob(need.job) < need.farmers) {
        if (game.cash < kFloor || !FreeFarmerReady(plan_.directors) || !GiveJob(need.job)) return;
      }
    }
  }

  // The hours the herd spends on the pasture when the plan grazes it: led
  // out in the morning, brought back in good time for the night's beds.
  bool GrazingHours() const {
    return plan_.graze != 0 && calendar.hours >= kFirstGrazingHour && calendar.hours < kLastGrazingHour;
  }

  // Land is bought once the herd has grown past half its size: more grass
  // for the summer's grazing.
  void BuyLand() {
    if (landBought_ >= plan_.land || static_cast<int32_t>(game.cowCount) * 2 < plan_.herd) return;
    if (Affords(gameParams.COSTO_TERRENO, kFloor) && ExecuteAction(GameAction{ActionKind::kBuyLand})) ++landBought_;
  }

  void BuyCows() {
    while (static_cast<int32_t>(game.cowCount) < plan_.herd && Affords(CowPrice(plan_.breed), Reserve()) &&
           BuyCow(plan_.breed)) {
    }
  }

  // The player's own farmer, ordered between the hours as a player clicks:
  // the herd into the stall first (a cow under treatment into the nursery,
  // a cured one back), then milk to the freezer, then hay and straw where
  // the troughs and beds run low.
  void OrderOwnFarmer() const {
    if (game.farmerCount == 0) return;
    const Farmer& own = *game.farmers[0];
    if (own.phase != Farmer::kIdle) return;
    if (own.cowLed >= 0) {
      const Zone home = HomeOf(*game.herd[static_cast<uint32_t>(own.cowLed)]);
      if (world.ZoneAt(own.Cell()) == home) {
        Order(FarmerOrderKind::kDropCow);
      } else {
        const WorldPoint middle = Middle(home);
        ExecuteAction(GameAction{ActionKind::kWalk, 0, -1, -1, middle.x, middle.y});
      }
      return;
    }
    if (own.milkCarried > 0.0f && Order(FarmerOrderKind::kDropMilk)) return;
    if (own.foodCarried > 0.0f && Order(FarmerOrderKind::kDropFood)) return;
    if (own.strawCarried > 0.0f && Order(FarmerOrderKind::kDropStraw)) return;
    if (ItemCount(T::Bed) > 0 && !GrazingHours() && FetchCowAway()) return;
    if (ItemCount(T::Freezer) > 0 && FullestUdder() >= kUdderWorthMilking && Order(FarmerOrderKind::kGetMilk)) return;
    if (TroughsLow() && Order(FarmerOrderKind::kGetFood)) return;
    if (BedsLow()) Order(FarmerOrderKind::kGetStraw);
  }

  // An order to the player's own farmer, as his buttons give it.
  static bool Order(FarmerOrderKind order) {
    return ExecuteAction(GameAction{ActionKind::kOrder, 0, static_cast<int32_t>(order)});
  }

  // Where the cow belongs: the nursery while she is cured there, else the
  // stall.
  Zone HomeOf(const Cow& cow) const {
    const bool cured = plan_.treat != 0 && cow.IllnessShows() && cow.diseaseKnown && ItemCount(T::FeedTrough) > 0;
    return cured ? Zone::Nursery : Zone::Stall;
  }

  // Fetches the first cow standing outside where she belongs.
  bool FetchCowAway() const {
    for (uint32_t i = 0; i < game.cowCount; ++i) {
      const Cow& cow = *game.herd[i];
      if (cow.IsDead() || cow.FollowsMother() || world.ZoneAt(cow.Cell()) == HomeOf(cow)) continue;
      if (ExecuteAction(GameAction{ActionKind::kFetchCow, 0, static_cast<int32_t>(i)})) return true;
    }
    return false;
  }

  static float FullestUdder() {
    float fullest = 0.0f;
    for (const OwnedEntity<Cow>& cow : game.herd.Used(game.cowCount)) {
      if (cow->CanBeMilked()) fullest = std::max(fullest, cow->udder);
    }
    return fullest;
  }

  static WorldPoint Middle(Zone zone) {
    const ZoneRect& r = world.Rect(zone);
    return CellToWorld(CellPos{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2});
  }

  // Some trough or bed holds less than half of what it takes.
  static bool TroughsLow() { return LowestStock(T::FodderTrough) < gameParams.MAX_CIBO_MANGIATOIA / 2.0f; }
  static bool BedsLow() { return LowestStock(T::Bed) < gameParams.MAX_PAGLIA_GIACIGLIO / 2.0f; }

  FarmPlan plan_;
  int32_t landBought_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> MakePlannedStrategy(const FarmPlan& plan) { return std::make_unique<PlannedStrategy>(plan); }
