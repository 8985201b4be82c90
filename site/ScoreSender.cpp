/*
 * Keeps the score code from the moment it is taken out of the file until a successful Submit
 * builds it into an address.
 */
#include "site/ScoreSender.h"

#include "site/ScoreFile.h"
#include "site/SiteAddress.h"

namespace site {

std::string ScoreSender::LoadScoreCode(const std::filesystem::path& folder) {
  ScoreFileRead read = TakeScoreFile(folder);
  scoreCode_ = std::move(read.code);
  return read.problem;
}

std::string ScoreSender::RecordsAddress() const { return HighScoreAddress(baseUrl_); }

ScoreSender::Submission ScoreSender::Submit(const Entries& entries) {
  Entries sent = NormalizeEntries(entries);
  EntryProblem problem = CheckEntries(sent);
  // Leaves the score code in place, so the player can correct the entries and send again.
  if (problem != EntryProblem::None) return {problem, ""};
  Submission submission{EntryProblem::None, SubmissionAddress(baseUrl_, scoreCode_, sent)};
  // Cleared only after the address holds it; a further Submit with valid entries gives the
  // high-score page.
  scoreCode_.clear();
  return submission;
}

}  // namespace site
