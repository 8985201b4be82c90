// The milk sale to the parked vehicle: how much flows each step, where it is
// taken from, how it is booked and paid, and what stays for the next day.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/farm/MilkSale.h"
#include "game/farm/tests/VehicleFixture.h"

namespace {

// The first three tests call CollectMilk directly, so the clock stands still and the vehicle keeps
// the state it was given. The last one goes through Tick and lets the vehicle arrive, fill and
// leave by itself.
class MilkSaleTest : public VehicleTestBase {
 protected:
  // The two unit values differ so that the price has somewhere to drift to; the base fixture sets
  // the drift to 10 percent. The base SetUp has to run first, since it builds the world and the
  // vehicle.
  void SetUp() override {
    VehicleTestBase::SetUp();
    accounts.milkUnitValue = 0.5f;
    accounts.effectiveUnitValue = 0.7f;
  }

  // A milk container of the kind holding milk, booked into the stored milk.
  WorldItem& Container(BuildingType type, int32_t column, float milk) {
    auto item = std::make_unique<WorldItem>(type, CellPos{column, 0});
    item->milk = milk;
    const int32_t index = world.AddItem(std::move(item));
    EXPECT_GE(index, 0);
    // The books and the containers are separate figures, so both are raised by the same amount
    // here and the tests can compare them after a sale.
    accounts.storedMilk += milk;
    return *world.Item(index);
  }

  // Parks the vehicle without the drive in and replaces the capacity that came with its kind. The
  // load is left alone, and a new vehicle has none.
  void Park(float capacity) {
    Car().state = Vehicle::kParked;
    Car().capacity = capacity;
  }
};

// The second step takes 10 from the first silo and 10 from the second, the third takes 10 from the
// second silo and 10 from the freezer. The fourth gets only the 5 that are left, and the fifth
// sells nothing.
TEST_F(MilkSaleTest, TwentyUnitsATickLeaveTheSilosInOrderThenTheFreezers) {
  // Registry order mixes the kinds: the silos still come first.
  WorldItem& freezer = Container(BuildingType::Freezer, 1, 15.0f);
  WorldItem& first = Container(BuildingType::MilkSilo, 2, 30.0f);
  WorldItem& second = Container(BuildingType::MilkSilo, 3, 20.0f);
  Park(1500.0f);
  calendar.speed = 20;
  struct Step {
    float sold, first, second, freezer;
  };
  const Step steps[] = {
      {20.0f, 10.0f, 20.0f, 15.0f}, {20.0f, 0.0f, 10.0f, 15.0f}, {20.0f, 0.0f, 0.0f, 5.0f},
      {5.0f, 0.0f, 0.0f, 0.0f},     {0.0f, 0.0f, 0.0f, 0.0f},
  };
  float loaded = 0.0f;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "after " << loaded << " units");
    EXPECT_NEAR(CollectMilk(farm), s.sold, 1e-4f);
    loaded += s.sold;
    EXPECT_NEAR(first.milk, s.first, 1e-4f);
    EXPECT_NEAR(second.milk, s.second, 1e-4f);
    EXPECT_NEAR(freezer.milk, s.freezer, 1e-4f);
    EXPECT_NEAR(Car().load, loaded, 1e-3f);
    EXPECT_NEAR(accounts.storedMilk, 65.0f - loaded, 1e-3f);
  }
}

TEST_F(MilkSaleTest, ASaleIsPaidAtThePriceWhichThenDriftsTowardTheMilksValue) {
  Container(BuildingType::MilkSilo, 1, 100.0f);
  accounts.cash = 1000.0f;
  // The expected amounts here and in the test above both fit capacity * speed / 1500: 600 * 10 /
  // 1500 = 4 and 1500 * 20 / 1500 = 20.
  Park(600.0f);
  calendar.speed = 10;  // 4 units a step
  ASSERT_FLOAT_EQ(CollectMilk(farm), 4.0f);
  EXPECT_FLOAT_EQ(accounts.cash, 1002.0f) << "4 units at 0.5";
  EXPECT_FLOAT_EQ(accounts.storedMilk, 96.0f);
  EXPECT_FLOAT_EQ(accounts.storedMilkValue, 96.0f * 0.5f) << "at the price before it drifts";
  EXPECT_FLOAT_EQ(accounts.storedMilkEffectiveValue, 96.0f * 0.7f);
  EXPECT_FLOAT_EQ(accounts.milkUnitValue, 0.52f) << "10% of the way from 0.5 to 0.7";

  ASSERT_FLOAT_EQ(CollectMilk(farm), 4.0f);
  EXPECT_FLOAT_EQ(accounts.cash, 1002.0f + 4.0f * 0.52f);
  // The gap left is 0.7 - 0.52 = 0.18 and a tenth of it is 0.018, so the steps shrink as the price
  // nears the milk's value.
  EXPECT_FLOAT_EQ(accounts.milkUnitValue, 0.52f + 0.018f);
}

