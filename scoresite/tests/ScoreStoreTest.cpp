#include "scoresite/ScoreStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "scoresite/tests/TestSupport.h"

namespace {

using std::chrono::seconds;
using std::chrono::sys_seconds;

Submission MakeSubmission(const std::string& name, int32_t scaledScore, uint32_t serial) {
  const std::string code = EncodeScoreCode(scaledScore, serial);
  return {name, "Rossi", "a@b.it", "REG", code, *DecodeScoreCode(code)};
}

std::unique_ptr<ScoreStore> OpenOrFail(const std::string& path) {
  std::string error;
  auto store = ScoreStore::Open(path, error);
  EXPECT_TRUE(store) << error;
  return store;
}

TEST(ScoreStore, RanksHighestFirstTiesByEarliestAndHonoursTheLimit) {
  ScratchFolder folder;
  auto store = OpenOrFail(folder.File("scores.db"));
  ASSERT_TRUE(store);
  const struct {
    const char* name;
    int32_t score;
  } added[] = {{"tie-first", 500}, {"low", 100}, {"top", 900}, {"tie-second", 500}, {"lowest", 5}};
  uint32_t serial = 1;
  for (const auto& a : added) {
    ASSERT_EQ(store->Add(MakeSubmission(a.name, a.score, serial++), sys_seconds(seconds(serial))),
              ScoreStore::AddResult::kStored);
  }

  const auto best = store->Best(4);
  ASSERT_TRUE(best);
  std::vector<std::string> names;
  for (const auto& row : *best) names.push_back(row.firstName);
  EXPECT_EQ(names, (std::vector<std::string>{"top", "tie-first", "tie-second", "low"}));
  EXPECT_EQ((*best)[0].scaledScore, 900);
}

TEST(ScoreStore, ReopeningKeepsEveryScoreAndStillRefusesReplays) {
  ScratchFolder folder;
  const std::string path = folder.File("scores.db");
  const Submission first = MakeSubmission("Mario", 1234, 42);
  {
    auto store = OpenOrFail(path);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->Add(first, sys_seconds(seconds(1))), ScoreStore::AddResult::kStored);
    ASSERT_EQ(store->Add(MakeSubmission("Luigi", 99, 43), sys_seconds(seconds(2))), ScoreStore::AddResult::kStored);
  }
  auto store = OpenOrFail(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Count(), 2);
  EXPECT_EQ(store->Add(first, sys_seconds(seconds(3))), ScoreStore::AddResult::kAlreadySent);
  EXPECT_EQ(store->Count(), 2);
}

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

}  // namespace
