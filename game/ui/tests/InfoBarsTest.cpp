// The level bars of the side panel, drawn on a headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/InfoBars.h"
#include "tests/kit/DisplayFixture.h"

namespace {

// One row of the screen from x for width pixels: 'f' frame grey, 'g' the
// level's green, '.' anything else.
std::string Row(int32_t x, int32_t y, int32_t width) {
  std::string row;
  for (int32_t i = 0; i < width; ++i) {
    const uint32_t value = display.DrawTarget().ValueAt(x + i, y);
    row += value == 0x222222 ? 'f' : value == 0x50DC8C ? 'g' : '.';
  }
  return row;
}

TEST(InfoBarsTest, ABarIsAFrameFilledInProportionToItsLevelAndNeverBeyondIt) {
  const struct {
    float amount, maximum;
    const char* middleRow;
  } cases[] = {
      {0.0f, 100.0f, "f........f"},   {50.0f, 100.0f, "fgggg....f"}, {100.0f, 100.0f, "fggggggggf"},
      {250.0f, 100.0f, "fggggggggf"}, {-5.0f, 100.0f, "f........f"}, {1.0f, 0.0f, "f........f"},
  };
  for (const auto& c : cases) {
    StartDisplay(24);
    display.DrawTarget().Fill(display.DrawTarget().Bounds(), 0);
    DrawInfoBars({InfoBar{700, 480, 10, 4, 0x22, c.amount, c.maximum}});
    EXPECT_EQ(Row(700, 480, 10), "ffffffffff") << c.amount << " of " << c.maximum;
    EXPECT_EQ(Row(700, 481, 10), c.middleRow) << c.amount << " of " << c.maximum;
    EXPECT_EQ(Row(700, 483, 10), "ffffffffff");
    EXPECT_EQ(Row(699, 484, 12), "............") << "nothing outside the bar";
  }
}

}  // namespace
