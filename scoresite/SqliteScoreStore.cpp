// The SQLite score database: schema, inserts and the ranking query, all
// through prepared statements.
#include "scoresite/SqliteScoreStore.h"

#include <sqlite3.h>

namespace {

// Open runs this whole script each time, so every statement in it must be harmless on a database
// that already exists. IF NOT EXISTS leaves an older scores table as it is, so a column added here
// reaches old files only through a step such as AddMissingVerifiedColumn.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  first_name TEXT NOT NULL,
  surname TEXT NOT NULL,
  email TEXT NOT NULL,
  registration_code TEXT NOT NULL,
  score INTEGER NOT NULL,
  volume_serial INTEGER NOT NULL,
  score_code TEXT NOT NULL UNIQUE,
  accepted_at INTEGER NOT NULL,
  verified INTEGER NOT NULL DEFAULT 0
);
-- The high-score page reads the top rows straight from this index instead of
-- sorting the whole table.
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, id);
)sql";

// The placeholders are bound by position in Add, 1 to 9 in this column order; change both
// together. id is left out, so SQLite assigns it.
constexpr const char* kInsert =
    "INSERT INTO scores (first_name, surname, email, registration_code, score, volume_serial, score_code, "
    "accepted_at, verified) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// id grows with time, so it orders ties by the earliest accepted.
constexpr const char* kBest =
    "SELECT first_name, surname, score, accepted_at, verified FROM scores ORDER BY score DESC, id LIMIT ?";

constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

// Databases made before scores could be verified lack the column; their rows
// keep and count as unverified.
constexpr const char* kHasVerified = "SELECT 1 FROM pragma_table_info('scores') WHERE name = 'verified'";
// SQLite adds a NOT NULL column only with a default that is not null, which the existing rows then
// take.
constexpr const char* kAddVerified = "ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0";

// Waits this long for a lock held by another process (a backup, the sqlite3 shell).
constexpr int kBusyTimeoutMs = 5000;

// index counts from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so text need not outlive the
// call.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// column counts from 0, unlike the bind indexes. The result is a copy because SQLite's pointer
// lasts only until the next step or reset; NULL is read as an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

// Leaves the statement ready for its next use, whatever happened in this one.
struct ResetOnExit {
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    sqlite3_reset(statement);
    // A reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

void SqliteScoreStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteScoreStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Members are destroyed in reverse order of declaration, so the statements are finalized before
// db_ closes the connection they belong to.
SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<ScoreStore> SqliteScoreStore::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the result is checked, because SQLite usually hands back a handle even when
  // opening fails, and that handle must be closed too.
  store->db_.reset(db);
  if (opened != SQLITE_OK) {
    error = db == nullptr ? sqlite3_errstr(opened) : sqlite3_errmsg(db);
    return nullptr;
  }
  // Set before the schema runs, as that may already have to wait for a lock.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // The order matters: the table must exist before its columns are probed, and the verified column
  // before the insert and ranking statements that name it are prepared. The chain stops at the
  // first failure.
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !store->AddMissingVerifiedColumn() ||
      !store->Prepare(store->insert_, kInsert) || !store->Prepare(store->best_, kBest) ||
      !store->Prepare(store->count_, kCount)) {
    error = sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

bool SqliteScoreStore::AddMissingVerifiedColumn() {
  Statement probe;
  if (!Prepare(probe, kHasVerified)) return false;
  const int found = sqlite3_step(probe.get());
  // A row means the column is there. SQLITE_DONE without a row means it is missing, and only then
  // is the table altered; any other result is a failure.
  if (found == SQLITE_ROW) return true;
  return found == SQLITE_DONE && sqlite3_exec(db_.get(), kAddVerified, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteScoreStore::Prepare(Statement& statement, const char* sql) {
  sqlite3_stmt* prepared = nullptr;
  const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  return result == SQLITE_OK;
}

// The insert itself detects a repeated score code through the UNIQUE constraint, so no separate
// lookup has to be kept in step with it. A repeat is an ordinary answer and leaves lastError_
// alone.
ScoreStore::AddResult SqliteScoreStore::Add(const Submission& submission, std::chrono::sys_seconds acceptedAt) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = insert_.get();
  // Declared after the lock, so it is destroyed first and the reset still happens under the mutex.
  ResetOnExit reset{statement};
  BindText(statement, 1, submission.firstName);
  BindText(statement, 2, submission.surname);
  BindText(statement, 3, submission.email);
  BindText(statement, 4, submission.registrationCode);
  sqlite3_bind_int64(statement, 5, submission.decoded.scaledScore);
  sqlite3_bind_int64(statement, 6, submission.decoded.volumeSerial);
  BindText(statement, 7, submission.scoreCode);
  sqlite3_bind_int64(statement, 8, acceptedAt.time_since_epoch().count());
  sqlite3_bind_int(statement, 9, submission.verified ? 1 : 0);

  const int result = sqlite3_step(statement);
  if (result == SQLITE_DONE) return AddResult::kStored;
  // The only constraint a checked submission can break is the unique score code.
  if (sqlite3_extended_errcode(db_.get()) == SQLITE_CONSTRAINT_UNIQUE) return AddResult::kAlreadySent;
  NoteError();
  return AddResult::kFailed;
}

// An empty table gives an empty list; nullopt means a step failed, and rows already read are then
// dropped.
std::optional<std::vector<RankedScore>> SqliteScoreStore::Best(int limit) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = best_.get();
  ResetOnExit reset{statement};
  sqlite3_bind_int(statement, 1, limit);
  std::vector<RankedScore> scores;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    scores.push_back({ColumnText(statement, 0), ColumnText(statement, 1),
                      static_cast<int32_t>(sqlite3_column_int64(statement, 2)),
                      std::chrono::sys_seconds(std::chrono::seconds(sqlite3_column_int64(statement, 3))),
                      sqlite3_column_int(statement, 4) != 0});
  }
  if (result != SQLITE_DONE) {
    NoteError();
    return std::nullopt;
  }
  return scores;
}

int64_t SqliteScoreStore::Count() {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = count_.get();
  ResetOnExit reset{statement};
  // COUNT(*) gives one row even for an empty table, so anything but a row is an error.
  if (sqlite3_step(statement) == SQLITE_ROW) return sqlite3_column_int64(statement, 0);
  NoteError();
  return -1;
}

// The caller must hold mutex_ and call this before another use of the connection replaces its
// message.
void SqliteScoreStore::NoteError() { lastError_ = sqlite3_errmsg(db_.get()); }

// Returns a copy taken under the lock. A later success does not clear the text, so it is
// meaningful only after a failed call.
std::string SqliteScoreStore::LastError() {
  std::lock_guard lock(mutex_);
  return lastError_;
}
