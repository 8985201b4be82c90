#include "scoresite/ScoreStore.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <thread>

#include "scoresite/tests/TestPostgres.h"
#include "scoresite/tests/TestSupport.h"

namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

std::unique_ptr<ScoreStore> OpenOrFail(const std::string& location) {
  std::string error;
  auto store = ScoreStore::Open(location, error);
  EXPECT_TRUE(store) << error;
  return store;
}

// The table as the site made it before scores could be verified, with one row.
constexpr const char* kOldSchemaSqlite = R"sql(
CREATE TABLE scores (
  id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT NOT NULL, surname TEXT NOT NULL, email TEXT NOT NULL,
  registration_code TEXT NOT NULL, score INTEGER NOT NULL, volume_serial INTEGER NOT NULL,
  score_code TEXT NOT NULL UNIQUE, accepted_at INTEGER NOT NULL);
CREATE INDEX scores_by_rank ON scores (score DESC, id);
INSERT INTO scores (first_name, surname, email, registration_code, score, volume_serial, score_code, accepted_at)
  VALUES ('Vecchio', 'Rossi', 'a@b.it', 'REG', 700, 9, 'OLDCODE', 1);
)sql";

constexpr const char* kOldSchemaPostgres = R"sql(
CREATE TABLE scores (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, first_name TEXT NOT NULL, surname TEXT NOT NULL,
  email TEXT NOT NULL, registration_code TEXT NOT NULL, score INTEGER NOT NULL, volume_serial BIGINT NOT NULL,
  score_code TEXT NOT NULL UNIQUE, accepted_at BIGINT NOT NULL);
CREATE INDEX scores_by_rank ON scores (score DESC, id);
INSERT INTO scores (first_name, surname, email, registration_code, score, volume_serial, score_code, accepted_at)
  VALUES ('Vecchio', 'Rossi', 'a@b.it', 'REG', 700, 9, 'OLDCODE', 1);
)sql";

void MakeOldDatabase(const std::string& location) {
  if (location.rfind("postgresql://", 0) == 0) {
    PGconn* connection = PQconnectdb(location.c_str());
    PGresult* result = PQexec(connection, kOldSchemaPostgres);
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    return;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(location.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, kOldSchemaSqlite, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The same behaviour from either database: each test gets a fresh one.
class EveryStore : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      location = folder.File("scores.db");
      return;
    }
    std::string whyNot;
    TestPostgres* server = TestPostgres::Shared(whyNot);
    if (server == nullptr) GTEST_SKIP() << whyNot;
    location = server->NewDatabaseUrl();
  }

  ScratchFolder folder;
  std::string location;
};

TEST_P(EveryStore, RanksHighestFirstTiesByEarliestAndHonoursTheLimit) {
  auto store = OpenOrFail(location);
  ASSERT_TRUE(store);
  const struct {
    const char* name;
    int32_t score;
  } added[] = {{"tie-first", 500}, {"low", 100}, {"top", 900}, {"tie-second", 500}, {"lowest", 5}, {"àèìòù", 1}};
  uint32_t order = 0;
  for (const auto& a : added) {
    ++order;
    ASSERT_EQ(store->Add(MakeSubmission(a.name, a.score, order), sys_seconds(seconds(order))),
              ScoreStore::AddResult::kStored);
  }

  const auto best = store->Best(4);
  ASSERT_TRUE(best);
  std::vector<std::string> names;
  for (const auto& row : *best) names.push_back(row.firstName);
  EXPECT_EQ(names, (std::vector<std::string>{"top", "tie-first", "tie-second", "low"}));
  EXPECT_EQ((*best)[0].scaledScore, 900);
  EXPECT_EQ((*best)[0].surname, "Rossi");
  EXPECT_EQ((*best)[0].acceptedAt, sys_seconds(seconds(3)));

  const auto all = store->Best(100);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 6u);
  EXPECT_EQ(all->back().firstName, "àèìòù");
  EXPECT_EQ(all->back().scaledScore, 1);
}

