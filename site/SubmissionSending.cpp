/*
 * Posts the replay and loads the score page only when the result is in, whatever it is; without a
 * replay the page loads at once. The callback keeps a reference to site, which must therefore
 * outlive a pending post.
 */
#include "site/SubmissionSending.h"

#include <utility>

namespace site {

namespace {

constexpr int kHttpOk = 200;

}  // namespace

void SendSubmission(ScoreSender::Submission submission, SiteConnection& site,
                    std::function<void(const std::string&)> log) {
  if (submission.replay.empty()) {
    site.Load(submission.address);
    return;
  }
  const std::string replayAddress = submission.replayAddress;
  const std::string replay = std::move(submission.replay);
  site.Post(replayAddress, replay,
            [&site, address = std::move(submission.address), log = std::move(log)](SiteConnection::PostResult result) {
              // Status 0 means no answer came, so only then does failure hold the reason.
              if (result.status == 0) {
                log("the replay could not be sent (" + result.failure + "); the score is sent without it");
              } else if (result.status != kHttpOk) {
                log("the score site did not take the replay (HTTP status " + std::to_string(result.status) + ")");
              }
              site.Load(address);
            });
}

}  // namespace site
