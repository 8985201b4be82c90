#pragma once

// The 22-character score code: nine substituted digits of the scaled result,
// three check characters and the ten digits of the volume serial number. The
// game builds it and writes "Score.dat"; the score site decodes and checks it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

constexpr size_t kScoreCodeLength = 22;

// Scaled results are nine decimal digits. A result outside 0 .. 999 999 999
// has no code of its own: a negative one is written as 0 and a larger one as
// 999 999 999, so the site reads the largest value as "at least this much".
constexpr int32_t kMaxScaledScore = 999'999'999;

// bestDailyGain × F rounded to the nearest integer (so the site shows the
// cents the game showed) and brought into 0 .. kMaxScaledScore as above.
// NaN counts as no gain: 0.
int32_t ScaleScore(float bestDailyGain);

// The code of a scaled result (clamped as above) and a volume serial number.
std::string EncodeScoreCode(int32_t scaledScore, uint32_t volumeSerial);

// EncodeScoreCode(ScaleScore(bestDailyGain), volumeSerial).
std::string BuildScoreCode(float bestDailyGain, uint32_t volumeSerial);

struct DecodedScoreCode {
  int32_t scaledScore;    // 0 .. kMaxScaledScore
  uint32_t volumeSerial;  // from the ten machine digits
};

// Reads a code back. Refuses (nullopt) anything the game could not have
// written: a length other than 22, a score character that is not a
// substituted digit of its position, a check character that does not match,
// a machine character that is not a digit, or a serial beyond 32 bits.
std::optional<DecodedScoreCode> DecodeScoreCode(std::string_view text);

// Creates or truncates "Score.dat" in folder and writes the code's bytes with
// no line end. False when the file cannot be written; the game ignores that
// and the score sender then finds no score.
bool WriteScoreCodeFile(const std::filesystem::path& folder, std::string_view code);
