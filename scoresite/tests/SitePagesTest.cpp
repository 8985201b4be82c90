/*
 * Checks the functions that turn scores, dates and text into the site's HTML, calling them
 * directly with no store or server. Small formatters are compared with exact strings, while whole
 * pages are searched for the fragments that matter, so the surrounding layout can change freely.
 */
#include "scoresite/SitePages.h"

#include <gtest/gtest.h>

#include <chrono>

#include "scoresite/Utf8.h"  // pages must be valid UTF-8

namespace {

TEST(SitePages, EscapesEveryCharacterThatEndsTextOrAnAttribute) {
  // An ampersand that already begins an entity is escaped too, giving &amp;amp;, so the reader
  // sees the text exactly as it was typed.
  EXPECT_EQ(EscapeHtml("<a href=\"x\" title='y'>&amp;</a>"),
            "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
  EXPECT_EQ(EscapeHtml("Niccolò"), "Niccolò");
}

// The game's "Punti" are 50 times the best daily gain, which the code
// carries to the cent: 123,00 of gain is 6150 on the play screen and here.
TEST(SitePages, ScoresAreThePointsTheGameShowed) {
  // Hundredths times 50 is half the number: 12,300 / 2 = 6150. The inputs are even, so no rounding
  // is involved.
  const struct {
    int32_t scaled;
    const char* shown;
  } cases[] = {
      {0, "0"}, {100, "50"}, {12'300, "6150"}, {123'456, "61728"}, {2'000'000, "1000000"}, {999'999'900, "499999950"}};
  for (const auto& c : cases) EXPECT_EQ(FormatScore(c.scaled), c.shown) << c.scaled;
  const std::string accepted = RenderAcceptedPage(Submission{"Mario", "Rossi", "", "", "", {12'300, 0}});
  EXPECT_NE(accepted.find("<strong>6150</strong>"), std::string::npos) << accepted;
  // The fifth member, verified, is left out here and so keeps its default.
  const std::string table = RenderHighScorePage({RankedScore{"Mario", "Rossi", 12'300, {}}});
  EXPECT_NE(table.find("<td class=\"num\">6150</td>"), std::string::npos) << table;
  EXPECT_EQ(table.find("verificat"), std::string::npos) << table;  // no column to mark where nothing is verified
  EXPECT_EQ(table.find("<th>Partita</th>"), std::string::npos) << table;
  EXPECT_EQ(table.find("123,00"), std::string::npos);
}

TEST(SitePages, OnlyVerifiedScoresAreMarked) {
  const std::string table =
      RenderHighScorePage({RankedScore{"Ada", "Rossi", 900, {}, true}, RankedScore{"Bea", "Rossi", 800, {}, false}});
  const size_t ada = table.find("Ada Rossi");
  const size_t bea = table.find("Bea Rossi");
  const size_t mark = table.find("✓ verificato");
  // The mark has to stand after Ada and before Bea, which ties it to Ada's row; the search from
  // mark + 1 shows there is no second one.
  ASSERT_NE(mark, std::string::npos) << table;
  EXPECT_LT(ada, mark);
  EXPECT_LT(mark, bea);
  EXPECT_EQ(table.find("✓ verificato", mark + 1), std::string::npos);
}

TEST(SitePages, DatesAreDayMonthYear) {
  // The last second of the day in UTC; a conversion through a time zone east of it would already
  // give 02/05/2024.
  EXPECT_EQ(FormatDate(std::chrono::sys_seconds(std::chrono::seconds(1'714'607'999))), "01/05/2024");  // 23:59:59
  EXPECT_EQ(FormatDate(std::chrono::sys_seconds(std::chrono::seconds(0))), "01/01/1970");
}

TEST(SitePages, EveryPageIsWholeUtf8HtmlInItalian) {
  for (const std::string& page : {RenderHighScorePage({}), RenderMessagePage("Titolo <x>", "Testo & altro")}) {
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"it\">", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Utf8Length gives no value for text that is not valid UTF-8.
    EXPECT_TRUE(Utf8Length(page).has_value());
  }
  const std::string message = RenderMessagePage("Titolo <x>", "Testo & altro");
  EXPECT_NE(message.find("<title>Titolo &lt;x&gt; - Nuvo Goes Online</title>"), std::string::npos);
  EXPECT_NE(message.find("<p>Testo &amp; altro</p>"), std::string::npos);
}

}  // namespace
