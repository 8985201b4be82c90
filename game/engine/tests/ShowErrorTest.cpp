/*
 * Checks how an error code and a printf-style text become a report with a caption. ErrorCapture
 * collects the reports while it exists; without one they go to standard error. ShowError returns
 * false, which lets a caller report and fail in one statement.
 */
#include "game/engine/ShowError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "game/engine/Cp1252.h"
#include "tests/kit/ErrorCapture.h"

namespace {

TEST(ShowError, ReportsCaptionAndFormattedTextAndReturnsFalse) {
  ErrorCapture capture;
  EXPECT_FALSE(ShowError(2000, "I/O error"));
  EXPECT_FALSE(ShowError(1000, "%s %i", "Label not found", 7));
  ASSERT_EQ(capture.reports.size(), 2u);
  EXPECT_EQ(capture.reports[0].code, 2000);
  EXPECT_EQ(capture.reports[0].caption, "ERRORE GENERICO");
  EXPECT_EQ(capture.reports[0].text, "I/O error");
  EXPECT_EQ(capture.reports[1].caption, "FILE NON TROVATO");
  EXPECT_EQ(capture.reports[1].text, "Label not found 7");
}

TEST(ShowError, CaptionByCode) {
  const struct {
    // Unsigned because codes such as 0x8876024E do not fit a signed 32-bit value; the cast at the
    // call restores the signed form. The whole code has to match: 0x88760005 shares its upper half
    // with listed codes and still gets the general caption.
    uint32_t code;
    const char* caption;
  } cases[] = {
      {1001, "FILE NON VALIDO O DANNEGGIATO"},
      {1002, "COMANDO NON VALIDO"},
      {0x8876024E, "DDERR_UNSUPPORTEDMODE"},
      {0x88760091, "DDERR_INVALIDPIXELFORMAT"},
      {0x8007000E, "DDERR_OUTOFMEMORY"},
      {0x8876024F, "DDERR_NOMIPMAPHW"},
      {0x8007001E, "ERRORE GENERICO"},  // a DirectInput-style failure
      {0x88760005, "ERRORE GENERICO"},  // a display result not in the table
      {0, "ERRORE GENERICO"},
      {2000, "ERRORE GENERICO"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(ErrorCaption(static_cast<int32_t>(c.code)), c.caption) << std::hex << c.code;
  }
}

TEST(ShowError, NullFormatShowsTheSystemTextOfTheLastError) {
  ErrorCapture capture;
  // Set after the capture is in place and right before the call, so nothing in between can change
  // it.
  errno = ENOENT;
  EXPECT_FALSE(ShowError(1000, nullptr));
  ASSERT_EQ(capture.reports.size(), 1u);
  EXPECT_EQ(capture.reports[0].caption, "FILE NON TROVATO");
  EXPECT_EQ(capture.reports[0].text, "No such file or directory");
}

// The limit applies to the text after formatting: the format itself is two characters, and its
// argument of 400 is cut to 255.
TEST(ShowError, LongTextIsCutAt255Characters) {
  ErrorCapture capture;
  const std::string longText(400, 'x');
  ShowError(2000, "%s", longText.c_str());
  ASSERT_EQ(capture.reports.size(), 1u);
  EXPECT_EQ(capture.reports[0].text, std::string(255, 'x'));
}

// No ErrorCapture here, on purpose: one would take the report, and nothing would reach standard
// error. The line is the caption, a colon, the text and a newline.
TEST(ShowError, WithoutASinkTheReportGoesToStandardErrorHeadless) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ShowError(1000, "Can't find FONT Verdana 12"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "FILE NON TROVATO: Can't find FONT Verdana 12\n");
}

TEST(Cp1252, ConvertsAccentsAndTheWindowsRange) {
  // These bytes stand for U+00E8, U+20AC and U+201C, which take two, three and three bytes in
  // UTF-8. Byte 0x81 has no character in the code page and becomes the replacement character
  // U+FFFD.
  EXPECT_EQ(Cp1252ToUtf8("necessario \xE8 \x80 \x93"), "necessario \xC3\xA8 \xE2\x82\xAC \xE2\x80\x9C");
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
}

}  // namespace
