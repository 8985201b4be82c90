#include "site/Utf8Text.h"

namespace site {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the sequence that starts with this byte claims.
size_t ClaimedLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// Bytes of the character at the start of text (at least one).
size_t CharacterBytes(std::string_view text) {
  size_t claimed = ClaimedLength(static_cast<unsigned char>(text[0]));
  size_t length = 1;
  while (length < claimed && length < text.size() && IsContinuation(static_cast<unsigned char>(text[length]))) {
    ++length;
  }
  return length;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += CharacterBytes(text.substr(at))) ++count;
  return count;
}

std::string_view Utf8Prefix(std::string_view text, size_t maxChars) {
  size_t at = 0;
  for (size_t count = 0; count < maxChars && at < text.size(); ++count) {
    at += CharacterBytes(text.substr(at));
  }
  return text.substr(0, at);
}

}  // namespace site