TEST_P(EveryStore, ReopeningKeepsEveryScoreAndStillRefusesReplays) {
  const Submission first = MakeSubmission("Mario", 1234, 42);
  {
    auto store = OpenOrFail(location);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->Add(first, sys_seconds(seconds(1))), ScoreStore::AddResult::kStored);
    ASSERT_EQ(store->Add(MakeSubmission("Luigi", 99, 43), sys_seconds(seconds(2))), ScoreStore::AddResult::kStored);
  }
  auto store = OpenOrFail(location);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Count(), 2);
  EXPECT_EQ(store->Add(first, sys_seconds(seconds(3))), ScoreStore::AddResult::kAlreadySent);
  EXPECT_EQ(store->Count(), 2);
}

TEST_P(EveryStore, KeepsWhetherAScoreWasVerified) {
  auto store = OpenOrFail(location);
  ASSERT_TRUE(store);
  Submission checked = MakeSubmission("checked", 200, 1);
  checked.verified = true;
  ASSERT_EQ(store->Add(checked, sys_seconds(seconds(1))), ScoreStore::AddResult::kStored);
  ASSERT_EQ(store->Add(MakeSubmission("plain", 100, 2), sys_seconds(seconds(2))), ScoreStore::AddResult::kStored);
  const auto best = store->Best(10);
  ASSERT_TRUE(best) << store->LastError();
  ASSERT_EQ(best->size(), 2u);
  EXPECT_TRUE((*best)[0].verified);
  EXPECT_FALSE((*best)[1].verified);
}

// A database made before the mark gains it; its rows stay, unverified.
TEST_P(EveryStore, AnOldDatabaseGainsTheVerifiedMarkKeepingItsRows) {
  MakeOldDatabase(location);
  {
    auto store = OpenOrFail(location);
    ASSERT_TRUE(store);
    Submission checked = MakeSubmission("checked", 900, 1);
    checked.verified = true;
    EXPECT_EQ(store->Add(checked, sys_seconds(seconds(2))), ScoreStore::AddResult::kStored) << store->LastError();
  }
  auto store = OpenOrFail(location);  // a second opening finds the column there
  ASSERT_TRUE(store);
  const auto best = store->Best(10);
  ASSERT_TRUE(best) << store->LastError();
  ASSERT_EQ(best->size(), 2u);
  EXPECT_EQ((*best)[0].firstName, "checked");
  EXPECT_TRUE((*best)[0].verified);
  EXPECT_EQ((*best)[1].firstName, "Vecchio");
  EXPECT_EQ((*best)[1].scaledScore, 700);
  EXPECT_FALSE((*best)[1].verified);
}

// Two stores on one database stand for two site processes: each code sent to
// both at once is stored exactly once, and no distinct code is lost.
TEST_P(EveryStore, TwoConnectionsRacingAcceptEachCodeOnce) {
  auto one = OpenOrFail(location);
  auto other = OpenOrFail(location);
  ASSERT_TRUE(one && other);
  constexpr int kCodes = 60;
  std::atomic<int> stored = 0;
  std::atomic<int> refused = 0;
  const auto send = [&](ScoreStore& store, int own) {
    for (int i = 0; i < kCodes; ++i) {
      const auto shared = store.Add(MakeSubmission("both", i, 1000 + i), sys_seconds(seconds(i)));
      const auto mine = store.Add(MakeSubmission("own", i, 5000 + 2 * i + own), sys_seconds(seconds(i)));
      (shared == ScoreStore::AddResult::kStored ? stored : refused) += 1;
      EXPECT_EQ(shared == ScoreStore::AddResult::kFailed, false) << store.LastError();
      EXPECT_EQ(mine, ScoreStore::AddResult::kStored) << store.LastError();
    }
  };
  std::thread first(send, std::ref(*one), 0);
  std::thread second(send, std::ref(*other), 1);
  first.join();
  second.join();
  EXPECT_EQ(stored, kCodes);
  EXPECT_EQ(refused, kCodes);
  EXPECT_EQ(one->Count(), 3 * kCodes);
}

