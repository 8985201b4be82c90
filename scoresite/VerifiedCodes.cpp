#include "scoresite/VerifiedCodes.h"

// The queue holds one entry for each remembering, so bounding it bounds the
// table too; a code remembered again takes two places until the older expires.
void VerifiedCodes::Remember(const std::string& code, std::chrono::sys_seconds now) {
  std::lock_guard lock(mutex_);
  DropExpired(now);
  while (order_.size() >= capacity_ && !order_.empty()) PopOldest();
  rememberedAt_[code] = now;
  order_.emplace_back(code, now);
}

bool VerifiedCodes::Holds(const std::string& code, std::chrono::sys_seconds now) {
  std::lock_guard lock(mutex_);
  DropExpired(now);
  return rememberedAt_.contains(code);
}

// Entries are in the order remembered, so the expired ones are at the front.
void VerifiedCodes::DropExpired(std::chrono::sys_seconds now) {
  while (!order_.empty() && order_.front().second + lifetime_ <= now) PopOldest();
}

void VerifiedCodes::PopOldest() {
  const auto& [code, at] = order_.front();
  if (const auto found = rememberedAt_.find(code); found != rememberedAt_.end() && found->second == at) {
    rememberedAt_.erase(found);
  }
  order_.pop_front();
}
