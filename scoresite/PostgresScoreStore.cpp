// The PostgreSQL score database through libpq: the schema, made once under an
// advisory lock so that processes starting together do not race, and named
// prepared statements whose values travel apart from the SQL.
#include "scoresite/PostgresScoreStore.h"

#include <libpq-fe.h>

#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "scoresite/DatabaseLocation.h"

namespace {

// Every write is flushed to the server's disk before the commit returns,
// whatever the server's default says; the server's notices stay out of the
// site's log.
constexpr const char* kSession = "SET synchronous_commit = on; SET client_min_messages = warning";

// The table is made only when missing, so a site user granted no more than
// SELECT and INSERT on a table made beforehand can open it too.
constexpr const char* kSchema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7391046);
DO $$
BEGIN
  IF to_regclass('scores') IS NULL THEN
    CREATE TABLE scores (
      id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
      first_name TEXT NOT NULL,
      surname TEXT NOT NULL,
      email TEXT NOT NULL,
      registration_code TEXT NOT NULL,
      score INTEGER NOT NULL,
      volume_serial BIGINT NOT NULL,
      score_code TEXT NOT NULL UNIQUE,
      accepted_at BIGINT NOT NULL,
      verified BOOLEAN NOT NULL DEFAULT FALSE
    );
    CREATE INDEX scores_by_rank ON scores (score DESC, id);
  END IF;
  -- Tables made before scores could be verified gain the column; their rows
  -- keep and count as unverified.
  IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                 WHERE table_schema = current_schema() AND table_name = 'scores' AND column_name = 'verified') THEN
    ALTER TABLE scores ADD COLUMN verified BOOLEAN NOT NULL DEFAULT FALSE;
  END IF;
END
$$;
COMMIT;
)sql";

// A code already stored makes the insert touch no row; the unique index
// decides, so two processes sending the same code cannot both store it.
constexpr const char* kInsertName = "insert_score";
constexpr const char* kInsert =
    "INSERT INTO scores (first_name, surname, email, registration_code, score, volume_serial, score_code, "
    "accepted_at, verified) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (score_code) DO NOTHING";

// id grows with time, so it orders ties by the earliest accepted.
constexpr const char* kBestName = "best_scores";
constexpr const char* kBest =
    "SELECT first_name, surname, score, accepted_at, verified FROM scores ORDER BY score DESC, id LIMIT $1";

constexpr const char* kCountName = "count_scores";
constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

struct ResultClearer {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

bool Succeeded(const Result& result, ExecStatusType expected) {
  return result && PQresultStatus(result.get()) == expected;
}

template <typename Number>
Number ReadNumber(const PGresult* result, int row, int column) {
  const char* text = PQgetvalue(result, row, column);
  Number value = 0;
  std::from_chars(text, text + PQgetlength(result, row, column), value);
  return value;
}

Result Run(pg_conn* connection, const char* name, const std::vector<std::string>& values) {
  std::vector<const char*> pointers;
  for (const auto& value : values) pointers.push_back(value.c_str());
  return Result(
      PQexecPrepared(connection, name, static_cast<int>(pointers.size()), pointers.data(), nullptr, nullptr, 0));
}

}  // namespace

void PostgresScoreStore::ConnectionCloser::operator()(pg_conn* connection) const { PQfinish(connection); }

PostgresScoreStore::~PostgresScoreStore() = default;

std::unique_ptr<ScoreStore> PostgresScoreStore::Open(const std::string& url, std::string& error) {
  std::unique_ptr<PostgresScoreStore> store(new PostgresScoreStore(url));
  if (!store->Connect(error)) return nullptr;
  return store;
}

// Trailing newlines dropped, passwords hidden.
std::string PostgresScoreStore::ConnectionError() const {
  std::string message = PQerrorMessage(connection_.get());
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return HideSecrets(message, url_);
}

