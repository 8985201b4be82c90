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
    herd.push_back(Bruna(24, herd));
    herd.back()->displayName.fill(0);
    std::copy(name.begin(), name.end(), herd.back()->displayName.begin());
  }
  std::vector<std::unique_ptr<Cow>> herd;
};

TEST_F(CowNameTest, ASharedNameTakesTheFirstFreeNumeral) {
  EXPECT_TRUE(UniqueCowName(u"Paletta ", herd) == u"Paletta ");
  Add(u"Paletta ");
  EXPECT_TRUE(UniqueCowName(u"Paletta ", herd) == u"Paletta II");
  Add(u"Paletta II");
  Add(u"Paletta III");
  EXPECT_TRUE(UniqueCowName(u"Paletta ", herd) == u"Paletta IV");
  herd.erase(herd.begin() + 1);  // Paletta II is sold
  EXPECT_TRUE(UniqueCowName(u"Paletta ", herd) == u"Paletta II");
  EXPECT_TRUE(UniqueCowName(u"Rosina ", herd) == u"Rosina ");
}

TEST_F(CowNameTest, WhenAllNumeralsAreTakenTheBaseNameIsUsedAgain) {
  for (int32_t n = 1; n <= 27; ++n) Add(u"Paco " + RomanSuffix(n));
  EXPECT_TRUE(UniqueCowName(u"Paco ", herd) == u"Paco ");
}

TEST_F(CowNameTest, ADrawnHerdHasNoTwoCowsOfOneName) {
  for (int32_t i = 0; i < 60; ++i) herd.push_back(Bruna(24, herd));
  std::set<std::u16string> names;
  for (const auto &cow : herd) names.insert(std::u16string(cow->displayName.data()));
  EXPECT_EQ(names.size(), herd.size());
}

}  // namespace
