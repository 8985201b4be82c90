// UTF-8 well-formedness, after the table of well-formed byte sequences in the
// Unicode standard (chapter 3, table 3-7).
#include "scoresite/Utf8.h"

#include <cstdint>

namespace {

struct LeadByte {
  int continuationBytes;
  uint8_t secondMin;  // the allowed range of the byte after the lead
  uint8_t secondMax;
};

// Ranges for the second byte shut out overlong forms, surrogates and values
// beyond U+10FFFF; every later continuation byte is 0x80..0xBF.
std::optional<LeadByte> ReadLead(uint8_t b) {
  if (b < 0x80) return LeadByte{0, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return LeadByte{1, 0x80, 0xBF};
  if (b == 0xE0) return LeadByte{2, 0xA0, 0xBF};
  if (b == 0xED) return LeadByte{2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return LeadByte{2, 0x80, 0xBF};
  if (b == 0xF0) return LeadByte{3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return LeadByte{3, 0x80, 0xBF};
  if (b == 0xF4) return LeadByte{3, 0x80, 0x8F};
  return std::nullopt;
}

bool InRange(uint8_t b, uint8_t min, uint8_t max) { return b >= min && b <= max; }

}  // namespace

std::optional<size_t> Utf8Length(std::string_view text) {
  size_t characters = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = ReadLead(static_cast<uint8_t>(text[i]));
    if (!lead || text.size() - i - 1 < static_cast<size_t>(lead->continuationBytes)) return std::nullopt;
    for (int n = 1; n <= lead->continuationBytes; ++n) {
      const auto b = static_cast<uint8_t>(text[i + n]);
      const bool ok = n == 1 ? InRange(b, lead->secondMin, lead->secondMax) : InRange(b, 0x80, 0xBF);
      if (!ok) return std::nullopt;
    }
    i += 1 + lead->continuationBytes;
    ++characters;
  }
  return characters;
}
