#pragma once

// The score codes whose replay was verified, kept for the "sendscore.php"
// request that follows the replay's: a bounded table whose entries expire.

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

class VerifiedCodes {
 public:
  static constexpr std::chrono::seconds kDefaultLifetime{3600};
  static constexpr size_t kDefaultCapacity = 10'000;

  explicit VerifiedCodes(std::chrono::seconds lifetime = kDefaultLifetime, size_t capacity = kDefaultCapacity)
      : lifetime_(lifetime), capacity_(capacity) {}

  // Remembers code from now on; a full table forgets its oldest entries first.
  void Remember(const std::string& code, std::chrono::sys_seconds now);

  // Whether code was remembered less than the lifetime before now.
  bool Holds(const std::string& code, std::chrono::sys_seconds now);

 private:
  void DropExpired(std::chrono::sys_seconds now);
  void PopOldest();

  const std::chrono::seconds lifetime_;
  const size_t capacity_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::chrono::sys_seconds> rememberedAt_;
  // Codes in the order remembered; an entry whose time differs from the
  // map's was remembered again since, and is passed over.
  std::deque<std::pair<std::string, std::chrono::sys_seconds>> order_;
};
