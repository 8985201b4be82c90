// Building, checking and writing the score code.
#include "game/score/ScoreCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "game/score/ScoreCodeConstants.h"

using namespace score_code;

namespace {

constexpr size_t kScoreDigits = 9;
constexpr size_t kFirstCheck = 9;
constexpr size_t kFirstMachine = 12;
constexpr size_t kMachineDigits = 10;

// The score positions each check character sums, in the order k1, k2, k3.
constexpr std::array<std::array<size_t, 3>, 3> kCheckGroups = {{{1, 3, 8}, {0, 5, 7}, {2, 4, 6}}};

static_assert(kFoldModulus > 0 && kFoldModulus < 128, "the fold must terminate on a signed byte");

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

// The sum is read as a signed byte; a negative sum is kept as it is.
char FoldCheckSum(uint8_t sum) {
  int value = static_cast<int8_t>(sum);
  while (value >= kFoldModulus) value -= kFoldModulus;
  return static_cast<char>(static_cast<uint8_t>(value + kCharOffset));
}

char CheckCharacter(const std::string& code, const std::array<size_t, 3>& group) {
  const uint8_t sum = Byte(code[group[0]]) + Byte(code[group[1]]) + Byte(code[group[2]]) + kCheckConstant;
  return FoldCheckSum(sum);
}

// The digit whose substitute at position is c, or -1.
int ScoreDigitOf(char c, size_t position) {
  const uint8_t substitute = Byte(c) - kPositionAddend[position];
  const auto* found = std::find(kDigitTable.begin(), kDigitTable.end(), substitute);
  return found == kDigitTable.end() ? -1 : static_cast<int>(found - kDigitTable.begin());
}

}  // namespace

int32_t ScaleScore(float bestDailyGain) {
  const double scaled = std::round(static_cast<double>(bestDailyGain) * kScoreFactor);
  if (!(scaled > 0)) return 0;  // negative, zero or NaN
  if (scaled >= kMaxScaledScore) return kMaxScaledScore;
  return static_cast<int32_t>(scaled);
}

std::string EncodeScoreCode(int32_t scaledScore, uint32_t volumeSerial) {
  std::string code(kScoreCodeLength, '\0');

  int32_t rest = std::clamp(scaledScore, 0, kMaxScaledScore);
  int32_t power = 100'000'000;
  for (size_t k = 0; k < kScoreDigits; ++k) {
    const int32_t digit = rest / power;
    rest %= power;
    power /= 10;
    code[k] = static_cast<char>(static_cast<uint8_t>(kDigitTable[digit] + kPositionAddend[k]));
  }

  for (size_t i = 0; i < kCheckGroups.size(); ++i) code[kFirstCheck + i] = CheckCharacter(code, kCheckGroups[i]);

  for (size_t i = 0; i < kMachineDigits; ++i) {
    code[kFirstMachine + i] = static_cast<char>(static_cast<uint8_t>(volumeSerial % 10 + kCharOffset));
    volumeSerial /= 10;
  }
  return code;
}

std::string BuildScoreCode(float bestDailyGain, uint32_t volumeSerial) {
  return EncodeScoreCode(ScaleScore(bestDailyGain), volumeSerial);
}

std::optional<DecodedScoreCode> DecodeScoreCode(std::string_view text) {
  if (text.size() != kScoreCodeLength) return std::nullopt;

  int32_t scaled = 0;
  for (size_t k = 0; k < kScoreDigits; ++k) {
    const int digit = ScoreDigitOf(text[k], k);
    if (digit < 0) return std::nullopt;
    scaled = scaled * 10 + digit;
  }

  // Least significant digit first.
  uint64_t serial = 0;
  for (size_t i = kMachineDigits; i-- > 0;) {
    const uint8_t digit = Byte(text[kFirstMachine + i]) - kCharOffset;
    if (digit > 9) return std::nullopt;
    serial = serial * 10 + digit;
  }
  if (serial > UINT32_MAX) return std::nullopt;

  // Every score and machine character is now known to be valid, so the
  // rebuilt code differs from the text only where a check character does.
  const auto volumeSerial = static_cast<uint32_t>(serial);
  if (EncodeScoreCode(scaled, volumeSerial) != text) return std::nullopt;
  return DecodedScoreCode{scaled, volumeSerial};
}

bool WriteScoreCodeFile(const std::filesystem::path& folder, std::string_view code) {
  std::FILE* file = std::fopen((folder / "Score.dat").c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(code.data(), 1, code.size(), file) == code.size();
  return std::fclose(file) == 0 && written;
}