TEST_F(MilkSaleTest, NothingIsSoldUnlessTheVehicleIsParked) {
  WorldItem& silo = Container(BuildingType::MilkSilo, 1, 100.0f);
  accounts.cash = 10.0f;
  calendar.speed = 20;
  for (const int32_t state :
       {Vehicle::kAway, Vehicle::kArriving, Vehicle::kBraking, Vehicle::kPullingAway, Vehicle::kDrivingOff}) {
    Car().state = state;
    EXPECT_EQ(CollectMilk(farm), 0.0f) << "state " << state;
  }
  // Car() dereferences the vehicle, so this check has to come after the loop over the states.
  tables.vehicle.reset();
  EXPECT_EQ(CollectMilk(farm), 0.0f) << "no vehicle";
  EXPECT_EQ(silo.milk, 100.0f);
  EXPECT_EQ(accounts.storedMilk, 100.0f);
  EXPECT_EQ(accounts.cash, 10.0f);
  EXPECT_EQ(accounts.milkUnitValue, 0.5f);
}

TEST_F(MilkSaleTest, AMorningSellsAllTheVehicleTakesAndTheRestStaysForTheNextDay) {
  struct Case {
    uint32_t speed;
    float silos, freezer;  // milk in each of two silos, and in the freezer
    float sold;
  };
  const Case cases[] = {
      // The van takes all of 500 units well before 8:30.
      {1, 250.0f, 0.0f, 500.0f},
      {20, 250.0f, 0.0f, 500.0f},
      // The lorry fills its 2000 units; 500 stay in the freezer.
      {1, 1000.0f, 500.0f, 2000.0f},
      {20, 1000.0f, 500.0f, 2000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.silos << " in each silo");
    // Each case needs empty books, so that storedMilk is the sum of its containers. That sum
    // chooses the kind at eight: 500 brings the van of 600, 2500 the lorry of 2000.
    ClearWorld();
    world.ResetWorld();
    accounts = FarmAccounts{};
    tables.vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kStartX, kStartY));
    WorldItem& first = Container(BuildingType::MilkSilo, 1, c.silos);
    WorldItem& second = Container(BuildingType::MilkSilo, 2, c.silos);
    WorldItem& freezer = Container(BuildingType::Freezer, 3, c.freezer);
    const float stored = accounts.storedMilk;
    SetClock(7, 59, 0, c.speed);
    float sold = 0.0f;
    // From 7:59 to 8:30 is 1860 steps at speed 1 and 93 at speed 20, so the limit of 3000 only
    // ends a round that goes wrong.
    for (int32_t i = 0; i < 3000 && Car().state != Vehicle::kPullingAway; ++i) sold += Tick();
    ASSERT_EQ(Clock(), Time(8, 30, 0));
    EXPECT_NEAR(sold, c.sold, 0.05f);
    EXPECT_NEAR(Car().load, c.sold, 0.05f);
    EXPECT_LE(Car().load, Car().capacity) << "the tank holds no more than its capacity";
    EXPECT_NEAR(accounts.storedMilk, stored - c.sold, 0.05f);
    EXPECT_NEAR(first.milk + second.milk + freezer.milk, accounts.storedMilk, 0.05f)
        << "the containers hold what the books say";
    EXPECT_EQ(first.milk, 0.0f) << "the silos are emptied first";
  }
}

}  // namespace
