/*
 * Checks the replay format by writing files with Head and Record and reading them with Parse. One
 * shared head and four shared records make a 112-byte file, which the tests read back whole,
 * damage or shorten. A separate byte-by-byte comparison pins the layout, since a mistake made
 * alike in writer and reader would still round-trip. The offsets used for damage and cuts follow
 * from the shared records, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/match/ReplayFile.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = ReplayRecord::Kind;

// Fields the kind does not store keep their defaults, as they do in a parsed record, so the
// comparison below can cover every field.
ReplayRecord Action(uint32_t step, GameAction action) {
  ReplayRecord record;
  record.kind = Kind::kAction;
  record.step = step;
  record.action = action;
  return record;
}

ReplayRecord Checkpoint(uint32_t step, uint64_t hash) {
  ReplayRecord record;
  record.kind = Kind::kCheckpoint;
  record.step = step;
  record.hash = hash;
  return record;
}

ReplayRecord End(uint32_t step, int32_t gain, int32_t score, uint64_t hash) {
  ReplayRecord record = Checkpoint(step, hash);
  record.kind = Kind::kEnd;
  record.bestDailyGain = gain;
  record.score = score;
  return record;
}

void Append(Bytes& bytes, const ReplayRecord& record) {
  const Bytes more = ReplayFile::Record(record);
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// The negative random state shows that the sign survives the trip through four bytes; the empty
// saved game puts the first record at byte 24.
const ReplayHead kNewMatch{0xC0FFEE01u, 0x7FFFFFFEu, -123456, {}};
const GameAction kBuyCow{ActionKind::kBuyCow, 2, -1, 7, 31.5f, -0.25f};
// One record of each kind, the hashes using all 64 bits.
const std::vector<ReplayRecord> kRecords{
    Action(3, kBuyCow),
    Action(3, GameAction{ActionKind::kPause, 1, 0, 0, 0.0f, 0.0f}),
    Checkpoint(60, 0xFEDCBA9876543210ull),
    End(61, -5000, 1234, 0x8000000000000001ull),
};

Bytes File(const ReplayHead& head, const std::vector<ReplayRecord>& records) {
  Bytes bytes = ReplayFile::Head(head);
  for (const ReplayRecord& record : records) Append(bytes, record);
  return bytes;
}

// A failed ASSERT_EQ leaves only this helper, which is enough to keep the loop from indexing past
// the shorter list; the calling test goes on.
void ExpectSameRecords(const std::vector<ReplayRecord>& found, const std::vector<ReplayRecord>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(found[i].kind, expected[i].kind);
    EXPECT_EQ(found[i].step, expected[i].step);
    EXPECT_EQ(found[i].action, expected[i].action);
    EXPECT_EQ(found[i].hash, expected[i].hash);
    EXPECT_EQ(found[i].bestDailyGain, expected[i].bestDailyGain);
    EXPECT_EQ(found[i].score, expected[i].score);
  }
}

TEST(ReplayFileTest, HeadsAndEveryRecordKindReadBackAsWritten) {
  ReplayHead saved{7, 0, 99, {}};
  // 300 bytes make the length need its second byte (300 = 0x012C), and the cast wraps i * 37
  // modulo 256, so 7 * 37 = 259 is stored as 3.
  for (int i = 0; i < 300; ++i) saved.savedGame.push_back(static_cast<uint8_t>(i * 37));
  for (const ReplayHead& head : {kNewMatch, saved}) {
    SCOPED_TRACE(head.savedGame.size());
    const Bytes bytes = File(head, kRecords);
    // The signature, four words of head, the saved game, then 27 bytes an
    // action, 13 a checkpoint and 21 the end.
    EXPECT_EQ(bytes.size(), 8 + 16 + head.savedGame.size() + 2 * 27 + 13 + 21);
    std::string error;
    const std::optional<Replay> replay = ReplayFile::Parse(bytes, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->head.volumeSerial, head.volumeSerial);
    EXPECT_EQ(replay->head.seedClock, head.seedClock);
    EXPECT_EQ(replay->head.randomState, head.randomState);
    EXPECT_EQ(replay->head.savedGame, head.savedGame);
    ExpectSameRecords(replay->records, kRecords);
    EXPECT_TRUE(replay->Ended());
    EXPECT_FALSE(replay->cut);
  }
}

TEST(ReplayFileTest, TheFileIsLittleEndianAsDocumented) {
  // The step's bytes all differ, and so do the hash's, so any swapped order shows.
  const Bytes bytes = File(kNewMatch, {Checkpoint(0x01020304u, 0x1122334455667788ull)});
  const Bytes expected{
      'N',  'u',  'v',  'o',  'R',  'p',  'l',  '1',   // the signature
      0x01, 0xEE, 0xFF, 0xC0,                          // the volume serial
      0xFE, 0xFF, 0xFF, 0x7F,                          // the seed's clock value
      0xC0, 0x1D, 0xFE, 0xFF,                          // the random state
      0,    0,    0,    0,                             // no saved game
      'C',  0x04, 0x03, 0x02, 0x01,                    // a checkpoint at its step
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // and its hash
  };
  EXPECT_EQ(bytes, expected);
}

// Offsets into File(kNewMatch, kRecords).
constexpr size_t kSavedLength = 20;
// True only while kNewMatch has no saved game: 8 signature bytes and four words of 4.
constexpr size_t kFirstRecord = 24;
constexpr size_t kCheckpointRecord = kFirstRecord + 2 * 27;
// The checkpoint starts at 24 + 54 = 78, and 13 more gives 91, which leaves the end record its 21
// bytes up to 112.
constexpr size_t kEndRecord = kCheckpointRecord + 13;

// Overwrites four bytes in place, lowest first as the file stores them; at + 3 must lie inside
// bytes.
void PutU32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each case expects the exact message, since a refusal for another reason would hide a check that
// no longer works. Writing the file's own size, 112, as the saved length exceeds the 88 bytes
// behind the fixed head; step 2 at the checkpoint falls below the 3 of the action before it.
TEST(ReplayFileTest, DamagedFilesAreRefusedWithWhy) {
  const struct {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* error;
  } cases[] = {
      {"wrong signature", [](Bytes& b) { b[7] = '2'; }, "not a replay"},
      {"head cut short", [](Bytes& b) { b.resize(kFirstRecord - 1); }, "not a replay"},
      {"saved game over the cap",
       [](Bytes& b) {
         // The file is also grown to hold all 1,048,577 claimed bytes, so the length fits and only
         // the cap can refuse it.
         PutU32(b, kSavedLength, ReplayFile::kMaxSavedGame + 1);
         b.resize(kFirstRecord + ReplayFile::kMaxSavedGame + 1);
       },
       "the replay's saved game is cut short or too large"},
      {"saved game past the file", [](Bytes& b) { PutU32(b, kSavedLength, static_cast<uint32_t>(b.size())); },
       "the replay's saved game is cut short or too large"},
      {"saved game of a huge count", [](Bytes& b) { PutU32(b, kSavedLength, 0xFFFFFFFFu); },
       "the replay's saved game is cut short or too large"},
      {"unknown tag", [](Bytes& b) { b[kCheckpointRecord] = 'X'; }, "the replay holds an unknown record"},
      {"action kind 0", [](Bytes& b) { b[kFirstRecord + 5] = 0; }, "the replay holds an unknown action"},
      {"action kind past the last",
       [](Bytes& b) {
         b[kFirstRecord + 5] = kLastActionKind + 1;
         b[kFirstRecord + 6] = 0;
       },
       "the replay holds an unknown action"},
      {"steps going back", [](Bytes& b) { PutU32(b, kCheckpointRecord + 1, 2); }, "the replay's steps go back"},
      {"a record after the end", [](Bytes& b) { Append(b, Checkpoint(70, 1)); }, "the replay goes on after its end"},
      {"a second end", [](Bytes& b) { Append(b, End(61, 0, 0, 0)); }, "the replay goes on after its end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = File(kNewMatch, kRecords);
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(bytes, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ReplayFileTest, AFileCutShortReadsUpToTheCut) {
  const Bytes whole = File(kNewMatch, kRecords);
  const std::vector<ReplayRecord> beforeEnd(kRecords.begin(), kRecords.end() - 1);
  // Size 27 stops after the tag and two of the step's four bytes; 61 keeps the first action and
  // drops ten bytes of the second. At 91 the file ends exactly between two records, so only the
  // absent end record marks it cut.
  const struct {
    const char* name;
    size_t size;
    std::vector<ReplayRecord> records;
  } cases[] = {
      {"only the head", kFirstRecord, {}},
      {"inside the tag's step", kFirstRecord + 3, {}},
      {"inside an action", kFirstRecord + 27 + 10, {kRecords[0]}},
      {"inside the end", whole.size() - 1, beforeEnd},
      {"after a checkpoint, without the end", kEndRecord, beforeEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const std::optional<Replay> replay = ReplayFile::Parse(std::span(whole).first(c.size), error);
    ASSERT_TRUE(replay) << error;
    ExpectSameRecords(replay->records, c.records);
    EXPECT_TRUE(replay->cut);
    EXPECT_FALSE(replay->Ended());
  }
}

}  // namespace
