#include "site/SiteSettings.h"

#include "tests/kit/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace site {
namespace {

TEST(ValidBaseUrl, AcceptsOnlyPlainHttpAddresses) {
  struct Case {
    std::string text;
    const char* expected;  // null when refused
  };
  // Accepted addresses keep their spelling, including the case of scheme and host; only a missing
  // final slash is added. Refused ones include a host with user information before "@", a port
  // without a host, incomplete percent escapes, and a text longer than kMaxBaseUrlLength.
  const Case cases[] = {
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {"https://example.org/concorso/", "https://example.org/concorso/"},
      {"HTTP://Example.org", "HTTP://Example.org/"},  // the slash is added
      {"http://example.org/a%20b/~x", "http://example.org/a%20b/~x/"},
      {"http://[::1]:8080/", "http://[::1]:8080/"},
      {"", nullptr},
      {"127.0.0.1:8080/", nullptr},
      {"ftp://example.org/", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)//", nullptr},
      {"http://", nullptr},
      {"http:///path/", nullptr},
      {"http://:8080/", nullptr},
      {"http://good.example@evil.example/", nullptr},
      {"http://example.org/?x=", nullptr},
      {"http://example.org/#top", nullptr},
      {"http://example.org/a b/", nullptr},
      {"http://example.org/\x01/", nullptr},
      {"http://exämple.org/", nullptr},
      {"http://example.org/<script>/", nullptr},
      {"http://example.org/%zz/", nullptr},
      {"http://example.org/%2", nullptr},
      {"http://example.org/" + std::string(2000, 'a'), nullptr},
  };
  for (const Case& c : cases) {
    auto url = ValidBaseUrl(c.text);
    if (c.expected) {
      // The placeholder makes an unexpected refusal show up as a failed comparison instead of an
      // exception from reading an empty optional.
      EXPECT_EQ(url.value_or("(refused)"), c.expected) << c.text;
    } else {
      EXPECT_FALSE(url.has_value()) << c.text << " gave " << url.value_or("");
    }
  }
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own folder
// and an empty message stream. Within one test both are shared by all calls.
class LoadBaseUrlTest : public testing::Test {
 protected:
  // Opening the stream truncates the file, so each call replaces the earlier content, and the
  // temporary closes it before LoadBaseUrl reads it.
  std::string Load(const std::string& content) {
    std::ofstream(File(), std::ios::binary) << content;
    return LoadBaseUrl(File(), messages_);
  }
  std::filesystem::path File() const { return folder_ / kSettingsFileName; }
  std::string Messages() const { return messages_.str(); }

  TempFolder folder_;
  std::ostringstream messages_;
};

TEST_F(LoadBaseUrlTest, MissingFileGivesTheDefaultQuietly) {
  EXPECT_EQ(LoadBaseUrl(File(), messages_), "http://127.0.0.1:8080/");
  EXPECT_EQ(Messages(), "");
}

TEST_F(LoadBaseUrlTest, ReadsTheAddressAmongCommentsAndBlankLines) {
  // The file starts with a UTF-8 byte order mark, which must not hide the "#" behind it. The key
  // is in lower case with blanks around it, and the address gains its final slash.
  EXPECT_EQ(Load("\xEF\xBB\xBF# score site\r\n\r\n; local\r\n"
                 "  baseurl = https://nuvo.example/gara \r\n"),
            "https://nuvo.example/gara/");
  EXPECT_EQ(Messages(), "");
}

TEST_F(LoadBaseUrlTest, HostileContentFallsBackWithAMessage) {
  struct Case {
    const char* what;
    std::string content;
    const char* expected;
  };
  const Case cases[] = {
      {"bad scheme", "BaseUrl=file:///etc/passwd\n", kDefaultBaseUrl},
      {"query", "BaseUrl=http://evil.example/?steal=\n", kDefaultBaseUrl},
      {"escape codes", "BaseUrl=http://x.example/\x1B[2J\n", kDefaultBaseUrl},
      {"no value", "BaseUrl=\n", kDefaultBaseUrl},
      {"the last line decides", "BaseUrl=http://a.example/\nBaseUrl=gopher://b/\n", kDefaultBaseUrl},
      {"unknown key", "BaseUrl=http://a.example/\nProxy=http://evil/\n", "http://a.example/"},
      {"not a setting", "rm -rf /\nBaseUrl=http://a.example/\n", "http://a.example/"},
      {"binary", std::string("\0\xFF\xFE\n", 4), kDefaultBaseUrl},
      {"too large", std::string(kMaxSettingsBytes + 1, '#'), kDefaultBaseUrl},
  };
  for (const Case& c : cases) {
    messages_.str("");
    EXPECT_EQ(Load(c.content), c.expected) << c.what;
    EXPECT_NE(Messages(), "") << c.what;
    EXPECT_EQ(Messages().find('\x1B'), std::string::npos) << "values are never echoed";
  }
}

TEST_F(LoadBaseUrlTest, AFolderInPlaceOfTheFileFallsBackWithAMessage) {
  // The path exists but cannot be read as a file, so it must not pass for a missing one, which
  // would stay quiet.
  std::filesystem::create_directory(File());
  EXPECT_EQ(LoadBaseUrl(File(), messages_), kDefaultBaseUrl);
  EXPECT_NE(Messages(), "");
}

}  // namespace
}  // namespace site
