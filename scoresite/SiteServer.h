#pragma once

// The HTTP side of the site: carries requests for "sendscore.php" and
// "highscore.php" to the page functions and their pages back.

#include <memory>
#include <string>

#include "scoresite/EventServer.h"
#include "scoresite/HighScoreCache.h"
#include "scoresite/ScoreStore.h"

class SiteServer {
 public:
  explicit SiteServer(ScoreStore& store);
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
  // The same routes twice: one set may wait on the database, on a worker; the
  // other answers on an event loop from the kept high-score page.
  std::unique_ptr<Pages> blocking_;
  std::unique_ptr<Pages> atOnce_;
  std::unique_ptr<EventServer> events_;
};
