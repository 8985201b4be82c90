#include "scoresite/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Utf8, CountsCharactersAndRefusesMalformedSequences) {
  const struct {
    std::string text;
    std::optional<size_t> length;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA8", 1},          // è
      {"\xE2\x82\xAC", 1},      // €
      {"\xF0\x9F\x90\x84", 1},  // a cow, beyond the basic plane
      {"\xF4\x8F\xBF\xBF", 1},  // U+10FFFF, the last character
      {"\x80", std::nullopt},   // continuation without a lead
      {"\xC3", std::nullopt},   // truncated at the end
      {"\xE2\x82"
       "a",
       std::nullopt},                      // truncated before another character
      {"\xC0\xAF", std::nullopt},          // overlong '/'
      {"\xE0\x80\xAF", std::nullopt},      // overlong '/', three bytes
      {"\xED\xA0\x80", std::nullopt},      // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // beyond U+10FFFF
      {"\xFF", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Length(c.text), c.length) << testing::PrintToString(c.text);
}

}  // namespace
