/*
 * Checks ParseOffsets on bytes that MakeOffsets builds from a TestOffsets, in which each test
 * changes the signature, the frame count, the records or the length of the trailer. The bytes hold
 * a signature, a frame count, the frame records and then a trailer of timing and placement values.
 * A short trailer is accepted, while damage before it is refused with a status and leaves the
 * caller's OffsetsFile as it was.
 */
#include "game/engine/OffsetsFile.h"

#include <gtest/gtest.h>

#include "tests/kit/OffsetsBytes.h"

namespace {

// The trailer values all differ and some are negative, so a swapped field or a lost sign shows up
// in the comparisons.
TestOffsets ThreeFrames() {
  TestOffsets written;
  written.frames = {{-5, 7, 100, 200}, {0, -1, 0, 0}, {123456, -654321, -1, 1}};
  written.duration = 25;
  written.pingPong = 1;
  written.loopBack = 2;
  written.adjustX = -3;
  written.adjustY = 4;
  written.footprintHeight = 6;
  written.footprintWidth = 7;
  return written;
}

// The trailer is a four-byte duration, the single ping-pong byte and five more four-byte values,
// 25 bytes in all. That one byte shifts the values after it off four-byte alignment.
TEST(ParseOffsets, ReadsFramesAndTheUnalignedTrailerUnderEitherSignature) {
  for (const char* signature : {"OFSA", "OFSI"}) {
    TestOffsets written = ThreeFrames();
    written.signature = signature;
    OffsetsFile file;
    ASSERT_EQ(ParseOffsets(MakeOffsets(written), file), OffsetsStatus::Ok) << signature;
    EXPECT_EQ(file.frameCount, 3);
    EXPECT_EQ(file.frames[0].x, -5);
    EXPECT_EQ(file.frames[0].y, 7);
    EXPECT_EQ(file.frames[0].extra[0], 100);
    EXPECT_EQ(file.frames[0].extra[1], 200);
    EXPECT_EQ(file.frames[2].x, 123456);
    EXPECT_EQ(file.frames[2].y, -654321);
    EXPECT_EQ(file.duration, 25);
    EXPECT_EQ(file.pingPong, 1);
    EXPECT_EQ(file.loopBackFrame, 2);
    EXPECT_EQ(file.adjustX, -3);
    EXPECT_EQ(file.adjustY, 4);
    EXPECT_EQ(file.footprintHeight, 6);
    EXPECT_EQ(file.footprintWidth, 7);
  }
}

TEST(ParseOffsets, AShortTrailerReadsWhatIsThereAndTheRestAsZero) {
  const struct {
    size_t trailerBytes;
    int32_t duration, loopBack, footprintWidth;
    uint8_t pingPong;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {4, 25, 0, 0, 0},
      {5, 25, 0, 0, 1},
      {7, 25, 0x0002, 0, 1},  // the loop-back frame cut after two of its bytes
      {25, 25, 0x00030002, 7, 1},
      {40, 25, 0x00030002, 7, 1},  // bytes past the trailer are ignored
  };
  for (const auto& c : cases) {
    TestOffsets written = ThreeFrames();
    // Stored low byte first as 02 00 03 00. A trailer of 7 bytes holds the duration (4), the
    // ping-pong byte (1) and only 02 00 of this value, which therefore reads as 2.
    written.loopBack = 0x00030002;
    written.trailerBytes = c.trailerBytes;
    OffsetsFile file;
    ASSERT_EQ(ParseOffsets(MakeOffsets(written), file), OffsetsStatus::Ok) << c.trailerBytes;
    EXPECT_EQ(file.duration, c.duration) << c.trailerBytes;
    EXPECT_EQ(file.pingPong, c.pingPong) << c.trailerBytes;
    EXPECT_EQ(file.loopBackFrame, c.loopBack) << c.trailerBytes;
    EXPECT_EQ(file.footprintWidth, c.footprintWidth) << c.trailerBytes;
  }
}

TEST(ParseOffsets, DamagedFilesAreRefusedWithoutReadingPastTheirEnd) {
  // Sets the written count apart from the number of records, so the two can disagree. No trailer
  // follows, or its bytes could pass for a missing record.
  const auto withCount = [](int32_t count, size_t frames) {
    TestOffsets written;
    written.frameCount = count;
    written.frames.resize(frames);
    written.trailerBytes = 0;
    return MakeOffsets(written);
  };
  std::vector<uint8_t> cutInSignature = {'O', 'F', 'S'};
  std::vector<uint8_t> noCount = {'O', 'F', 'S', 'A', 1, 0};
  std::vector<uint8_t> cutInRecord = withCount(2, 2);
  // One byte short of two whole records, the smallest cut that must be refused.
  cutInRecord.resize(cutInRecord.size() - 1);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    OffsetsStatus status;
  } cases[] = {
      {"empty", {}, OffsetsStatus::Damaged},
      {"cut in the signature", cutInSignature, OffsetsStatus::Damaged},
      {"no frame count", noCount, OffsetsStatus::Damaged},
      {"no frames", withCount(0, 0), OffsetsStatus::Damaged},
      {"negative count", withCount(-1, 1), OffsetsStatus::Damaged},
      {"more than 99 frames", withCount(100, 100), OffsetsStatus::Damaged},
      {"count far beyond the file", withCount(0x7FFFFFFF, 1), OffsetsStatus::Damaged},
      {"fewer records than counted", withCount(3, 2), OffsetsStatus::Damaged},
      {"last record cut short", cutInRecord, OffsetsStatus::Damaged},
      {"other signature",
       [] {
         // Only the signature differs from a valid file, so the status cannot come from other
         // damage.
         TestOffsets s = ThreeFrames();
         s.signature = "OFSX";
         return MakeOffsets(s);
       }(),
       OffsetsStatus::WrongSignature},
      {"lower-case signature",
       [] {
         // The signature is compared by case: OFSA is accepted, ofsa is not.
         TestOffsets s = ThreeFrames();
         s.signature = "ofsa";
         return MakeOffsets(s);
       }(),
       OffsetsStatus::WrongSignature},
  };
  for (const auto& c : cases) {
    OffsetsFile file;
    // A count that none of these files carries, so a partial write would be noticed.
    file.frameCount = 42;
    // A copy of exactly the file's size, so a read past it is caught by the
    // address sanitizer.
    const std::vector<uint8_t> exact(c.bytes);
    EXPECT_EQ(ParseOffsets(exact, file), c.status) << c.what;
    EXPECT_EQ(file.frameCount, 42) << c.what << ": a refused file must leave the result alone";
  }
}

// 99 frames is the limit, and 100 are refused above. The mark in frame 98, the last one, shows
// that the records are read to the end.
TEST(ParseOffsets, AcceptsTheLargestFrameCount) {
  TestOffsets written;
  written.frames.resize(99);
  written.frames[98].x = 9;
  written.trailerBytes = 0;
  OffsetsFile file;
  ASSERT_EQ(ParseOffsets(MakeOffsets(written), file), OffsetsStatus::Ok);
  EXPECT_EQ(file.frameCount, 99);
  EXPECT_EQ(file.frames[98].x, 9);
}

}  // namespace
