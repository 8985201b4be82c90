/*
 * Checks the generator, whose state is multiplied by 16807 modulo 2147483647 on each draw, and the
 * range helpers built on it. The state is shared by all callers, so each test seeds first and can
 * then predict the exact draws.
 */
#include "game/engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Reference: the generator's definition computed in 64 bits.
int32_t NextByDefinition(int64_t state) { return static_cast<int32_t>(state * 16807 % 2147483647); }

TEST(Random, FirstValuesFromStateOne) {
  Seed(1, 1, 0, 0, 0);
  EXPECT_EQ(Random(), 16807);
  EXPECT_EQ(Random(), 282475249);
  EXPECT_EQ(Random(), 1622650073);
}

TEST(Random, MatchesTheModularDefinitionOverALongRun) {
  Seed(1, 1, 23, 59, 59);  // the largest clock seed: 24 * 60 * 60
  int64_t reference = 24 * 60 * 60;
  for (int i = 0; i < 100000; ++i) {
    reference = NextByDefinition(reference);
    ASSERT_EQ(Random(), reference) << "draw " << i;
  }
}

// One is added to each clock field before multiplying. Midnight therefore gives state 1 and not 0,
// from which the multiplication would never get away.
TEST(Random, SeedMultipliesTheClockFields) {
  Seed(1, 1, 2, 3, 4);  // state 3 * 4 * 5 = 60
  EXPECT_EQ(Random(), 60 * 16807);
}

TEST(Random, RangeIncludesBothEndsAndCollapsesEmptyRanges) {
  Seed(1, 1, 0, 0, 0);
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomRange(3, 1), 3);
  bool seen[2] = {false, false};
  for (int i = 0; i < 100; ++i) {
    const int32_t v = RandomRange(0, 1);
    ASSERT_TRUE(v == 0 || v == 1);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(Random, EmptyRangesDrawNothing) {
  Seed(1, 1, 0, 0, 0);
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandomFloat(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(RandomFloat(3.0f, 1.0f), 3.0f);
  EXPECT_EQ(Random(), 16807);  // still the first draw after the seed
}

TEST(Random, RangeDrawsOnceAndUsesTheRemainder) {
  Seed(1, 1, 0, 0, 0);
  // The first draw is 16807, whose remainder by the ten possible values is 7, so the result is 17.
  EXPECT_EQ(RandomRange(10, 19), 10 + 16807 % 10);
  EXPECT_EQ(Random(), 282475249);
}

TEST(Random, FullIntegerRangeDoesNotOverflow) {
  Seed(1, 1, 0, 0, 0);
  // The range holds 2^32 values, one more than 32 bits can count, so the width needs a wider type.
  EXPECT_EQ(RandomRange(INT32_MIN, INT32_MAX), static_cast<int32_t>(INT32_MIN + 16807));
}

TEST(Random, FloatScalesTheDrawIntoTheRange) {
  Seed(1, 1, 0, 0, 0);
  EXPECT_FLOAT_EQ(RandomFloat(0.0f, 100.0f), 16807.0f * 100.0f / 2147483648.0f);
  for (int i = 0; i < 1000; ++i) {
    const float v = RandomFloat(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    // The upper end is allowed because a draw close to 2^31 rounds up to 2^31 as a float.
    ASSERT_LE(v, 1.0f);
  }
}

}  // namespace
