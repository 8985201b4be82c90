#pragma once

// A recorded match: how it began, each action with the step it was applied
// at, a checkpoint (a hash of the match) every game hour, and how it ended.
//
// The file, little-endian:
//   "NuvoRpl1"   the signature
//   u32          the machine's volume serial, which the match's score code carries
//   u32          the clock value a new match was seeded from (0 for a saved one)
//   i32          the random state at the match's first step
//   u32 n, n bytes   the saved game the match continued from (n = 0: a new match)
// then records, each a tag byte and its step (u32, counted from the first):
//   'A' step, action (GameAction's 22 bytes)
//   'C' step, u64 hash of the match after that step
//   'E' step, i32 best daily gain, i32 its scaled score, u64 hash of the match
//                                   -- the match ended, or its score was sent
// The records are appended as the match goes, so a file cut anywhere after
// its head still holds the match up to the cut.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/match/GameAction.h"

struct ReplayHead {
  uint32_t volumeSerial = 0;
  uint32_t seedClock = 0;
  int32_t randomState = 0;
  std::vector<uint8_t> savedGame;  // empty for a new match
};

struct ReplayRecord {
  enum class Kind : uint8_t { kAction = 'A', kCheckpoint = 'C', kEnd = 'E' };
  Kind kind = Kind::kAction;
  uint32_t step = 0;
  GameAction action;          // kAction
  uint64_t hash = 0;          // kCheckpoint, kEnd
  int32_t bestDailyGain = 0;  // kEnd
  int32_t score = 0;          // kEnd: the score code's scaled score
};

struct Replay {
  ReplayHead head;
  std::vector<ReplayRecord> records;
  // The file stopped inside a record, or after one without its end record.
  bool cut = false;
  bool Ended() const { return !records.empty() && records.back().kind == ReplayRecord::Kind::kEnd; }
};

namespace ReplayFile {

// A saved game is far smaller; a head that claims more is not one of ours.
constexpr uint32_t kMaxSavedGame = 1u << 20;

std::vector<uint8_t> Head(const ReplayHead& head);
std::vector<uint8_t> Record(const ReplayRecord& record);

// Reads a whole file. Nothing, with why in error, for a file that is not a
// replay: a wrong signature, a head cut short or too large, an unknown
// record, steps going back, anything after the end record. A file cut
// inside or after a record reads up to the cut, marked cut.
std::optional<Replay> Parse(std::span<const uint8_t> bytes, std::string& error);

}  // namespace ReplayFile
