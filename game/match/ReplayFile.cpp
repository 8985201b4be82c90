/*
 * Writes a match recording as bytes and reads it back. Head and Record each return a separate
 * block; joined, head first, they form the file. Parse checks the signature and head, then takes
 * one record at a time off the front. Damage yields nothing, with a reason in error, while a short
 * or missing last record keeps what came before it and sets cut.
 */
#include "game/match/ReplayFile.h"

#include <algorithm>
#include <array>

#include "game/engine/RecordBytes.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature{'N', 'u', 'v', 'o', 'R', 'p', 'l', '1'};
constexpr size_t kFixedHead = kSignature.size() + 4 * 4;

// The bytes of a record after its tag and step.
size_t BodyBytes(ReplayRecord::Kind kind) {
  switch (kind) {
    case ReplayRecord::Kind::kAction: return GameAction::kBytes;
    case ReplayRecord::Kind::kCheckpoint: return 8;
    case ReplayRecord::Kind::kEnd: return 16;
  }
  return 0;
}

bool KnownKind(uint8_t tag) {
  return tag == static_cast<uint8_t>(ReplayRecord::Kind::kAction) ||
         tag == static_cast<uint8_t>(ReplayRecord::Kind::kCheckpoint) ||
         tag == static_cast<uint8_t>(ReplayRecord::Kind::kEnd);
}

}  // namespace

namespace ReplayFile {

std::vector<uint8_t> Head(const ReplayHead& head) {
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  RecordWriter writer(out);
  writer.U32(head.volumeSerial);
  writer.U32(head.seedClock);
  writer.I32(head.randomState);
  writer.U32(static_cast<uint32_t>(head.savedGame.size()));
  out.insert(out.end(), head.savedGame.begin(), head.savedGame.end());
  return out;
}

std::vector<uint8_t> Record(const ReplayRecord& record) {
  std::vector<uint8_t> out;
  RecordWriter writer(out);
  writer.U8(static_cast<uint8_t>(record.kind));
  writer.U32(record.step);
  switch (record.kind) {
    // An action carries no hash, so it returns before the hash writes that the other two kinds
    // share.
    case ReplayRecord::Kind::kAction: record.action.Write(out); return out;
    case ReplayRecord::Kind::kCheckpoint: break;
    case ReplayRecord::Kind::kEnd:
      writer.I32(record.bestDailyGain);
      writer.I32(record.score);
      break;
  }
  writer.U32(static_cast<uint32_t>(record.hash));
  writer.U32(static_cast<uint32_t>(record.hash >> 32));
  return out;
}

std::optional<Replay> Parse(std::span<const uint8_t> bytes, std::string& error) {
  // The size test must come first: the comparison reads eight bytes, and the subtraction below
  // would wrap for a file shorter than the 24 fixed bytes.
  if (bytes.size() < kFixedHead || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    error = "not a replay";
    return std::nullopt;
  }
  RecordReader head(bytes.subspan(kSignature.size()));
  Replay replay;
  replay.head.volumeSerial = head.U32();
  replay.head.seedClock = head.U32();
  replay.head.randomState = head.I32();
  const uint32_t saved = head.U32();
  if (saved > kMaxSavedGame || saved > bytes.size() - kFixedHead) {
    error = "the replay's saved game is cut short or too large";
    return std::nullopt;
  }
  const auto savedGame = bytes.subspan(kFixedHead, saved);
  replay.head.savedGame.assign(savedGame.begin(), savedGame.end());

  std::span<const uint8_t> rest = bytes.subspan(kFixedHead + saved);
  while (!rest.empty()) {
    // Tested before the tag, so even one stray byte after the end record is refused rather than
    // taken as a cut.
    if (replay.Ended()) {
      error = "the replay goes on after its end";
      return std::nullopt;
    }
    if (!KnownKind(rest[0])) {
      error = "the replay holds an unknown record";
      return std::nullopt;
    }
    const auto kind = static_cast<ReplayRecord::Kind>(rest[0]);
    const size_t size = 1 + 4 + BodyBytes(kind);
    if (rest.size() < size) {
      replay.cut = true;
      break;
    }
    RecordReader in(rest.subspan(1, size - 1));
    ReplayRecord record;
    record.kind = kind;
    record.step = in.U32();
    // Equal steps pass, since several actions can share one step.
    if (!replay.records.empty() && record.step < replay.records.back().step) {
      error = "the replay's steps go back";
      return std::nullopt;
    }
    switch (kind) {
      case ReplayRecord::Kind::kAction: {
        const std::optional<GameAction> action = GameAction::Read(in);
        if (!action) {
          error = "the replay holds an unknown action";
          return std::nullopt;
        }
        record.action = *action;
        break;
      }
      case ReplayRecord::Kind::kCheckpoint: break;
      case ReplayRecord::Kind::kEnd:
        record.bestDailyGain = in.I32();
        record.score = in.I32();
        break;
    }
    if (kind != ReplayRecord::Kind::kAction) {
      // The low half gets its own statement because the operands of | may be evaluated in either
      // order, and the reads must follow the file.
      const uint64_t low = in.U32();
      record.hash = low | (uint64_t{in.U32()} << 32);
    }
    replay.records.push_back(record);
    // The size is at least 5, so rest shrinks each turn and the loop ends.
    rest = rest.subspan(size);
  }
  // Covers a file that stops between records or right after the head; from here exactly one of
  // Ended and cut is true.
  if (!replay.Ended()) replay.cut = true;
  return replay;
}

}  // namespace ReplayFile
