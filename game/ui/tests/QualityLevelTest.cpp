// The milk-quality indicator's level from the stored milk's average value.
#include <gtest/gtest.h>

#include "game/data/GameParams.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/ui/ControlPanel.h"

namespace {

TEST(QualityLevelTest, TheLevelGoesFromBestAtTheFrisonaValueToPoorAtTheSickValueAfterTheMalus) {
  ResetGameState();
  // Best 3.0; the worst value is (100 - 20) % of 1.5 = 1.2, so a level is 0.6.
  gameParams.VALORE_LATTE_FRISONE = 3.0f;
  gameParams.VALORE_LATTE_MALATE = 1.5f;
  gameParams.PERC_MALUS_3_RAZZE = 20.0f;
  const struct {
    float value;
    int32_t level;
  } cases[] = {
      {3.0f, 0},  {3.5f, 0},  {2.71f, 0}, {2.69f, 1}, {2.11f, 1},
      {2.09f, 2}, {1.51f, 2}, {1.49f, 3}, {1.2f, 3},  {0.0f, 3},
  };
  for (const auto& c : cases) {
    game.effectiveUnitValue = c.value;
    EXPECT_EQ(ControlPanel::MilkQualityLevel(), c.level) << "value " << c.value;
  }
  // No span between best and worst leaves nothing to grade.
  gameParams.VALORE_LATTE_MALATE = 3.75f;
  game.effectiveUnitValue = 1.0f;
  EXPECT_EQ(ControlPanel::MilkQualityLevel(), 0);
  ResetGameState();
}

}  // namespace
