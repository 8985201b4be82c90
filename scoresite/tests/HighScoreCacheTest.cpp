#include "scoresite/HighScoreCache.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "scoresite/tests/TestSupport.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::sys_seconds;
using Clock = HighScoreCache::Clock;

bool Shows(const SitePage& page, const std::string& name) { return page.html.find(name) != std::string::npos; }

// A clock the test moves by hand.
struct ManualClock {
  Clock::time_point now{};
  std::function<Clock::time_point()> Reader() {
    return [this] { return now; };
  }
};

// Two stores on one SQLite file stand for two site processes.
TEST(HighScoreCache, OwnScoresShowAtOnceOthersOnceThePageHasAged) {
  ScratchFolder folder;
  std::string error;
  const auto here = ScoreStore::Open(folder.File("scores.db"), error);
  const auto elsewhere = ScoreStore::Open(folder.File("scores.db"), error);
  ASSERT_TRUE(here && elsewhere) << error;
  ManualClock clock;
  HighScoreCache cache(*here, milliseconds(500), clock.Reader());
  EXPECT_TRUE(Shows(*cache.Page(), "Non è ancora stato inviato nessun punteggio."));

  const auto storeHere = [&](const std::string& name, uint32_t serial) {
    ASSERT_EQ(here->Add(MakeSubmission(name, 100, serial), sys_seconds(seconds(serial))),
              ScoreStore::AddResult::kStored);
    cache.NoteStored();
  };
  storeHere("Primo", 1);
  EXPECT_TRUE(Shows(*cache.Page(), "Primo"));

  ASSERT_EQ(elsewhere->Add(MakeSubmission("Altrove", 200, 2), sys_seconds(seconds(2))), ScoreStore::AddResult::kStored);
  clock.now += milliseconds(499);
  EXPECT_FALSE(Shows(*cache.Page(), "Altrove"));  // still the kept page
  clock.now += milliseconds(1);
  EXPECT_TRUE(Shows(*cache.Page(), "Altrove"));

  storeHere("Secondo", 3);
  const auto page = cache.Page();
  EXPECT_TRUE(Shows(*page, "Secondo"));
  EXPECT_LT(page->html.find("Altrove"), page->html.find("Primo"));
}

// A store whose Best the test controls: it counts the queries, may fail, and
// may hold a query until the test lets it go.
class ScriptedStore final : public ScoreStore {
 public:
  AddResult Add(const Submission&, std::chrono::sys_seconds) override { return AddResult::kFailed; }
  int64_t Count() override { return -1; }
  std::string LastError() override { return "scripted failure"; }

  std::optional<std::vector<RankedScore>> Best(int) override {
    std::unique_lock lock(mutex_);
    // What the database holds when the query begins.
    const std::string shown = name;
    const bool fails = failing;
    ++queries;
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
    if (fails) return std::nullopt;
    return std::vector<RankedScore>{{shown, "Rossi", 100, sys_seconds()}};
  }

  // Queries from now on wait until Release.
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    changed_.notify_all();
  }
  void AwaitQueries(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= count; });
  }

  // Set while no query is starting.
  std::string name = "Mario";
  bool failing = false;
  int queries = 0;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int started_ = 0;
};

TEST(HighScoreCache, AsksTheDatabaseOnlyWhenThePageIsOutOfDateAndNeverKeepsAFailure) {
  ScriptedStore store;
  ManualClock clock;
  HighScoreCache cache(store, milliseconds(500), clock.Reader());
  store.failing = true;
  EXPECT_EQ(cache.Page()->status, 500);
  store.failing = false;
  EXPECT_EQ(cache.Page()->status, 200);
  EXPECT_EQ(store.queries, 2);

  for (int i = 0; i < 10; ++i) cache.Page();
  EXPECT_EQ(store.queries, 2);

  // A failed refresh leaves nothing kept: the next request asks again.
  clock.now += milliseconds(500);
  store.failing = true;
  EXPECT_EQ(cache.Page()->status, 500);
  store.failing = false;
  EXPECT_EQ(cache.Page()->status, 200);
  EXPECT_EQ(store.queries, 4);
}

// While one request refreshes an aged page, the others are served the aged
// page; after a score of this process's own they wait for the new one.
TEST(HighScoreCache, OnlyAPageOlderThanAnOwnScoreMakesReadersWait) {
  ScriptedStore store;
  ManualClock clock;
  HighScoreCache cache(store, milliseconds(500), clock.Reader());
  ASSERT_TRUE(Shows(*cache.Page(), "Mario"));

  clock.now += milliseconds(500);
  store.name = "Luigi";
  store.Hold();
  auto refresh = std::async(std::launch::async, [&] { return cache.Page(); });
  store.AwaitQueries(2);
  EXPECT_TRUE(Shows(*cache.Page(), "Mario"));  // served at once, not held
  store.Release();
  EXPECT_TRUE(Shows(*refresh.get(), "Luigi"));
  EXPECT_TRUE(Shows(*cache.Page(), "Luigi"));

  // A refresh that began before an own score cannot answer for it.
  clock.now += milliseconds(500);
  store.Hold();
  auto aged = std::async(std::launch::async, [&] { return cache.Page(); });
  store.AwaitQueries(3);
  cache.NoteStored();
  auto own = std::async(std::launch::async, [&] { return cache.Page(); });
  EXPECT_EQ(own.wait_for(milliseconds(50)), std::future_status::timeout);
  store.name = "Anna";  // the score, for the query after it
  store.Release();
  EXPECT_TRUE(Shows(*own.get(), "Anna"));
  EXPECT_TRUE(Shows(*aged.get(), "Luigi"));
  EXPECT_EQ(store.queries, 4);
}

}  // namespace
