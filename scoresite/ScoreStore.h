#pragma once

// The accepted scores: an SQLite database file, or a PostgreSQL database that
// several site processes may share.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scoresite/Submission.h"

// What the high-score page shows of a stored score: never the e-mail address.
struct RankedScore {
  std::string firstName;
  std::string surname;
  int32_t scaledScore;
  std::chrono::sys_seconds acceptedAt;
  bool verified = false;  // stored with a replay that matched its code
};

// Every implementation is safe to call from many threads, and keeps a score
// code unique in the database itself, so the rule holds across processes.
class ScoreStore {
 public:
  enum class AddResult { kStored, kAlreadySent, kFailed };

  // Opens the store location names: a PostgreSQL URL ("postgresql://...") or
  // the path of an SQLite file, created with its schema when missing. Null,
  // with a reason in error (never a password), when it cannot be opened or is
  // not a score database.
  static std::unique_ptr<ScoreStore> Open(const std::string& location, std::string& error);

  virtual ~ScoreStore() = default;

  // Stores a submission, durably before it returns kStored; a score code is
  // accepted once only.
  virtual AddResult Add(const Submission& submission, std::chrono::sys_seconds acceptedAt) = 0;

  // The best scores, highest first, ties by the earliest accepted; nullopt
  // when the database cannot be read.
  virtual std::optional<std::vector<RankedScore>> Best(int limit) = 0;

  // The number of stored scores, -1 when the database cannot be read.
  virtual int64_t Count() = 0;

  // What went wrong in the last failed operation, for the operator's log.
  virtual std::string LastError() = 0;
};
