// Finding the passwords in a connection URL, the way libpq reads one:
// scheme://[user[:password]@]hosts[/database][?key=value&...].
#include "scoresite/DatabaseLocation.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMask = "***";

// A stretch of the location [begin, end) that holds a secret.
struct Span {
  size_t begin;
  size_t end;
};

bool IsSecretKey(std::string_view key) { return key == "password" || key == "sslpassword"; }

// Spans come out in ascending order without overlap, the user part before the query, which
// ShownLocation relies on. Text without "://", such as a plain file path, yields none.
std::vector<Span> SecretSpans(const std::string& location) {
  std::vector<Span> spans;
  const size_t schemeEnd = location.find("://");
  if (schemeEnd == std::string::npos) return spans;
  const size_t start = schemeEnd + 3;
  // The user part ends at the first "@" met before any "/" or "?".
  const size_t stop = location.find_first_of("@/?", start);
  if (stop != std::string::npos && location[stop] == '@') {
    const size_t colon = location.find(':', start);
    if (colon < stop) spans.push_back({colon + 1, stop});
  }
  const size_t query = location.find('?', start);
  if (query == std::string::npos) return spans;
  size_t pair = query + 1;
  while (pair <= location.size()) {
    size_t pairEnd = location.find('&', pair);
    if (pairEnd == std::string::npos) pairEnd = location.size();
    const size_t equals = location.find('=', pair);
    // A pair without "=" finds a later pair's or npos, and neither is below pairEnd.
    if (equals < pairEnd && IsSecretKey(std::string_view(location).substr(pair, equals - pair))) {
      spans.push_back({equals + 1, pairEnd});
    }
    // After the last pair this is size() + 1, which ends the loop.
    pair = pairEnd + 1;
  }
  return spans;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const int lower = std::tolower(static_cast<unsigned char>(c));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string PercentDecoded(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "%" without two hex digits after it is copied as it stands; "%4A" becomes 4 * 16 + 10 =
    // 74, "J".
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

void ReplaceAll(std::string& text, const std::string& secret) {
  // An empty string matches at every position, so the loop below would insert masks without end.
  if (secret.empty()) return;
  // Searching resumes past the mask, or a secret of "*" would match inside it forever.
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
    text.replace(at, secret.size(), kMask);
  }
}

}  // namespace

bool IsPostgresUrl(const std::string& location) {
  return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string ShownLocation(const std::string& location) {
  std::string shown = location;
  const auto spans = SecretSpans(location);
  // From the last to the first, so earlier offsets stay valid.
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    shown.replace(span->begin, span->end - span->begin, kMask);
  }
  return shown;
}

std::string HideSecrets(std::string text, const std::string& location) {
  for (const Span& span : SecretSpans(location)) {
    const std::string written = location.substr(span.begin, span.end - span.begin);
    ReplaceAll(text, written);
    // For a password written "p%40ss", this also hides "p@ss".
    ReplaceAll(text, PercentDecoded(written));
  }
  return text;
}
