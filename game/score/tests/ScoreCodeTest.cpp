/*
 * Checks that score codes round-trip, that altered ones are refused and that the file on disk
 * holds exactly the code. Decoding is tested by changing an encoded text, which DecodeScoreCode
 * compares with a code rebuilt from the digits it read. Characters 0 to 8 hold the score, 9 to 11
 * the checks and 12 to 21 the machine digits; the tests use these positions as plain numbers, so
 * they must move with the layout.
 */
#include "game/score/ScoreCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "game/score/ScoreCodeConstants.h"

namespace {

using namespace score_code;

constexpr uint32_t kSerial = 3'735'928'559;  // ten digits, the largest serials have

// Characters that travel unescaped in a query value and in HTML text.
bool IsSafeCodeCharacter(char c) {
  const std::string unsafe = " \"#%&'+/<=>?\\";
  // A byte above 0x7E fails whether char is signed or not: it is either negative or too large.
  return c >= 0x21 && c <= 0x7E && unsafe.find(c) == std::string::npos;
}

// Binary mode keeps line ends as stored, so a stray one would show; a file that cannot be opened
// reads as empty.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScoreCode, ZeroResultAndZeroSerialUseTheTableAndTheOffset) {
  const std::string code = EncodeScoreCode(0, 0);
  ASSERT_EQ(code.size(), kScoreCodeLength);
  // Digit 0 becomes 14, so the first character is 14 + 98 = 112, 'p'.
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(static_cast<uint8_t>(code[k]), kDigitTable[0] + kPositionAddend[k]) << k;
  EXPECT_EQ(code.substr(12), std::string(10, static_cast<char>(kCharOffset)));
}

TEST(ScoreCode, MachineDigitsAreWrittenLeastSignificantFirst) {
  // 1234 becomes "EDCB" followed by six 'A' for the leading zeros.
  const std::string machine = EncodeScoreCode(0, 1234).substr(12);
  const char l = static_cast<char>(kCharOffset);
  EXPECT_EQ(machine, std::string({char(l + 4), char(l + 3), char(l + 2), char(l + 1)}) + std::string(6, l));
}

// Pins the constants: a change here would make every code handed out so far
// unreadable by the site.
TEST(ScoreCode, KnownCode) { EXPECT_EQ(BuildScoreCode(1234.56f, kSerial), "pPUgJTcQKDWDJFFICJFDHD"); }

