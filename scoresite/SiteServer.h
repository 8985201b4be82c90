#pragma once

// The HTTP side of the site: carries requests for "sendscore.php",
// "highscore.php" and, when the site verifies scores, "sendreplay.php" to the
// page functions and their pages back.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "scoresite/EventServer.h"
#include "scoresite/HighScoreCache.h"
#include "scoresite/ReplayChecker.h"
#include "scoresite/ScoreStore.h"
#include "scoresite/VerifiedCodes.h"

// The longest replay taken; the game's are far smaller.
constexpr size_t kMaxReplayBytes = size_t{4} << 20;

class SiteServer {
 public:
  // With verify, scores are stored only after their replay was verified.
  explicit SiteServer(ScoreStore& store, std::optional<ReplayChecker::Settings> verify = std::nullopt);
  ~SiteServer();
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Binds to host:port, port 0 meaning any free port. The bound port, or -1.
  int Bind(const std::string& host, int port) { return events_->Bind(host, port); }

  // Answers requests until Stop; false when it could not serve at all.
  bool Serve() { return events_->Serve(); }

  // Ends Serve, from any thread, whether Serve is running, about to start or
  // not called at all; returns once a running Serve has returned.
  void Stop() { events_->Stop(); }

  class Pages;

 private:
  ScoreStore& store_;
  HighScoreCache highScores_;
  std::unique_ptr<ReplayChecker> checker_;  // null when scores are not verified
  VerifiedCodes verified_;
  // The same routes twice: one set may wait on the database, on a worker; the
  // other answers on an event loop from the kept high-score page.
  std::unique_ptr<Pages> blocking_;
  std::unique_ptr<Pages> atOnce_;
  std::unique_ptr<EventServer> events_;
};
