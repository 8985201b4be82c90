#pragma once

// The scores in an SQLite database file (WAL journal, synced on every commit).

#include <memory>
#include <mutex>
#include <string>

#include "scoresite/ScoreStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteScoreStore final : public ScoreStore {
 public:
  // Opens or creates the database file and its schema.
  static std::unique_ptr<ScoreStore> Open(const std::string& path, std::string& error);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  AddResult Add(const Submission& submission, std::chrono::sys_seconds acceptedAt) override;
  std::optional<std::vector<RankedScore>> Best(int limit) override;
  int64_t Count() override;
  std::string LastError() override;

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SqliteScoreStore() = default;
  bool AddMissingVerifiedColumn();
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
