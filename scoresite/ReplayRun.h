#pragma once

// Playing a replay that came from outside: the replayer runs as a process of
// its own, in an empty folder of its own, under hard limits on what it may
// take, and is killed with everything it started when it takes too long.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

struct ReplayLimits {
  std::chrono::seconds cpuTime{120};
  size_t addressSpaceBytes = size_t{1} << 30;
  size_t fileSizeBytes = size_t{1} << 20;  // the replayer writes nothing; standard output is a pipe
  size_t openFiles = 64;
  std::chrono::milliseconds wallTime{180'000};
  size_t outputBytes = size_t{1} << 20;  // more standard output than this is refused
};

struct ReplayRun {
  enum class End {
    kExited,         // status holds the exit status
    kSignalled,      // status holds the signal (a limit reached, a crash)
    kTimedOut,       // killed at the wall-clock limit
    kOutputTooLong,  // killed once it wrote more than the limit
    kNotStarted,     // the site could not start it; error says why
  };
  End end = End::kNotStarted;
  int status = 0;
  std::string output;  // standard output, at most the limit
  std::string error;
};

// Writes replay to a private file and runs "replayer --pack pack --replay
// FILE" on it, without a shell, with the limits. Blocks until the replayer
// and everything it started have ended; leaves no file behind.
ReplayRun RunReplayer(const std::string& replayer, const std::string& pack, std::string_view replay,
                      const ReplayLimits& limits);
