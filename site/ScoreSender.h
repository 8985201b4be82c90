#pragma once

// NuvoSite's state without its window: the site's address and the score code to send.

#include "site/Entries.h"

#include <filesystem>
#include <string>

namespace site {

// The score sender's state apart from its window: the base address of the
// score site and the score code, which is submitted at most once per run.
class ScoreSender {
 public:
  explicit ScoreSender(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

  // Takes the code the game left in folder (see TakeScoreFile) and the replay
  // beside it (TakeReplayFile); returns why a file that was there gave
  // nothing, or an empty text.
  std::string LoadScoreCode(const std::filesystem::path& folder);

  // Whether there is a code to submit, which is when the send button is enabled.
  bool CanSend() const { return !scoreCode_.empty(); }

  std::string RecordsAddress() const;

  struct Submission {
    EntryProblem problem;  // None when the entries passed the checks
    std::string address;   // where to go; empty unless the checks passed
    // Where to post the replay first, and the replay; both empty when the
    // game left none.
    std::string replayAddress;
    std::string replay;
  };

  // Checks the entries and, when they pass, gives the addresses to load and
  // forgets the score code and the replay.
  Submission Submit(const Entries& entries);

 private:
  std::string baseUrl_;
  std::string scoreCode_;
  std::string replay_;
};

}  // namespace site
