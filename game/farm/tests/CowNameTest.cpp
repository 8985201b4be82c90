// Roman numerals and the names that tell the cows of a herd apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/farm/CowName.h"
#include "game/farm/RomanSuffix.h"
#include "game/farm/tests/CowFixture.h"

namespace {

// Checks the numeral suffixes first, then the herd names built from them. Numbers without a
// numeral give an empty text, which lets the first holder of a name go without one. UniqueCowName
// compares a base name with the names in the herd, so the tests fill the herd before asking.
TEST(RomanSuffix, GivesTheNumeralFromTwoToNinetyNine) {
  const std::pair<int32_t, std::u16string> cases[] = {
      {0, u""},    {1, u""},      {2, u"II"},  {4, u"IV"},    {9, u"IX"}, {14, u"XIV"}, {27, u"XXVII"},
      {40, u"XL"}, {49, u"XLIX"}, {90, u"XC"}, {99, u"XCIX"}, {100, u""}, {-3, u""},
  };
  for (const auto &[n, numeral] : cases) {
    EXPECT_TRUE(RomanSuffix(n) == numeral) << n;
  }
}

class CowNameTest : public CowTestBase {
 protected:
  void Add(const std::u16string &name) {
    Cow *cow = AddCow(farm, 1, 24, 0, false, -1, 1000.0f, 40.0f);
    ASSERT_NE(cow, nullptr);
    // The drawn name is wiped first, or the tail of a longer one would remain behind a shorter
    // replacement.
    cow->displayName.fill(0);
    std::copy(name.begin(), name.end(), cow->displayName.begin());
  }
};

TEST_F(CowNameTest, ASharedNameTakesTheFirstFreeNumeral) {
  EXPECT_TRUE(UniqueCowName(u"Paletta ", farm) == u"Paletta ");
  Add(u"Paletta ");
  EXPECT_TRUE(UniqueCowName(u"Paletta ", farm) == u"Paletta II");
  Add(u"Paletta II");
  Add(u"Paletta III");
  EXPECT_TRUE(UniqueCowName(u"Paletta ", farm) == u"Paletta IV");
  // III is still taken, so the next answer shows that a gap is filled before the count goes on.
  RemoveCow(farm, 1);  // Paletta II is sold
  EXPECT_TRUE(UniqueCowName(u"Paletta ", farm) == u"Paletta II");
  EXPECT_TRUE(UniqueCowName(u"Rosina ", farm) == u"Rosina ");
}

TEST_F(CowNameTest, WhenAllNumeralsAreTakenTheBaseNameIsUsedAgain) {
  // Number 1 adds no numeral, so the herd holds the plain name and II to XXVII.
  for (int32_t n = 1; n <= 27; ++n) Add(u"Paco " + RomanSuffix(n));
  EXPECT_TRUE(UniqueCowName(u"Paco ", farm) == u"Paco ");
}

TEST_F(CowNameTest, ADrawnHerdHasNoTwoCowsOfOneName) {
  for (int32_t i = 0; i < 60; ++i) ASSERT_NE(AddCow(farm, 1, 24, 0, false, -1, 1000.0f, 40.0f), nullptr);
  EXPECT_EQ(AddCow(farm, 1, 24, 0, false, -1, 1000.0f, 40.0f), nullptr) << "a herd holds 60";
  std::set<std::u16string> names;
  for (const auto &cow : farm.Cows()) names.insert(std::u16string(cow->displayName.data()));
  EXPECT_EQ(names.size(), 60u);
}

}  // namespace