INSTANTIATE_TEST_SUITE_P(Database, EveryStore, testing::Values("sqlite", "postgresql"),
                         [](const auto& instance) { return instance.param; });

TEST(ScoreStore, UsesTheWriteAheadLog) {
  ScratchFolder folder;
  auto store = OpenOrFail(folder.File("scores.db"));
  ASSERT_TRUE(store);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(folder.File("scores.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* mode = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
  sqlite3_finalize(mode);
  sqlite3_close(db);
}

TEST(ScoreStore, RefusesAFileThatIsNotAScoreDatabase) {
  ScratchFolder folder;
  std::ofstream(folder.File("notes.txt")) << "not a database, just some text that is long enough to have a header";
  std::string error;
  EXPECT_FALSE(ScoreStore::Open(folder.File("notes.txt"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ScoreStore::Open(folder.File("missing/scores.db"), error));
}

// The request that finds the connection lost fails; the next one connects anew.
TEST(ScoreStore, PostgresConnectsAnewAfterLosingItsConnection) {
  std::string whyNot;
  TestPostgres* server = TestPostgres::Shared(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  auto store = OpenOrFail(server->NewDatabaseUrl());
  ASSERT_TRUE(store);
  ASSERT_EQ(store->Add(MakeSubmission("before", 10, 1), sys_seconds(seconds(1))), ScoreStore::AddResult::kStored);
  server->CutConnections();
  EXPECT_EQ(store->Count(), -1);
  EXPECT_FALSE(store->LastError().empty());
  EXPECT_EQ(store->Add(MakeSubmission("after", 20, 2), sys_seconds(seconds(2))), ScoreStore::AddResult::kStored)
      << store->LastError();
  EXPECT_EQ(store->Count(), 2);
}

// The site's user may be denied everything but reading and adding scores.
TEST(ScoreStore, PostgresNeedsOnlySelectAndInsertOnATableMadeBeforehand) {
  std::string whyNot;
  TestPostgres* server = TestPostgres::Shared(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  const std::string url = server->NewDatabaseUrl();
  ASSERT_TRUE(OpenOrFail(url));  // the owner makes the table
  const std::string database = url.substr(url.find("@/") + 2, url.find('?') - url.find("@/") - 2);
  auto store = OpenOrFail(server->WriterUrl(database));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Add(MakeSubmission("Ada", 10, 1), sys_seconds(seconds(1))), ScoreStore::AddResult::kStored)
      << store->LastError();
  EXPECT_EQ(store->Add(MakeSubmission("Ada", 10, 1), sys_seconds(seconds(2))), ScoreStore::AddResult::kAlreadySent);
  const auto best = store->Best(10);
  ASSERT_TRUE(best) << store->LastError();
  EXPECT_EQ(best->size(), 1u);
}

// A wrong password, a database that is not there, a malformed URL: each
// refused with a reason that never quotes the password.
TEST(ScoreStore, PostgresRefusalsNameTheReasonButNotThePassword) {
  std::string whyNot;
  TestPostgres* server = TestPostgres::Shared(whyNot);
  if (server == nullptr) GTEST_SKIP() << whyNot;
  const std::string url = server->NewDatabaseUrl();
  const std::string encoded = PercentEncode(TestPostgres::kPassword);
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = url;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  const struct {
    std::string url;
    const char* secret;
    const char* reason;
  } cases[] = {
      {replaced(encoded, "wrong%25secret"), "wrong%secret", "password authentication failed"},
      {replaced("@/scores_", "@/missing_"), TestPostgres::kPassword, "does not exist"},
      {replaced(encoded, "bad%zzsecret"), "bad%zzsecret", "percent"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ScoreStore::Open(c.url, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find(c.secret), std::string::npos) << error;
    EXPECT_EQ(error.find(encoded), std::string::npos) << error;
  }
}

}  // namespace
