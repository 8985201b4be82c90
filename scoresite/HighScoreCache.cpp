// Rendering the high-score page once for many requests.
#include "scoresite/HighScoreCache.h"

#include <utility>

HighScoreCache::HighScoreCache(ScoreStore& store, Clock::duration maxAge, std::function<Clock::time_point()> now)
    : store_(store), maxAge_(maxAge), now_(std::move(now)) {}

std::shared_ptr<const SitePage> HighScoreCache::Kept(bool refreshing) {
  std::lock_guard lock(keptMutex_);
  if (!kept_.page || kept_.stores != stores_) return nullptr;
  if (refreshing || now_() - kept_.at < maxAge_) return kept_.page;
  return nullptr;
}

bool HighScoreCache::Ready() { return Kept(rendering_) != nullptr; }

std::shared_ptr<const SitePage> HighScoreCache::Last() {
  std::lock_guard lock(keptMutex_);
  return kept_.page;
}

std::shared_ptr<const SitePage> HighScoreCache::Page() {
  if (auto page = Kept(false)) return page;
  std::unique_lock render(renderMutex_, std::try_to_lock);
  if (!render.owns_lock()) {
    // Someone is rendering: an aged page may do meanwhile, a page older than
    // one of this process's own scores may not.
    if (auto page = Kept(true)) return page;
    render.lock();
  }
  if (auto page = Kept(false)) return page;  // another render has just finished
  return Render();
}

// Called with renderMutex_ held. The time and the count of stores are taken
// before the query, so a score stored while it runs makes the page out of
// date at once, and its age counts from what the database held.
std::shared_ptr<const SitePage> HighScoreCache::Render() {
  const uint64_t stores = stores_;
  const Clock::time_point at = now_();
  rendering_ = true;
  auto page = std::make_shared<const SitePage>(HighScorePage(store_));
  rendering_ = false;
  if (page->status == 200) {
    std::lock_guard lock(keptMutex_);
    kept_ = {page, stores, at};
  }
  return page;
}
