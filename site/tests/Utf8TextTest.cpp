#include "site/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace site {
namespace {

TEST(Utf8Text, CountsAndCutsWholeCharacters) {
  struct Case {
    std::string text;
    size_t length;
    size_t prefixBytesOfTwo;  // bytes of the first two characters
  };
  const Case cases[] = {
      {"abc", 3, 2},
      {"èa", 2, 3},
      {"€€€", 3, 6},
      {"\xF0\x9F\x90\x84x", 2, 5},  // a four-byte character
      {"\xE2\x82", 1, 2},           // a sequence cut short is one character
      {"\x80\x80\x80", 3, 2},       // stray continuation bytes count one each
      {"\xC3\xA8\x80\x80", 3, 3},   // continuation bytes beyond the claimed length
      {"\xFF\xFE", 2, 2},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Length(c.text), c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(Utf8Prefix(c.text, 2).size(), c.prefixBytesOfTwo) << testing::PrintToString(c.text);
  }
}

TEST(Utf8Text, APrefixNeverExceedsFourBytesACharacter) {
  std::string hostile(10000, '\x80');
  EXPECT_EQ(Utf8Prefix(hostile, 32).size(), 32U);
  std::string lead = "\xF0" + std::string(9999, '\x80');
  EXPECT_LE(Utf8Prefix(lead, 32).size(), 32U * 4);
}

}  // namespace
}  // namespace site
