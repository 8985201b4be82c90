#include "game/engine/AsciiCompare.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(AsciiCompare, OrdersByFoldedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"Params.txt", "PARAMS.TXT", 0},
      {"abc", "ABD", -1},
      {"Screens\\GameScr.bmp", "screens\\gamescr.bmp", 0},
      {"ab", "abc", -1},  // a prefix sorts first
      {"", "a", -1},
      {"_x", "ax", -1},  // folding to lower case puts '_' (0x5F) before letters
      {"Z", "_", 1},
      {"\\", "a", -1},       // the separator sorts before letters
      {"\xC8", "\xE8", -1},  // only ASCII folds: È and è stay apart
      {"\xE8", "z", 1},      // bytes above 0x7F compare unsigned
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(AsciiCompareNoCase(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(AsciiCompareNoCase(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    EXPECT_EQ(AsciiEqualNoCase(c.a, c.b), c.expected == 0);
    EXPECT_EQ(AsciiLessNoCase(c.a, c.b), c.expected < 0);
  }
}

}  // namespace