bool PostgresScoreStore::Connect(std::string& error) {
  connection_.reset(PQconnectdb(url_.c_str()));
  pg_conn* connection = connection_.get();
  if (connection == nullptr) {
    error = "memoria esaurita";
    return false;
  }
  const auto ok = [&](Result result, ExecStatusType expected) {
    if (Succeeded(result, expected)) return true;
    error = ConnectionError();
    return false;
  };
  if (PQstatus(connection) != CONNECTION_OK || PQsetClientEncoding(connection, "UTF8") != 0 ||
      !ok(Result(PQexec(connection, kSession)), PGRES_COMMAND_OK) ||
      !ok(Result(PQexec(connection, kSchema)), PGRES_COMMAND_OK) ||
      !ok(Result(PQprepare(connection, kInsertName, kInsert, 9, nullptr)), PGRES_COMMAND_OK) ||
      !ok(Result(PQprepare(connection, kBestName, kBest, 1, nullptr)), PGRES_COMMAND_OK) ||
      !ok(Result(PQprepare(connection, kCountName, kCount, 0, nullptr)), PGRES_COMMAND_OK)) {
    if (error.empty()) error = ConnectionError();
    connection_.reset();
    return false;
  }
  return true;
}

// A connection lost (server restarted, network cut) is made anew for the next
// request; the request that found it lost has already failed.
bool PostgresScoreStore::EnsureConnected() {
  if (connection_ && PQstatus(connection_.get()) == CONNECTION_OK) return true;
  std::string error;
  if (Connect(error)) return true;
  lastError_ = error;
  return false;
}

ScoreStore::AddResult PostgresScoreStore::Add(const Submission& submission, std::chrono::sys_seconds acceptedAt) {
  std::lock_guard lock(mutex_);
  if (!EnsureConnected()) return AddResult::kFailed;
  const Result result =
      Run(connection_.get(), kInsertName,
          {submission.firstName, submission.surname, submission.email, submission.registrationCode,
           std::to_string(submission.decoded.scaledScore), std::to_string(submission.decoded.volumeSerial),
           submission.scoreCode, std::to_string(acceptedAt.time_since_epoch().count()),
           submission.verified ? "true" : "false"});
  if (!Succeeded(result, PGRES_COMMAND_OK)) {
    lastError_ = ConnectionError();
    return AddResult::kFailed;
  }
  return std::string_view(PQcmdTuples(result.get())) == "1" ? AddResult::kStored : AddResult::kAlreadySent;
}

std::optional<std::vector<RankedScore>> PostgresScoreStore::Best(int limit) {
  std::lock_guard lock(mutex_);
  if (!EnsureConnected()) return std::nullopt;
  const Result result = Run(connection_.get(), kBestName, {std::to_string(limit)});
  if (!Succeeded(result, PGRES_TUPLES_OK)) {
    lastError_ = ConnectionError();
    return std::nullopt;
  }
  std::vector<RankedScore> scores;
  const PGresult* rows = result.get();
  for (int row = 0; row < PQntuples(rows); ++row) {
    scores.push_back({std::string(PQgetvalue(rows, row, 0), PQgetlength(rows, row, 0)),
                      std::string(PQgetvalue(rows, row, 1), PQgetlength(rows, row, 1)),
                      ReadNumber<int32_t>(rows, row, 2),
                      std::chrono::sys_seconds(std::chrono::seconds(ReadNumber<int64_t>(rows, row, 3))),
                      std::string_view(PQgetvalue(rows, row, 4)) == "t"});
  }
  return scores;
}

int64_t PostgresScoreStore::Count() {
  std::lock_guard lock(mutex_);
  if (!EnsureConnected()) return -1;
  const Result result = Run(connection_.get(), kCountName, {});
  if (!Succeeded(result, PGRES_TUPLES_OK) || PQntuples(result.get()) != 1) {
    lastError_ = ConnectionError();
    return -1;
  }
  return ReadNumber<int64_t>(result.get(), 0, 0);
}

std::string PostgresScoreStore::LastError() {
  std::lock_guard lock(mutex_);
  return lastError_;
}
