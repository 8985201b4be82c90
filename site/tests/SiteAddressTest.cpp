#include "site/SiteAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace site {
namespace {

constexpr char kBase[] = "http://127.0.0.1:8080/";
constexpr char kCode[] = "ABCDEFGHIJKLMNOPQRSTUV";

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  // Encoding works on bytes, so "ò" becomes two escapes, %C3%B2, and a lone \xFF is encoded like
  // any other byte. A blank becomes %20, not "+".
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c#d", "a%26b%3Dc%23d"},
      {"a b+c%d", "a%20b%2Bc%25d"},
      {"<script>alert(1)</script>", "%3Cscript%3Ealert%281%29%3C%2Fscript%3E"},
      {"Nicolò Müller", "Nicol%C3%B2%20M%C3%BCller"},
      {"?/:@!$'*,;[]", "%3F%2F%3A%40%21%24%27%2A%2C%3B%5B%5D"},
      {"\r\n\x7F\xFF", "%0D%0A%7F%FF"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.value), c.encoded) << c.value;
}

TEST(SubmissionAddress, PutsEveryEncodedValueUnderItsKeyInOrder) {
  // The outer blanks of the first name are trimmed, but its ampersand is kept and encoded:
  // removing ampersands belongs to CleanEntry, which is not part of this path.
  Entries entries{" Anna&Maria ", "D'Amico=1#x", "a b@c.it", "<script>è</script>"};
  EXPECT_EQ(SubmissionAddress(kBase, "A&B=C#D E?F/G%H+I\"J<K>", entries),
            "http://127.0.0.1:8080/sendscore.php"
            "?punteggio=A%26B%3DC%23D%20E%3FF%2FG%25H%2BI%22J%3CK%3E"
            "&nome=Anna%26Maria"
            "&cognome=D%27Amico%3D1%23x"
            "&email=a%20b%40c.it"
            "&codice=%3Cscript%3E%C3%A8%3C%2Fscript%3E");
}

TEST(SubmissionAddress, CutsOverlongFieldsToTheirLimits) {
  std::string huge(10000, 'x');
  std::string address = SubmissionAddress(kBase, kCode, {huge, huge, huge, huge});
  std::string name(kMaxNameChars, 'x');
  std::string longest(kMaxEMailChars, 'x');
  EXPECT_EQ(address, std::string(kBase) + "sendscore.php?punteggio=" + kCode + "&nome=" + name + "&cognome=" + name +
                         "&email=" + longest + "&codice=" + longest);

  // Multi-byte characters are cut whole, so the encoding ends on a full character.
  std::string accented;
  for (int i = 0; i < 5000; ++i) accented += "é";
  address = SubmissionAddress(kBase, kCode, {accented, "R", "a@b.it", "123"});
  std::string expected;
  for (size_t i = 0; i < kMaxNameChars; ++i) expected += "%C3%A9";
  EXPECT_NE(address.find("&nome=" + expected + "&cognome=R&"), std::string::npos) << address;
}

TEST(SubmissionAddress, WithoutAScoreCodeShowsTheRecords) {
  EXPECT_EQ(SubmissionAddress(kBase, "", {"Mario", "Rossi", "a@b.it", "123"}), "http://127.0.0.1:8080/highscore.php");
  EXPECT_EQ(HighScoreAddress("https://example.org/concorso/"), "https://example.org/concorso/highscore.php");
}

}  // namespace
}  // namespace site
