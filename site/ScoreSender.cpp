#include "site/ScoreSender.h"

#include "site/ScoreFile.h"
#include "site/SiteAddress.h"

namespace site {

// The replay is taken even without a code, so that a stale one is never
// sent with the next score.
std::string ScoreSender::LoadScoreCode(const std::filesystem::path& folder) {
  ScoreFileRead read = TakeScoreFile(folder);
  ReplayFileRead replay = TakeReplayFile(folder);
  scoreCode_ = std::move(read.code);
  replay_ = scoreCode_.empty() ? std::string() : std::move(replay.bytes);
  if (read.problem.empty() || replay.problem.empty()) return read.problem + replay.problem;
  return read.problem + "; " + replay.problem;
}

std::string ScoreSender::RecordsAddress() const { return HighScoreAddress(baseUrl_); }

ScoreSender::Submission ScoreSender::Submit(const Entries& entries) {
  Entries sent = NormalizeEntries(entries);
  EntryProblem problem = CheckEntries(sent);
  if (problem != EntryProblem::None) return {problem, "", "", ""};
  Submission submission{EntryProblem::None, SubmissionAddress(baseUrl_, scoreCode_, sent), "", std::move(replay_)};
  if (!submission.replay.empty()) submission.replayAddress = ReplayAddress(baseUrl_, scoreCode_);
  scoreCode_.clear();
  replay_.clear();
  return submission;
}

}  // namespace site
