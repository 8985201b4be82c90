#pragma once

// Whether a replay sent with a score code shows that very score: the replay
// is played by the headless player on the release's data, a few at a time,
// and its summary must match the code.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/score/ScoreCode.h"
#include "scoresite/ReplayRun.h"

struct ReplayVerdict {
  enum class Kind {
    kAccepted,
    kRefused,  // the replay does not show the code's score; reason says why, in Italian
    kBusy,     // as many replays as allowed are being played
    kFailed,   // the site could not play it; reason is for the operator's log
  };
  Kind kind;
  std::string reason;
};

// What a finished run says of the code.
ReplayVerdict JudgeReplayRun(const ReplayRun& run, const DecodedScoreCode& code);

class ReplayChecker {
 public:
  struct Settings {
    std::string replayer;  // the headless player
    std::string gamePack;  // the release's "Nuvo.dat"
    ReplayLimits limits;
    size_t concurrentRuns = 2;  // a replay takes a processor for up to its CPU limit
  };

  explicit ReplayChecker(Settings settings) : settings_(std::move(settings)) {}

  // Plays replay and judges it; kBusy at once when the runs allowed are all
  // under way. Safe to call from many threads.
  ReplayVerdict Check(std::string_view replay, const DecodedScoreCode& code);

 private:
  const Settings settings_;
  std::atomic<size_t> running_ = 0;
};
