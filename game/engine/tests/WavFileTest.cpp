/*
 * Checks the WAV parser against byte strings built in memory, so no sound file is needed. One
 * table holds files that must parse, with the offsets where the format record and the samples
 * start; a second holds damaged files that must be refused. The last test skips the chunk walk and
 * hands bare format records to ReadWavFormat. Expected offsets are worked out by hand from the
 * sizes of the shared chunks, so changing those chunks means changing the tables.
 */
#include "game/engine/WavFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/WavBytes.h"

namespace {

const uint8_t* Data(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// A 24-byte chunk: 8 bytes of header, then 16 of format for one channel at 44100 Hz and 16 bits.
const std::string kFmt = WavChunk("fmt ", FormatContents(1, 1, 44100, 16));
const std::string kData = WavChunk("data", "abcd");

TEST(ParseWav, FindsFormatAndSamplesInEitherOrder) {
  const struct {
    const char* what;
    std::string file;
    // Offsets count from the start of the file. For fmt then data, the format is at 12 + 8 = 20
    // and the samples at 20 + 16 + 8 = 44. A leading LIST chunk of 8 + 3 + 1 pad bytes moves both
    // by 12, to 32 and 56.
    size_t formatAt, formatSize, samplesAt;
  } cases[] = {
      {"fmt then data", Riff(kFmt + kData), 20, 16, 44},
      {"data before fmt", Riff(kData + kFmt), 32, 16, 20},
      {"an odd unknown chunk is skipped with its pad byte", Riff(WavChunk("LIST", "xyz") + kFmt + kData), 32, 16, 56},
      {"a 14-byte fmt is enough", Riff(WavChunk("fmt ", FormatContents(1, 1, 44100, 16).substr(0, 14)) + kData), 20, 14,
       42},
      {"a RIFF size past the end: done once both are found", Riff(kFmt + kData, 0xFFFFFFFF), 20, 16, 44},
      {"bytes after the RIFF size's end are ignored", Riff(kFmt + kData) + "junk", 20, 16, 44},
  };
  for (const auto& c : cases) {
    WavChunks wav;
    ASSERT_TRUE(ParseWav(Data(c.file), c.file.size(), wav)) << c.what;
    // Comparing addresses, not contents, shows that the parser points into the caller's bytes,
    // which must therefore outlive wav.
    EXPECT_EQ(wav.format, Data(c.file) + c.formatAt) << c.what;
    EXPECT_EQ(wav.formatSize, c.formatSize) << c.what;
    EXPECT_EQ(wav.samples, Data(c.file) + c.samplesAt) << c.what;
    EXPECT_EQ(wav.dataSize, 4u) << c.what;
  }
}

TEST(ParseWav, RefusesDamagedHeadersWithoutReadingPastTheBytes) {
  const std::string valid = Riff(kFmt + kData);
  // The sizes sit on edges: a data size of 5 is one more than the 4 bytes present, and 0xFFFFFFFF
  // would wrap to 0 if rounded up to even in 32 bits.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"shorter than the RIFF header", std::string("RIFF\x10\0\0\0WAV", 11)},
      {"not RIFF", "RIFX" + valid.substr(4)},
      {"not WAVE", valid.substr(0, 8) + "AVI " + valid.substr(12)},
      {"no chunks", Riff("")},
      {"fmt of 12 bytes", Riff(WavChunk("fmt ", std::string(12, '\1')) + kData)},
      {"no data chunk", Riff(kFmt)},
      {"no fmt chunk", Riff(kData)},
      {"the RIFF size ends before the data chunk", Riff(kFmt + kData, 4 + kFmt.size())},
      {"the RIFF size promises more chunks than there are", Riff(kFmt, 1000)},
      {"a chunk header cut short", Riff(kFmt + "dat")},
      {"a data size past the end", Riff(kFmt + WavChunk("data", "abcd", 5))},
      {"a chunk size of 4 GiB - 1", Riff(WavChunk("LIST", "", 0xFFFFFFFF) + kFmt + kData)},
      {"a fmt size past the end", Riff(WavChunk("fmt ", FormatContents(1, 1, 44100, 16), 0x7FFFFFFF))},
      {"the file cut inside the samples", valid.substr(0, valid.size() - 1)},
  };
  for (const auto& c : cases) {
    // A copy of exactly the file's length, so the sanitizers see any read past it.
    const std::vector<uint8_t> bytes(c.file.begin(), c.file.end());
    WavChunks wav;
    EXPECT_FALSE(ParseWav(bytes.data(), bytes.size(), wav)) << c.what;
  }
}

TEST(ReadWavFormat, ReadsPlainShortAndExtensibleRecords) {
  const std::string plain = FormatContents(1, 2, 22050, 16);
  // Two channels in a 2-byte block leave one byte per sample, hence the 8 bits expected below.
  std::string shortRecord = FormatContents(1, 2, 8000, 8).substr(0, 14);  // no bits field
  std::string extensible = FormatContents(0xFFFE, 1, 48000, 32);
  PutU16(extensible, 22);                                                     // extra bytes
  PutU16(extensible, 32);                                                     // valid bits
  PutU32(extensible, 4);                                                      // channel mask
  PutU16(extensible, 3);                                                      // float sub-format ...
  // The explicit length is needed because the literal starts with a zero byte and would otherwise
  // give an empty string.
  extensible += std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);  // ... and its GUID tail
  // Only the last GUID byte differs, so the encoding must stay 0xFFFE instead of becoming 3.
  std::string foreignGuid = extensible;
  foreignGuid.back() = 0;

  const struct {
    const char* what;
    std::string record;
    platform::PcmFormat expected;
  } cases[] = {
      {"plain", plain, {1, 2, 22050, 4, 16}},
      {"bits from the block alignment", shortRecord, {1, 2, 8000, 2, 8}},
      {"extensible float", extensible, {3, 1, 48000, 4, 32}},
      {"extensible with an unknown GUID", foreignGuid, {0xFFFE, 1, 48000, 4, 32}},
  };
  for (const auto& c : cases) {
    const platform::PcmFormat f = ReadWavFormat(Data(c.record), static_cast<uint32_t>(c.record.size()));
    EXPECT_EQ(f.encoding, c.expected.encoding) << c.what;
    EXPECT_EQ(f.channels, c.expected.channels) << c.what;
    EXPECT_EQ(f.sampleRate, c.expected.sampleRate) << c.what;
    EXPECT_EQ(f.blockAlign, c.expected.blockAlign) << c.what;
    EXPECT_EQ(f.bitsPerSample, c.expected.bitsPerSample) << c.what;
  }
}

}  // namespace
