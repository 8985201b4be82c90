// Replays through the player's command line: a recorded match plays back to
// the same end, an edited one is caught at the first checkpoint that
// differs, a cut one plays to its cut, and what --record writes when the
// scenario loads a saved game.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/match/ReplayFile.h"
#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/PlayerCli.h"
#include "tools/nuvoplay/tests/PlayKit.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = ReplayRecord::Kind;

// One in-process run of the player: its exit status and all it wrote to the two streams.
struct CliRun {
  int status = 0;
  std::string out, err;
  // The last line written, and the one before it.
  std::string Line(size_t fromEnd = 0) const {
    std::istringstream text(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Counts back from the end: with three lines written, 0 gives the third and 1 the second.
    // Asking for more lines than there are gives an empty string, not an index out of range.
    return fromEnd < lines.size() ? lines[lines.size() - 1 - fromEnd] : std::string{};
  }
};

// Calls the player's entry point with string streams in place of the console. The scenario text is
// what the input stream holds, so only a run with "--scenario -" has a use for it.
CliRun Nuvoplay(const std::vector<std::string>& args, const std::string& scenario = {}) {
  std::istringstream in(scenario);
  std::ostringstream out, err;
  CliRun run;
  run.status = RunNuvoplay(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Uses the same asset set that the recordings in these tests were played with.
CliRun PlayBack(const fs::path& file) {
  return Nuvoplay({"--pack", AssetSet("truecolour"), "--replay", file.string()});
}

Bytes ReadBytes(const fs::path& file) {
  const std::string text = ReadWholeFile(file);
  return Bytes(text.begin(), text.end());
}

void WriteBytes(const fs::path& file, const Bytes& bytes) {
  // The stream is a temporary, so it is closed and its bytes are on file before the function
  // returns and a playback opens it. Binary mode keeps newline bytes as they are.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a value. A
// failed parse is reported with its error and the caller goes on with a default Replay.
Replay Parsed(const Bytes& bytes) {
  std::string error;
  std::optional<Replay> replay = ReplayFile::Parse(bytes, error);
  EXPECT_TRUE(replay) << error;
  return replay.value_or(Replay{});
}

// Where each record of the replay begins in its file.
std::vector<size_t> RecordOffsets(const Replay& replay) {
  std::vector<size_t> offsets;
  // Encodes the head and each record again and adds up their lengths, so the offsets hold only
  // while the encoder writes the same lengths as are in the file. A head of 20 bytes and records
  // of 9 and 12 would give offsets 20 and 29.
  size_t at = ReplayFile::Head(replay.head).size();
  for (const ReplayRecord& record : replay.records) {
    offsets.push_back(at);
    at += ReplayFile::Record(record).size();
  }
  return offsets;
}

// The recorded match is made once for a test suite and only read by its tests, while each test
// writes its own files to its own folder. A fixture derived from this one is a suite of its own,
// so the set-up runs again for it.
class ReplayTest : public testing::Test {
 protected:
  // Two months of the sensible strategy, recorded.
  static void SetUpTestSuite() {
    // Must come before the run below, since Match() builds its path from this folder.
    recorded = new TempFolder;
    const CliRun run = Nuvoplay({"--pack", AssetSet("truecolour"), "--strategy", "sensible", "--months", "2", "--csv",
                                 "-", "--record", Match().string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  static void TearDownTestSuite() { delete recorded; }
  static fs::path Match() { return *recorded / "sensible.rpl"; }

  static TempFolder* recorded;
  TempFolder folder;
};
TempFolder* ReplayTest::recorded = nullptr;

TEST_F(ReplayTest, ARecordedMatchPlaysBackCompleteToTheSameEndEachTime) {
  const Replay replay = Parsed(ReadBytes(Match()));
  // Checked first because the comparisons below take the last record for the end record, with the
  // final step and score.
  ASSERT_TRUE(replay.Ended());
  ASSERT_GT(replay.records.size(), 2u);
  const ReplayRecord& end = replay.records.back();

  const CliRun first = PlayBack(Match());
  ASSERT_EQ(first.status, 0) << first.err;
  const Summary verdict = ParseSummary(first.Line());
  // A search from position 0 backwards can match only at the start, so this tests the line's
  // prefix.
  EXPECT_EQ(first.Line().rfind("{\"replay\":\"complete\",", 0), 0u) << first.Line();
  EXPECT_EQ(verdict.at("ticks"), std::to_string(end.step));
  EXPECT_EQ(verdict.at("volumeSerial"), std::to_string(replay.head.volumeSerial));
  EXPECT_EQ(verdict.at("scaledScore"), std::to_string(end.score));
  EXPECT_FALSE(ParseSummary(first.Line(1)).at("frameHash").empty());

  const CliRun second = PlayBack(Match());
  EXPECT_EQ(second.status, 0) << second.err;
  // The line before the verdict is compared whole, so any field of the summary that varies between
  // playbacks fails here, not only the frame hash.
  EXPECT_EQ(second.Line(1), first.Line(1)) << "the summary, its frame hash with it";
  EXPECT_EQ(second.Line(), first.Line());
}

// Changes one byte at a time in a fresh copy of the recording and expects playback to report a
// step inside the range given for that edit.
TEST_F(ReplayTest, AnEditedReplayDiffersAtTheEditOrTheNextCheckpoint) {
  const Bytes bytes = ReadBytes(Match());
  const Replay replay = Parsed(bytes);
  const std::vector<size_t> offsets = RecordOffsets(replay);
  // The first building placed, and a checkpoint half-way through.
  size_t placed = 0;
  while (placed < replay.records.size() && !(replay.records[placed].kind == Kind::kAction &&
                                             replay.records[placed].action.kind == ActionKind::kPlaceBuilding)) {
    ++placed;
  }
  ASSERT_LT(placed, replay.records.size());
  // Actions carry no hash to compare, so an altered one may go unnoticed until the first record
  // after it that is not an action.
  size_t nextCheckpoint = placed;
  while (replay.records[nextCheckpoint].kind == Kind::kAction) ++nextCheckpoint;
  // Starts at the half-way index, 5 of 11 records, and moves on to the first checkpoint from
  // there.
  size_t middle = replay.records.size() / 2;
  while (replay.records[middle].kind != Kind::kCheckpoint) ++middle;

  const struct {
    const char* name;
    // Counted from the file's start: the record's offset plus the fields before the byte. The
    // building's cell is 1 + 4 + 2 + 4 = 11 bytes into its record; the hash byte is 8 in, past the
    // tag, the step and three bytes of the hash.
    size_t at;             // the byte changed
    // An edited action can show its effect from its own step up to the next checkpoint. An edited
    // hash leaves the match itself unchanged, so only its own checkpoint can differ and both
    // bounds are the same.
    uint32_t first, last;  // where the difference may be found
  } cases[] = {
      // Tag, step, kind, then a; b is the building's cell column.
      {"a building's cell", offsets[placed] + 1 + 4 + 2 + 4, replay.records[placed].step,
       replay.records[nextCheckpoint].step},
      {"a checkpoint's hash", offsets[middle] + 1 + 4 + 3, replay.records[middle].step, replay.records[middle].step},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes edited = bytes;
    // Adding one changes the byte whatever it held, as 255 wraps to 0.
    ++edited[c.at];
    const fs::path file = folder / "edited.rpl";
    WriteBytes(file, edited);
    const CliRun run = PlayBack(file);
    // Status 1 means the replay was played and differed; a file that is refused gives 2.
    EXPECT_EQ(run.status, 1) << run.err;
    const Summary verdict = ParseSummary(run.Line());
    ASSERT_EQ(verdict.count("replay"), 1u) << run.out;
    EXPECT_EQ(verdict.at("replay"), "differs");
    const uint32_t step = static_cast<uint32_t>(std::stoul(verdict.at("step")));
    EXPECT_GE(step, c.first);
    EXPECT_LE(step, c.last);
  }
}

TEST_F(ReplayTest, ACutReplayPlaysToItsCutAndAFileThatIsNoneIsRefused) {
  const Bytes bytes = ReadBytes(Match());
  const fs::path cut = folder / "cut.rpl";
  // The cut falls at half the byte count, wherever that lands among the records, so it need not be
  // at a record's end.
  WriteBytes(cut, Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2));
  // The parser itself says which records survive the cut; the step of the last one kept is the
  // tick count expected of the playback.
  const Replay kept = Parsed(ReadBytes(cut));
  const CliRun run = PlayBack(cut);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.Line().rfind("{\"replay\":\"cut\",", 0), 0u) << run.Line();
  EXPECT_EQ(ParseSummary(run.Line()).at("ticks"), std::to_string(kept.records.back().step));

  const fs::path text = folder.Write("notes.rpl", "NuvoSav1 is not a replay\n");
  const CliRun refused = PlayBack(text);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("not a replay"), std::string::npos) << refused.err;
  EXPECT_EQ(PlayBack(folder / "missing.rpl").status, 2);
}

// The scenario's runs in a game folder of the test's own.
class RecordedScenarioTest : public ReplayTest {
 protected:
  // The link gives the folder its game data without a copy, and it shows up as "Nuvo.dat" in what
  // Files() lists.
  void SetUp() override { fs::create_symlink(AssetSet("truecolour"), folder / "Nuvo.dat"); }
  CliRun Record(const std::string& scenario, const fs::path& file) {
    return Nuvoplay({"--folder", folder.Path().string(), "--scenario", "-", "--record", file.string()}, scenario);
  }
  // Goes into subfolders too, so a folder the player made on its own would appear in the list.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.Path())) {
      names.push_back(entry.path().lexically_relative(folder.Path()).string());
    }
    // Directory iteration has no fixed order; sorting lets the result be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RecordedScenarioTest, TheRecordHoldsTheMatchUpToALoadAndTheLoadedMatchGoesNowhere) {
  const fs::path file = folder / "before.rpl";
  const CliRun run = Record("ticks 500\nsave\nticks 300\nload\nticks 400\nsummary\n", file);
  ASSERT_EQ(run.status, 0) << run.err;
  // The player keeps no replay folder: it writes the one file asked for.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Nuvo.dat", "Nuvo.sav", "before.rpl"}));
  const Replay replay = Parsed(ReadBytes(file));
  EXPECT_TRUE(replay.head.savedGame.empty());
  ASSERT_TRUE(replay.Ended());
  // 500 steps before the save and 300 after it make 800. The 400 steps played after the load are
  // not in the record.
  EXPECT_EQ(replay.records.back().step, 800u);
  const CliRun played = PlayBack(file);
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.Line(), "{\"replay\":\"complete\",\"ticks\":800,\"volumeSerial\":" +
                               std::to_string(replay.head.volumeSerial) + ",\"scaledScore\":0}");
}

TEST_F(RecordedScenarioTest, AMatchLoadedBeforeItsFirstStepIsTheOneRecordedAndPlaysBackFromItsSavedGame) {
  // This run is needed for the Nuvo.sav it leaves in the folder, which the second run loads.
  ASSERT_EQ(Record("ticks 700\nsave\n", folder / "first.rpl").status, 0);
  const Bytes saved = ReadBytes(folder / "Nuvo.sav");
  const fs::path file = folder / "loaded.rpl";
  const CliRun run = Record("load\nticks 400\nact buy-straw\nticks 3000\nsummary\n", file);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(fs::exists(file)) << "the loaded match is the scenario's match";
  const Replay replay = Parsed(ReadBytes(file));
  // The replay's head carries the whole saved game byte for byte, so playback can start from it.
  EXPECT_EQ(replay.head.savedGame, saved);
  ASSERT_TRUE(replay.Ended());
  // Steps count from the load: 400 + 3000 = 3400, without the 700 played before the save.
  EXPECT_EQ(replay.records.back().step, 3400u);

  const CliRun played = PlayBack(file);
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.Line().rfind("{\"replay\":\"complete\",\"ticks\":3400,", 0), 0u) << played.Line();
  // The recording run ends with its summary, while playback puts the verdict after it; hence the
  // last line of one against the last but one of the other.
  EXPECT_EQ(ParseSummary(played.Line(1)).at("cash"), ParseSummary(run.Line()).at("cash"));
}

// The first line is a valid step, yet no file may be left behind once the second is refused.
TEST_F(RecordedScenarioTest, ASetUpStepIsRefusedAndNothingIsRecorded) {
  const fs::path file = folder / "setup.rpl";
  const CliRun run = Record("ticks 10\ncash 100\nticks 10\n", file);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "nuvoplay: line 2: a set-up step has no place in a recorded match\n");
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
