#pragma once

// The high-score page kept rendered between requests, so that a busy site
// reads the database a few times a second instead of once a request.
//
// A score this process stores shows at once: NoteStored makes the next
// request render afresh. A score stored by another process sharing the
// database shows once the page has aged past maxAge; a page that has aged
// keeps being served while one request renders its successor, so no reader
// waits on the database for a mere refresh.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "scoresite/ScoreSite.h"
#include "scoresite/ScoreStore.h"

class HighScoreCache {
 public:
  using Clock = std::chrono::steady_clock;
  // How long another process's score may wait to show: two refreshes a second
  // keep the page well under a second behind the database.
  static constexpr std::chrono::milliseconds kMaxAge{500};

  explicit HighScoreCache(ScoreStore& store, Clock::duration maxAge = kMaxAge,
                          std::function<Clock::time_point()> now = Clock::now);

  // The page as HighScorePage renders it. A failure page is never kept: the
  // next request asks the database again.
  std::shared_ptr<const SitePage> Page();

  // Whether Page would answer now, without waiting on the database.
  bool Ready();

  // The page last kept, whatever its age: for a request that Ready has just
  // approved, so that it never waits even if the page ages meanwhile. Null
  // before the first page is kept.
  std::shared_ptr<const SitePage> Last();

  // A score was stored through this process: the kept page is out of date.
  void NoteStored() { ++stores_; }

 private:
  struct Rendered {
    std::shared_ptr<const SitePage> page;
    uint64_t stores = 0;  // stores_ when its query began
    Clock::time_point at;
  };
  // The kept page when it may be served: current, or aged while a refresh is
  // already under way. Null otherwise.
  std::shared_ptr<const SitePage> Kept(bool refreshing);
  std::shared_ptr<const SitePage> Render();

  ScoreStore& store_;
  const Clock::duration maxAge_;
  const std::function<Clock::time_point()> now_;
  std::atomic<uint64_t> stores_ = 0;
  std::atomic<bool> rendering_ = false;
  std::mutex renderMutex_;  // one render at a time
  std::mutex keptMutex_;    // guards kept_
  Rendered kept_;
};
