// The game's replays on disk: one file per match in the replay folder, the
// newest kept, none for a match that never ran, and the replay so far with
// its end as the score sender takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "game/shell/MatchReplay.h"
#include "game/match/ReplayFile.h"
#include "game/shell/SavedMatch.h"
#include "game/shell/tests/MatchFiles.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Replay Parsed(const Bytes& bytes) {
  std::string error;
  std::optional<Replay> replay = ReplayFile::Parse(bytes, error);
  EXPECT_TRUE(replay) << error;
  return replay.value_or(Replay{});
}

class MatchReplayTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    StartDisplay(24);
    WriteMatchFiles(folder);
    matchReplay.RecordInto(replays);
  }
  void TearDown() override { ResetGameState(); }

  // A match seeded from seedClock, started as the game loop starts one.
  void StartMatch(uint32_t seedClock) {
    ASSERT_TRUE(game.StartMatch());
    matchReplay.MatchStarted(seedClock);
  }
  void EndMatch() {
    matchReplay.MatchEnded(game.ticksRun);
    game.ReleaseMatch();
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    if (fs::exists(replays)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(replays)) files.push_back(entry.path());
    }
    return files;
  }

  WorkingFolder folder;
  const fs::path replays = folder.Path() / "Replays";
};

TEST_F(MatchReplayTest, TheNewestMatchesAreKept) {
  // The matches follow each other within a second or two, so their files
  // share a time stamp: the order kept is still the order played.
  const uint32_t matches = MatchReplay::kKept + 2;
  for (uint32_t seed = 1; seed <= matches; ++seed) {
    StartMatch(seed);
    game.Tick();
    EndMatch();
  }
  std::vector<uint32_t> seeds;
  for (const fs::path& file : Files()) {
    EXPECT_EQ(file.extension(), ".rpl");
    const Replay replay = Parsed(ReadAll(file));
    EXPECT_TRUE(replay.Ended()) << file;
    seeds.push_back(replay.head.seedClock);
  }
  std::sort(seeds.begin(), seeds.end());
  std::vector<uint32_t> newest;
  for (uint32_t seed = matches - MatchReplay::kKept + 1; seed <= matches; ++seed) newest.push_back(seed);
  EXPECT_EQ(seeds, newest);
}

TEST_F(MatchReplayTest, AMatchOverBeforeItsFirstStepLeavesNoFile) {
  StartMatch(5);
  EndMatch();
  EXPECT_TRUE(Files().empty());

  // A saved game loaded at once takes the new match's place: one replay,
  // of the loaded match, its saved game in the head.
  StartMatch(6);
  const Bytes saved = WriteSavedMatch(game, game.volumeSerial);
  ASSERT_TRUE(game.LoadSavedBytes(saved, "Nuvo.sav"));
  game.Tick();
  EndMatch();
  const std::vector<fs::path> files = Files();
  ASSERT_EQ(files.size(), 1u);
  const Replay replay = Parsed(ReadAll(files[0]));
  EXPECT_EQ(replay.head.seedClock, 0u);
  EXPECT_EQ(replay.head.savedGame, saved);
}

TEST_F(MatchReplayTest, WithEndGivesTheFileSoFarAndAnEndThatParses) {
  EXPECT_TRUE(matchReplay.WithEnd(game.ticksRun).empty());
  StartMatch(9);
  for (int step = 0; step < 3; ++step) game.Tick();
  game.bestDailyGain = 4321;

  const Bytes sent = matchReplay.WithEnd(game.ticksRun);
  const Bytes written = ReadAll(matchReplay.File());
  ASSERT_LT(written.size(), sent.size());
  EXPECT_TRUE(std::equal(written.begin(), written.end(), sent.begin()));
  const Replay replay = Parsed(sent);
  ASSERT_TRUE(replay.Ended());
  const ReplayRecord& end = replay.records.back();
  EXPECT_EQ(end.step, 3u);
  EXPECT_EQ(end.bestDailyGain, 4321);
  EXPECT_EQ(end.score, ScaleScore(4321.0f));
  EXPECT_EQ(end.hash, MatchReplay::MatchHash());

  // The match goes on: the file holds no end until it is over.
  EXPECT_EQ(ReadAll(matchReplay.File()), written);
  game.Tick();
  EndMatch();
  EXPECT_TRUE(Parsed(ReadAll(Files().at(0))).Ended());
}

}  // namespace
