/*
 * Checks the functions that turn values into page text, with no store or server involved.
 * Escaping, score notation and dates are compared with exact strings, then whole pages are checked
 * for their frame, encoding and escaped content.
 */
#include "scoresite/SitePages.h"

#include <gtest/gtest.h>

#include <chrono>

#include "scoresite/Utf8.h"  // pages must be valid UTF-8

namespace {

TEST(SitePages, EscapesEveryCharacterThatEndsTextOrAnAttribute) {
  EXPECT_EQ(EscapeHtml("<a href=\"x\" title='y'>&amp;</a>"),
            "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;");
  EXPECT_EQ(EscapeHtml("Niccolò"), "Niccolò");
}

TEST(SitePages, ScoresAreShownInItalianNotation) {
  // The values are hundredths: 5 needs a padding zero to give 0,05, and 100000 is the first here
  // to need a thousands point.
  const struct {
    int32_t scaled;
    const char* shown;
  } cases[] = {{0, "0,00"},           {5, "0,05"},          {99, "0,99"},         {100, "1,00"},
               {123'456, "1.234,56"}, {100'000, "1.000,00"}, {999'999'999, "9.999.999,99"}};
  for (const auto& c : cases) EXPECT_EQ(FormatScore(c.scaled), c.shown) << c.scaled;
}

TEST(SitePages, DatesAreDayMonthYear) {
  // The last second of the day in UTC; a shift to a zone east of it would show 02/05/2024.
  EXPECT_EQ(FormatDate(std::chrono::sys_seconds(std::chrono::seconds(1'714'607'999))), "01/05/2024");  // 23:59:59
  EXPECT_EQ(FormatDate(std::chrono::sys_seconds(std::chrono::seconds(0))), "01/01/1970");
}

TEST(SitePages, EveryPageIsWholeUtf8HtmlInItalian) {
  for (const std::string& page : {RenderHighScorePage({}), RenderMessagePage("Titolo <x>", "Testo & altro")}) {
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"it\">", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    EXPECT_TRUE(Utf8Length(page).has_value());
  }
  const std::string message = RenderMessagePage("Titolo <x>", "Testo & altro");
  EXPECT_NE(message.find("<title>Titolo &lt;x&gt; - Nuvo Goes Online</title>"), std::string::npos);
  EXPECT_NE(message.find("<p>Testo &amp; altro</p>"), std::string::npos);
}

}  // namespace
