#pragma once

// The running match's replay. Recording, it writes the match's file as the
// match goes (see ReplayFile.h): the head when the match starts or a saved
// game is loaded, each action as it is applied, a checkpoint whenever the
// game hour turns, and the end. Playing back, it gives the match the
// recorded start, feeds each action at its step and compares every
// checkpoint, stopping at the first that differs.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/match/ReplayFile.h"

class MatchReplay {
 public:
  // The game program records every match into folder (its "Replays"),
  // one file per match named by the real date and time, keeping the newest
  // kKept.
  static constexpr size_t kKept = 20;
  void RecordInto(const std::filesystem::path& folder);
  // The next match, and only it, is recorded into file (the headless
  // player's --record).
  void RecordTo(const std::filesystem::path& file);
  // The next match plays the replay back.
  void Play(Replay replay);

  bool Playing() const { return playback_.has_value(); }
  const std::filesystem::path& File() const { return file_; }

  // The clock value a new match is seeded from: the one recorded when
  // playing back, else clock.
  uint32_t SeedClock(uint32_t clock) const;
  // A new match stands, before its first step; or a saved game (its file's
  // bytes) has replaced the match.
  void MatchStarted(uint32_t seedClock);
  void MatchLoaded(std::span<const uint8_t> savedGame);
  // The match's steps: the actions of the step to come (playing back), an
  // action applied, and what a finished step leaves.
  void FeedStep(uint64_t ticksRun);
  void NoteAction(uint64_t ticksRun, const GameAction& action);
  void AfterStep(uint64_t ticksRun);
  // The match is over: its end record, and the file closes. A match over
  // before its first step leaves no file.
  void MatchEnded(uint64_t ticksRun);
  // The replay so far with an end record at this step, as the score sender
  // sends it beside the score; empty when nothing is recorded.
  std::vector<uint8_t> WithEnd(uint64_t ticksRun) const;

  // Playing back: where the match differed from the replay, once it has.
  struct Difference {
    uint32_t step = 0;
    uint64_t expected = 0, found = 0;
  };
  const std::optional<Difference>& Differed() const { return differed_; }

  // The hash a checkpoint holds: the match as a saved game writes it (the
  // credits aside), and the random state.
  static uint64_t MatchHash();

  void Reset();

 private:
  void Begin(ReplayHead head);
  void Append(const ReplayRecord& record);
  ReplayRecord EndRecord(uint64_t ticksRun) const;
  uint32_t StepOf(uint64_t ticksRun) const { return static_cast<uint32_t>(ticksRun - startTicks_); }
  // A file name of the real date and time, not yet taken, and the oldest
  // files beyond kKept removed.
  std::filesystem::path NextFile();

  std::filesystem::path folder_;  // record every match there, when set
  std::filesystem::path once_;    // record the next match there, when set
  std::filesystem::path file_;    // the file being written
  bool oneFile_ = false;          // file_ came from once_
  std::ofstream out_;
  std::vector<uint8_t> bytes_;  // what the file holds so far
  size_t headBytes_ = 0;
  bool recording_ = false;
  uint64_t startTicks_ = 0;
  int32_t lastHour_ = -1;

  std::optional<Replay> playback_;
  size_t next_ = 0;  // the next record to play back
  std::optional<Difference> differed_;
};

extern MatchReplay matchReplay;
