// The Strings.txt the build makes from data/Strings.utf8.txt: in the form the
// game reads, filling every slot of the text table with a text that fits it.

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tests/AuthoredFiles.h"
#include "game/data/TextTable.h"
#include "game/farm/FarmEvents.h"
#include "tests/kit/ErrorCapture.h"

namespace {

// The UTF-16 characters after the byte-order mark.
std::u16string Utf16Text(const std::string& bytes) {
  std::u16string text;
  // Starts at 2 to step over the mark and pairs the low byte first, so 41 00 becomes u'A'. An odd
  // last byte is dropped, and fewer than four bytes give an empty text.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // The casts keep a byte of 0x80 or more from being sign-extended over the high half where char
    // is signed: E8 00 must give 0x00E8.
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return text;
}

// The slot a line's key names: "COST=" is plain, "MONTHNAMES(12)=" the 12th
// text of the list "MONTHNAMES(%i)=".
const char16_t* SlotOf(std::string_view key) {
  const size_t open = key.find('(');
  if (open == std::string_view::npos) return TextTable::Get(key);
  // For "MONTHNAMES(12)=" the list becomes "MONTHNAMES(%i)=", and stoi reads "12)=" up to the
  // bracket, giving 12.
  const std::string list = std::string(key.substr(0, open + 1)) + "%i)=";
  return TextTable::Get(list, std::stoi(std::string(key.substr(open + 1))));
}

// The text table is shared by the whole program, so it is reset on both sides of each test: texts
// parsed by one must not fill slots for the next.
class StringsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { TextTable::Reset(); }
  void TearDown() override { TextTable::Reset(); }

  const std::string bytes = BuiltFile("Strings.txt");
  ErrorCapture errors;
};

TEST_F(StringsFileTest, IsUtf16WithByteOrderMarkAndCrLf) {
  // An assertion that stops the test, since the next lines index both bytes.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xFE);
  EXPECT_EQ(bytes.size() % 2, 0u);
  const std::u16string text = Utf16Text(bytes);
  EXPECT_TRUE(text.ends_with(u"\r\n")) << "the last line needs its CR LF too";
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == u'\n') << "lone CR at character " << i;
    } else if (text[i] == u'\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == u'\r') << "lone LF at character " << i;
    }
  }
}

TEST_F(StringsFileTest, FillsEverySlotOnceWithAFittingText) {
  TextTable::Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  for (const ErrorReport& report : errors.reports) ADD_FAILURE() << report.text;

  const std::u16string text = Utf16Text(bytes);
  // Slots are told apart by address, not by text, so two slots holding equal words still count as
  // two.
  std::set<const char16_t*> slots;
  // Only text closed by CR LF is visited; the test above checks that the file ends with one.
  for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2) {
    const std::u16string line = text.substr(start, end - start);
    const size_t equals = line.find(u'=');
    ASSERT_NE(equals, std::u16string::npos);
    // The key keeps its '=', as the table's own keys do.
    const std::string key(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals) + 1);
    const std::u16string_view value = std::u16string_view(line).substr(equals + 1);
    SCOPED_TRACE(key);
    // One character of the slot is left for the terminator that ends the text when it is read
    // back.
    EXPECT_LE(value.size(), TextTable::kSlotLength - 1) << "longer than a slot holds";
    EXPECT_NE(value.find_first_not_of(u' '), std::u16string_view::npos) << "blank text";
    const char16_t* slot = SlotOf(key);
    EXPECT_EQ(std::u16string_view(slot), value);
    EXPECT_TRUE(slots.insert(slot).second) << "second line for the same slot";
  }
  EXPECT_EQ(slots.size(), TextTable::kSlotCount) << "a slot of the text table has no line";
}

TEST_F(StringsFileTest, EveryRefusedOrderAndCauseOfDeathTheFarmNamesHasItsText) {
  TextTable::Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  const struct {
    const char* list;
    int count;
  } lists[] = {{"ORDER_REFUSED(%i)=", kOrderRefusals}, {"DEATH_CAUSE_NAME(%i)=", kDeathCauses}};
  for (const auto& l : lists) {
    for (int i = 1; i <= l.count; ++i) EXPECT_NE(std::u16string_view(TextTable::Get(l.list, i)), u"") << l.list << i;
    // The number just past the count must be empty, so a text added to the file without raising
    // the count fails here.
    EXPECT_EQ(std::u16string_view(TextTable::Get(l.list, l.count + 1)), u"") << l.list << ": a text no reason has";
  }
}

}  // namespace