TEST(ScoreCode, ScalingRoundsToTheCentAndClampsOutOfRangeResults) {
  const struct {
    float gain;
    int32_t scaled;
  } cases[] = {
      {0.0f, 0},
      {0.29f, 29},  // 28.99999... in binary
      {1234.56f, 123456},
      {9'999'999.0f, 999'999'900},
      {9'999'999.99f, kMaxScaledScore},  // the nearest float is 10 000 000
      {5'000'000.0f, 500'000'000},
      {-0.001f, 0},
      {-250.0f, 0},
      {1e12f, kMaxScaledScore},
      {std::numeric_limits<float>::infinity(), kMaxScaledScore},
      {-std::numeric_limits<float>::infinity(), 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  // NaN fails the scaled > 0 test and so gives 0, while positive infinity passes it and meets the
  // upper clamp.
  for (const auto& c : cases) EXPECT_EQ(ScaleScore(c.gain), c.scaled) << c.gain;

  // EncodeScoreCode clamps on its own. Without that, a negative value or one above nine digits
  // would index the digit table out of range: 2,147,483,647 / 100,000,000 gives 21 for a table of
  // ten.
  EXPECT_EQ(EncodeScoreCode(-1, kSerial), EncodeScoreCode(0, kSerial));
  EXPECT_EQ(EncodeScoreCode(std::numeric_limits<int32_t>::max(), kSerial), EncodeScoreCode(kMaxScaledScore, kSerial));
  EXPECT_EQ(EncodeScoreCode(std::numeric_limits<int32_t>::min(), kSerial), EncodeScoreCode(0, kSerial));
}

TEST(ScoreCode, RoundTripsOverTheWholeRange) {
  uint32_t serial = 0;
  // This visits 1001 values, the last 999,983,000, so the top value is tested on its own after the
  // loop.
  for (int64_t scaled = 0; scaled <= kMaxScaledScore; scaled += 999'983) {
    // Unsigned overflow wraps modulo 2^32, so this yields the same varied serials on every run.
    serial = serial * 1'664'525u + 1'013'904'223u;
    for (const uint32_t s : {serial, 0u, UINT32_MAX}) {
      const std::string code = EncodeScoreCode(static_cast<int32_t>(scaled), s);
      const auto decoded = DecodeScoreCode(code);
      ASSERT_TRUE(decoded.has_value()) << code;
      EXPECT_EQ(decoded->scaledScore, scaled);
      EXPECT_EQ(decoded->volumeSerial, s);
    }
  }
  const auto top = DecodeScoreCode(EncodeScoreCode(kMaxScaledScore, kSerial));
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(top->scaledScore, kMaxScaledScore);
}

// Each check character depends on three digits only, so walking all thousand
// digit triples of each group reaches every check sum a code can have.
TEST(ScoreCode, EveryCharacterOfEveryCodeIsSafeInAnAddressAndInHtml) {
  // The place value of each score position, most significant first.
  const int32_t placeValue[9] = {100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10, 1};
  // Must match kCheckGroups in ScoreCode.cpp, or some check sums go unvisited.
  const int groups[3][3] = {{1, 3, 8}, {0, 5, 7}, {2, 4, 6}};
  for (const auto& group : groups) {
    for (int32_t triple = 0; triple < 1000; ++triple) {
      // Puts the triple's digits at the group's positions and 0 elsewhere: 305 for {1, 3, 8} gives
      // 30,000,005.
      const int32_t scaled = triple / 100 * placeValue[group[0]] + triple / 10 % 10 * placeValue[group[1]] +
                             triple % 10 * placeValue[group[2]];
      const std::string code = EncodeScoreCode(scaled, 4'294'967'295u - static_cast<uint32_t>(triple));
      for (const char c : code) ASSERT_TRUE(IsSafeCodeCharacter(c)) << code << " scaled " << scaled;
    }
  }
}

TEST(ScoreCode, AnyChangedScoreOrCheckCharacterIsRefused) {
  for (const std::string& code : {BuildScoreCode(1234.56f, kSerial), EncodeScoreCode(0, 0)}) {
    // A changed score character is either no substitute for its position or decodes to another
    // digit, which shifts its check. In the first code the last score digit 6 is 'K'; 'P' there
    // means 5, raising the sum from 55 to 60 and the check character from 'D' to 'I'.
    for (size_t position = 0; position < 12; ++position) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string changed = code;
        changed[position] = static_cast<char>(byte);
        if (changed == code) continue;
        ASSERT_FALSE(DecodeScoreCode(changed).has_value()) << "position " << position << " byte " << byte;
      }
    }
  }
}

// The machine digits carry no check: another digit is another computer, as
// long as the serial still fits in 32 bits.
TEST(ScoreCode, AChangedMachineCharacterIsReadOnlyAsAnotherDigit) {
  const std::string code = EncodeScoreCode(123'456, 1234);
  for (size_t position = 12; position < kScoreCodeLength; ++position) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string changed = code;
      changed[position] = static_cast<char>(byte);
      // The last character is the billions digit: 4 gives 4,000,001,234, which fits in 32 bits,
      // and 5 does not.
      const int highestDigit = position == kScoreCodeLength - 1 ? 4 : 9;
      const bool isDigit = byte >= kCharOffset && byte <= kCharOffset + highestDigit;
      const auto decoded = DecodeScoreCode(changed);
      ASSERT_EQ(decoded.has_value(), isDigit) << "position " << position << " byte " << byte;
      if (decoded) {
        EXPECT_EQ(decoded->scaledScore, 123'456);
      }
    }
  }
}

TEST(ScoreCode, DecodeRefusesWrongLengthsAndSerialsBeyond32Bits) {
  const std::string code = BuildScoreCode(1234.56f, kSerial);
  EXPECT_FALSE(DecodeScoreCode("").has_value());
  EXPECT_FALSE(DecodeScoreCode(code.substr(0, 21)).has_value());
  EXPECT_FALSE(DecodeScoreCode(code + code.back()).has_value());
  EXPECT_FALSE(DecodeScoreCode(code + '\0').has_value());

  // 4 294 967 296, least significant digit first.
  std::string overflow = code.substr(0, 12);
  for (const char digit : std::string("6927694924")) overflow += static_cast<char>(digit - '0' + kCharOffset);
  EXPECT_FALSE(DecodeScoreCode(overflow).has_value());
  overflow[12] = static_cast<char>(5 + kCharOffset);  // 4 294 967 295 is the largest serial
  EXPECT_TRUE(DecodeScoreCode(overflow).has_value());
}

class ScoreFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("score_file_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left; the test's name in the path keeps the
    // tests apart.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(ScoreFileTest, WritesExactlyTheCodeWithNoLineEndReplacingAnOlderFile) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next write. Its content is longer than the 22 characters of a code, so a
  // missing truncation would show.
  std::ofstream(folder / "Score.dat") << std::string(100, 'x') << "\r\n";
  const std::string code = BuildScoreCode(42.5f, kSerial);
  ASSERT_TRUE(WriteScoreCodeFile(folder, code));
  EXPECT_EQ(ReadFile(folder / "Score.dat"), code);
}

TEST_F(ScoreFileTest, AMissingFolderIsReportedAsFalse) {
  // Opening for writing creates a file but no folder, so fopen returns null.
  EXPECT_FALSE(WriteScoreCodeFile(folder / "missing", BuildScoreCode(1.0f, 1)));
}

}  // namespace
