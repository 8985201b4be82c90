#pragma once

// The scores in a PostgreSQL database, which several site processes may share:
// the unique score code is enforced by the server, not checked beforehand.

#include <memory>
#include <mutex>
#include <string>

#include "scoresite/ScoreStore.h"

struct pg_conn;

class PostgresScoreStore final : public ScoreStore {
 public:
  // Connects to url, creates the schema when missing and prepares the
  // statements. The password stays out of error.
  static std::unique_ptr<ScoreStore> Open(const std::string& url, std::string& error);
  ~PostgresScoreStore() override;
  PostgresScoreStore(const PostgresScoreStore&) = delete;
  PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

  AddResult Add(const Submission& submission, std::chrono::sys_seconds acceptedAt) override;
  std::optional<std::vector<RankedScore>> Best(int limit) override;
  int64_t Count() override;
  std::string LastError() override;

 private:
  struct ConnectionCloser {
    void operator()(pg_conn* connection) const;
  };

  explicit PostgresScoreStore(std::string url) : url_(std::move(url)) {}
  bool Connect(std::string& error);
  bool EnsureConnected();
  std::string ConnectionError() const;

  // One connection serves every request thread, one statement at a time.
  std::mutex mutex_;
  const std::string url_;
  std::unique_ptr<pg_conn, ConnectionCloser> connection_;
  std::string lastError_;
};
