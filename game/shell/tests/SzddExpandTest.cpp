#include "game/shell/SzddExpand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/shell/tests/SzddTestFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A file of Italian-looking lines: short and long repeats at many distances.
Bytes TextFile() {
  std::string text;
  for (int i = 0; i < 120; ++i) {
    text += "Riga " + std::to_string(i) + ": la mucca Frisona numero " + std::to_string(i * 7 % 13) +
            " produce latte nella stalla.\r\n";
  }
  return FromText(text);
}

Bytes RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(count);
  for (auto& b : bytes) b = static_cast<uint8_t>(generator());
  return bytes;
}

// Long runs of one byte and of short patterns: maximal 18-byte references
// that overlap the position they are writing to.
Bytes LongRuns() {
  Bytes bytes(20000, 'A');
  bytes.insert(bytes.end(), 20000, 0);
  for (int i = 0; i < 10000; ++i) bytes.push_back(i % 2 ? 'b' : 'a');
  for (int run = 1; run < 200; ++run) bytes.insert(bytes.end(), run, static_cast<uint8_t>(run));
  return bytes;
}

// One random block repeated: references reaching nearly a whole window back.
Bytes DistantRepeats() {
  const Bytes block = RandomBytes(4000, 7);
  Bytes bytes;
  for (int i = 0; i < 6; ++i) bytes.insert(bytes.end(), block.begin(), block.end());
  return bytes;
}

Bytes Szdd(uint32_t length, const Bytes& body) {
  Bytes file = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 0};
  for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(length >> shift));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

void SetLength(Bytes& file, uint32_t length) {
  for (int i = 0; i < 4; ++i) file[10 + i] = static_cast<uint8_t>(length >> (8 * i));
}

TEST(SzddExpand, MscompressOutputExpandsToTheOriginal) {
  const struct {
    const char* name;
    Bytes original;
  } cases[] = {
      {"text", TextFile()},
      {"100 KiB random", RandomBytes(100 * 1024, 1)},
      {"long runs", LongRuns()},
      {"distant repeats", DistantRepeats()},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Bytes> compressed = Mscompress(c.original, folder.Path());
    ASSERT_TRUE(compressed);
    const SzddResult result = SzddExpand(*compressed);
    ASSERT_EQ(result.error, SzddError::kNone) << SzddErrorText(result.error);
    EXPECT_TRUE(result.bytes == c.original);
  }
}

// mscompress mis-encodes files under 16 bytes (it compresses zeros in their
// place), so the smallest cases and the window's corners are built by hand.
TEST(SzddExpand, HandBuiltStreams) {
  const struct {
    const char* name;
    Bytes file;
    std::string expanded;
  } cases[] = {
      {"empty file", Szdd(0, {}), ""},
      {"one byte, seven flag bits unused", Szdd(1, {0x01, 'x'}), "x"},
      // Position 0, count 2 + 3, before anything was written there.
      {"the window starts as spaces", Szdd(5, {0x00, 0x00, 0x02}), "     "},
      // 'a' lands at 0xFF0; copying 6 from 0xFF0 re-reads what it writes.
      {"overlapping reference repeats", Szdd(7, {0x01, 'a', 0xF0, 0xF3}), "aaaaaaa"},
      // Sixteen literals fill 0xFF0..0xFFF; 4 from 0xFFE wrap to 0x000.
      {"reads and writes wrap at the window end", Szdd(20, {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g',  'h',  0xFF, 'i',
                                                            'j',  'k', 'l', 'm', 'n', 'o', 'p', 0x00, 0xFE, 0xF1}),
       "abcdefghijklmnopopop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SzddResult result = SzddExpand(c.file);
    ASSERT_EQ(result.error, SzddError::kNone) << SzddErrorText(result.error);
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), c.expanded);
  }
}

class SzddDamage : public testing::Test {
 protected:
  void SetUp() override {
    std::optional<Bytes> compressed = Mscompress(original_, folder_.Path());
    ASSERT_TRUE(compressed);
    good_ = *compressed;
  }

  TempFolder folder_;
  Bytes original_ = TextFile();
  Bytes good_;
};

TEST_F(SzddDamage, EveryCutFailsCleanly) {
  for (size_t size = 0; size < good_.size(); ++size) {
    const Bytes cut(good_.begin(), good_.begin() + static_cast<std::ptrdiff_t>(size));
    const SzddResult result = SzddExpand(cut);
    EXPECT_FALSE(result) << "cut at " << size;
    EXPECT_TRUE(result.bytes.empty());
    if (size < 14) {
      EXPECT_EQ(result.error, SzddError::kHeaderCut) << "cut at " << size;
    }
  }
}

TEST_F(SzddDamage, WrongHeaderOrLengthIsNamed) {
  for (size_t i = 0; i < 8; ++i) {
    Bytes file = good_;
    file[i] ^= 0x20;
    EXPECT_EQ(SzddExpand(file).error, SzddError::kWrongMagic) << "magic byte " << i;
  }
  const auto length = static_cast<uint32_t>(original_.size());
  const struct {
    const char* name;
    uint8_t mode;
    uint32_t length;
    SzddError error;
  } cases[] = {
      {"mode B", 'B', length, SzddError::kWrongMode},
      {"length one more", 'A', length + 1, SzddError::kOutputTooShort},
      {"length one less", 'A', length - 1, SzddError::kOutputTooLong},
      {"length zero", 'A', 0, SzddError::kOutputTooLong},
      {"length 4 GiB", 'A', 0xFFFFFFFF, SzddError::kLengthImpossible},
  };
  for (const auto& c : cases) {
    Bytes file = good_;
    file[8] = c.mode;
    SetLength(file, c.length);
    const SzddResult result = SzddExpand(file);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_TRUE(result.bytes.empty()) << c.name;
  }
}

TEST(SzddExpand, BrokenItemsAreNamed) {
  // What mscompress makes of an empty file: one stray literal after length 0.
  EXPECT_EQ(SzddExpand(Szdd(0, {0x01, 0x00})).error, SzddError::kOutputTooLong);
  EXPECT_EQ(SzddExpand(Szdd(3, {0x00, 0x10})).error, SzddError::kDataCut);
  // An 18-byte reference where only 2 bytes are left to write.
  EXPECT_EQ(SzddExpand(Szdd(3, {0x01, 'a', 0x00, 0x0F})).error, SzddError::kOutputTooLong);
  EXPECT_EQ(SzddExpand(Szdd(10, {0x01})).error, SzddError::kLengthImpossible);
}

}  // namespace
