// A match reads what its steps may need before the first one: a night that
// ages the herd and brings calves opens no asset, so no step waits on the
// disk. Played on the generated true-colour pack, with a sound output.
#include <gtest/gtest.h>

#include <memory>

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Asset.h"
#include "game/engine/PackFile.h"
#include "game/engine/Random.h"
#include "game/engine/Sound.h"
#include "game/farm/Cow.h"
#include "game/farm/Herd.h"
#include "game/farm/PastureCell.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "platform/Audio.h"
#include "tests/kit/DisplayFixture.h"

namespace {

constexpr int32_t kDueNextMonth = Cow::kLastPregnantMonth - Cow::kFirstPregnantMonth;
// Enough steps at top speed for two game days.
constexpr int kStepLimit = 20000;

class MatchAssets : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    StartDisplay(24);
    auto pack = std::make_unique<PackFile>();
    ASSERT_TRUE(pack->Open(NUVO_ASSET_SETS "/truecolour.dat"));
    SetGamePack(std::move(pack));
    GameParams::Load();
    TextTable::Load();
    GameSound().Create(platform::AudioOutput::OpenHeadless());
    Seed(1, 2, 3, 4, 5);
    ASSERT_TRUE(game.StartMatch());
  }
  void TearDown() override { ResetGameState(); }
};

TEST_F(MatchAssets, ANightOfBirthsAndGrowingCalvesOpensNoAsset) {
  Farm farm = game.FarmView();
  // Of every breed: two cows due, a calf about to become a heifer and a
  // heifer about to become a cow, each with its new moo.
  for (int32_t breed = 1; breed < Cow::kBreeds; ++breed) {
    for (const uint32_t age : {30u, 30u, Cow::kCalfAge - 1u, Cow::kAdultAge - 1u}) {
      const WorldPoint at = CellToWorld(RandomPastureCell(true));
      ASSERT_NE(AddCow(farm, breed, age, kDueNextMonth, false, -1, at.x, at.y), nullptr);
    }
  }
  calendar.speed = Calendar::kMatchTopSpeed;
  const uint32_t herdBefore = game.cowCount;
  const int32_t daysBefore = game.daysPlayed;
  const uint64_t opened = AssetOpenCount();
  for (int step = 0; step < kStepLimit && game.daysPlayed < daysBefore + 2; ++step) game.Tick();

  ASSERT_GE(game.daysPlayed, daysBefore + 2) << "two nights went by";
  EXPECT_GT(game.cowCount, herdBefore) << "calves were born";
  EXPECT_EQ(AssetOpenCount(), opened) << "a step opened an asset";
}

}  // namespace
