/*
 * Builds the site's addresses by plain concatenation: base address, page name, then query values.
 * Nothing here adds a slash, so the base address must already end in one, as those from
 * ValidBaseUrl do. Field names go in as literals and the values pass through PercentEncode, so an
 * "&" or "=" inside a value cannot start another field.
 */
#include "site/SiteAddress.h"

namespace site {
namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendField(std::string& address, std::string_view separator, std::string_view value) {
  address += separator;
  address += PercentEncode(value);
}

}  // namespace

std::string PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Three bytes per input byte is the worst case, so appending never has to reallocate.
  encoded.reserve(value.size() * 3);
  for (char c : value) {
    if (IsUnreserved(c)) {
      encoded += c;
    } else {
      // A signed char could be negative and give a negative index; as unsigned, byte 0xE8 becomes
      // "%E8".
      auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string HighScoreAddress(std::string_view baseUrl) { return std::string(baseUrl) + "highscore.php"; }

std::string ReplayAddress(std::string_view baseUrl, std::string_view scoreCode) {
  std::string address(baseUrl);
  AppendField(address, "sendreplay.php?punteggio=", scoreCode);
  return address;
}

std::string SubmissionAddress(std::string_view baseUrl, std::string_view scoreCode, const Entries& entries) {
  if (scoreCode.empty()) return HighScoreAddress(baseUrl);
  Entries sent = NormalizeEntries(entries);
  std::string address(baseUrl);
  AppendField(address, "sendscore.php?punteggio=", scoreCode);
  AppendField(address, "&nome=", sent.firstName);
  AppendField(address, "&cognome=", sent.surname);
  AppendField(address, "&email=", sent.eMail);
  AppendField(address, "&codice=", sent.code);
  return address;
}

}  // namespace site
