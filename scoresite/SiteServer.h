#pragma once

// The HTTP side of the site: carries requests for "sendscore.php" and
// "highscore.php" to the page functions and their pages back.

#include <atomic>
#include <memory>
#include <string>

#include "scoresite/HighScoreCache.h"
#include "scoresite/ScoreStore.h"

namespace httplib {
class Server;
}

class SiteServer {
 public:
  explicit SiteServer(ScoreStore& store);
  ~SiteServer();
  SiteServer(const SiteServer&) = delete;
  SiteServer& operator=(const SiteServer&) = delete;

  // Binds to host:port, port 0 meaning any free port. The bound port, or -1.
  int Bind(const std::string& host, int port);

  // Answers requests until Stop; false when it could not serve at all.
  bool Serve();

  // Ends Serve, from any thread, whether Serve is running, about to start or
  // not called at all; returns once a running Serve has returned.
  void Stop();

 private:
  void Configure();

  ScoreStore& store_;
  HighScoreCache highScores_;
  std::unique_ptr<httplib::Server> server_;
  // The library ignores a stop that comes before its accept loop runs, so
  // Serve and Stop meet through these flags instead.
  std::atomic<bool> serving_ = false;
  std::atomic<bool> stopRequested_ = false;
  std::atomic<bool> finished_ = false;
};
