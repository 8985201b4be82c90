#pragma once

// The accepted scores, kept in an SQLite database file.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "scoresite/Submission.h"

struct sqlite3;
struct sqlite3_stmt;

// What the high-score page shows of a stored score: never the e-mail address.
struct RankedScore {
  std::string firstName;
  std::string surname;
  int32_t scaledScore;
  std::chrono::sys_seconds acceptedAt;
};

class ScoreStore {
 public:
  enum class AddResult { kStored, kAlreadySent, kFailed };

  // Opens or creates the database and its schema (WAL journal). Null, with a
  // reason in error, when the file cannot be opened or is not a score database.
  static std::unique_ptr<ScoreStore> Open(const std::string& path, std::string& error);
  ~ScoreStore();
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  // Stores a submission; a score code is accepted once only.
  AddResult Add(const Submission& submission, std::chrono::sys_seconds acceptedAt);

  // The best scores, highest first, ties by the earliest accepted; nullopt
  // when the database cannot be read.
  std::optional<std::vector<RankedScore>> Best(int limit);

  // The number of stored scores, -1 when the database cannot be read.
  int64_t Count();

  // What went wrong in the last failed operation, for the operator's log.
  std::string LastError();

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  ScoreStore() = default;
  bool Prepare(Statement& statement, const char* sql);
  void NoteError();

  // One connection serves every request thread; the mutex also guards the
  // prepared statements, which hold per-use state.
  std::mutex mutex_;
  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  Statement insert_;
  Statement best_;
  Statement count_;
  std::string lastError_;
};
