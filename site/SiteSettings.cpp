/*
 * Reads the score site's base address from Key=Value text, with kDefaultBaseUrl standing in when
 * the file or its address cannot be used. LoadBaseUrl reads the file under a size cap, cuts it
 * into lines and hands them in order to a SettingsReader, which has ValidBaseUrl check the value
 * and keeps the outcome. When BaseUrl appears more than once, the last line decides, even if it is
 * a bad one.
 */
#include "site/SiteSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace site {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test must come first, because std::equal reads as many characters from text as prefix
  // has. The casts matter too: std::tolower is undefined for negative values.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Host, optional port and IPv6 brackets; no user part, so that nothing before
// an "@" can pass for the host.
bool IsValidAuthority(std::string_view authority) {
  if (authority.empty() || !(IsAlnum(authority.front()) || authority.front() == '[')) return false;
  return std::all_of(authority.begin(), authority.end(),
                     [](char c) { return IsAlnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'; });
}

bool IsPathCharacter(char c) {
  static constexpr std::string_view kOthers = "-._~!$&'()*+,;=:@/";
  return IsAlnum(c) || kOthers.find(c) != std::string_view::npos;
}

// A path of path characters and well-formed %XX escapes; "?" and "#" are not
// path characters, so no query or fragment gets through.
bool IsValidPath(std::string_view path) {
  for (size_t at = 0; at < path.size(); ++at) {
    if (path[at] == '%') {
      // For "/%4" the "%" is at 1 and at + 2 equals the size, 3, so the path is refused before a
      // read past its end.
      if (at + 2 >= path.size() || !IsHexDigit(path[at + 1]) || !IsHexDigit(path[at + 2])) {
        return false;
      }
      at += 2;
    } else if (!IsPathCharacter(path[at])) {
      return false;
    }
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Keeps references to the path and the stream, so both must outlive the reader. Its address starts
// as the default, which is what a file without a BaseUrl line yields.
class SettingsReader {
 public:
  SettingsReader(const std::filesystem::path& file, std::ostream& messages) : file_(file), messages_(messages) {}

  void Warn(const std::string& what) { messages_ << "NuvoSite: " << file_.string() << ": " << what << '\n'; }

  void ReadLine(size_t number, std::string_view line) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') return;
    std::string where = "line " + std::to_string(number);
    // Only the first "=" splits the line; later ones stay in the value, where a path may hold
    // them.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Warn(where + " is not Key=Value and is ignored");
    if (!EqualsIgnoringCase(TrimBlanks(line.substr(0, equals)), "BaseUrl")) {
      return Warn(where + " has an unknown key and is ignored");
    }
    if (auto url = ValidBaseUrl(TrimBlanks(line.substr(equals + 1)))) {
      baseUrl_ = *url;
    } else {
      // This also drops a good address taken from an earlier line.
      baseUrl_ = kDefaultBaseUrl;
      Warn(where + ": BaseUrl is not a plain http or https address; using " + kDefaultBaseUrl);
    }
  }

  const std::string& BaseUrl() const { return baseUrl_; }

 private:
  const std::filesystem::path& file_;
  std::ostream& messages_;
  std::string baseUrl_ = kDefaultBaseUrl;
};

}  // namespace

std::optional<std::string> ValidBaseUrl(std::string_view text) {
  if (text.empty() || text.size() >= kMaxBaseUrlLength) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; })) {
    return std::nullopt;
  }
  size_t schemeEnd;
  if (StartsWithIgnoringCase(text, "http://")) {
    schemeEnd = 7;
  } else if (StartsWithIgnoringCase(text, "https://")) {
    schemeEnd = 8;
  } else {
    return std::nullopt;
  }
  std::string_view rest = text.substr(schemeEnd);
  size_t pathStart = std::min(rest.find('/'), rest.size());
  if (!IsValidAuthority(rest.substr(0, pathStart)) || !IsValidPath(rest.substr(pathStart))) {
    return std::nullopt;
  }
  std::string url(text);
  if (url.back() != '/') url += '/';
  return url;
}

std::string LoadBaseUrl(const std::filesystem::path& file, std::ostream& messages) {
  SettingsReader reader(file, messages);
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return kDefaultBaseUrl;
  std::ifstream in;
  // Anything but a regular file, such as a directory, stays unopened and ends in the warning
  // below.
  if (std::filesystem::is_regular_file(status)) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    reader.Warn(std::string("cannot be read; using ") + kDefaultBaseUrl);
    return kDefaultBaseUrl;
  }
  // The one extra byte tells a file of exactly 16384 bytes, which is accepted, from a longer one,
  // without reading the rest of it.
  std::string text(kMaxSettingsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxSettingsBytes) {
    reader.Warn("is larger than " + std::to_string(kMaxSettingsBytes) + " bytes; using " + kDefaultBaseUrl);
    return kDefaultBaseUrl;
  }
  std::string_view rest = text;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark from an editor
  for (size_t number = 1; !rest.empty(); ++number) {
    size_t end = std::min(rest.find('\n'), rest.size());
    reader.ReadLine(number, rest.substr(0, end));
    // A last line without a line feed has end equal to the size, and removing end + 1 characters
    // would go past the view, which is undefined.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return reader.BaseUrl();
}

}  // namespace site
