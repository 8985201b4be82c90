#include "tools/nuvoplay/ReplayRun.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "game/shell/MatchReplay.h"
#include "game/match/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

using Kind = ScenarioStep::Kind;

// A replay of a long match is a few hundred kilobytes: the saved game it
// may start from and some bytes a minute. Anything far larger is not one.
constexpr uintmax_t kMaxReplayFile = 16u << 20;

// Few frames are drawn: a replay is about the match, not the picture.
constexpr uint32_t kStepsPerFrame = 600;

std::optional<Replay> ReadReplay(const fs::path& file, std::ostream& err) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error || size > kMaxReplayFile) {
    err << "nuvoplay: " << file.string() << ": " << (error ? error.message() : "too large for a replay") << '\n';
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && !in) {
    err << "nuvoplay: " << file.string() << ": cannot be read\n";
    return std::nullopt;
  }
  std::string why;
  std::optional<Replay> replay = ReplayFile::Parse(bytes, why);
  if (!replay) err << "nuvoplay: " << file.string() << ": " << why << '\n';
  return replay;
}

// What the match came to, taken before the game's globals are reset.
struct Outcome {
  uint64_t ticks = 0;
  int32_t bestDailyGain = 0;
  uint64_t hash = 0;  // of the match at the replay's last step
  std::optional<MatchReplay::Difference> differed;
};

bool SetsUpTheMatch(Kind kind) {
  switch (kind) {
    case Kind::AddCow:
    case Kind::Cash:
    case Kind::SetDate:
    case Kind::Manure:
    case Kind::Ill:
    case Kind::Promote:
    case Kind::Speed: return true;
    default: return false;
  }
}

}  // namespace

int PlayReplay(PlayOptions options, const fs::path& file, std::ostream& out, std::ostream& err) {
  std::optional<Replay> replay = ReadReplay(file, err);
  if (!replay) return 2;
  const uint32_t lastStep = replay->records.empty() ? 0 : replay->records.back().step;
  const bool ended = replay->Ended();
  const int32_t recordedGain = ended ? replay->records.back().bestDailyGain : 0;
  const uint64_t recordedHash = ended ? replay->records.back().hash : 0;
  const uint32_t volumeSerial = replay->head.volumeSerial;

  Outcome outcome;
  options.framesEvery = kStepsPerFrame;
  options.setUp = [&replay] { matchReplay.Play(std::move(*replay)); };
  options.duringMatch = [&outcome, lastStep] {
    outcome.ticks = game.ticksRun;
    outcome.bestDailyGain = game.bestDailyGain;
    if (game.ticksRun == lastStep) {
      // What the player did after the last step ran is the replay's end.
      matchReplay.FeedStep(lastStep);
      outcome.hash = MatchReplay::MatchHash();
    }
    outcome.differed = matchReplay.Differed();
    // Nothing after the first difference tells anything more.
    if (outcome.differed && !game.matchOver) game.QuitMatch();
  };
  ScenarioStep run;
  run.kind = Kind::RunTicks;
  run.count = lastStep;
  run.fromMatchStart = true;
  ScenarioStep summary;
  summary.kind = Kind::PrintSummary;
  const int status = PlayScenario(options, {run, summary}, out, err);
  if (status != 0 && !outcome.differed) return status;

  // The end the file tells must be the end the match came to.
  const bool endDiffers = ended && (outcome.bestDailyGain != recordedGain || outcome.hash != recordedHash);
  if (!outcome.differed && (outcome.ticks < lastStep || endDiffers)) {
    outcome.differed = MatchReplay::Difference{static_cast<uint32_t>(outcome.ticks), 0, 0};
  }
  if (outcome.differed) {
    err << "nuvoplay: " << file.string() << ": the match differs from the replay at step " << outcome.differed->step
        << '\n';
    out << "{\"replay\":\"differs\",\"step\":" << outcome.differed->step << "}\n";
    return 1;
  }
  out << "{\"replay\":\"" << (ended ? "complete" : "cut") << "\",\"ticks\":" << outcome.ticks
      << ",\"volumeSerial\":" << volumeSerial
      << ",\"scaledScore\":" << ScaleScore(static_cast<float>(outcome.bestDailyGain)) << "}\n";
  return 0;
}

int RecordScenario(PlayOptions options, const std::vector<ScenarioStep>& steps, const fs::path& file, std::ostream& out,
                   std::ostream& err) {
  for (const ScenarioStep& step : steps) {
    if (SetsUpTheMatch(step.kind)) {
      err << "nuvoplay: line " << step.line << ": a set-up step has no place in a recorded match\n";
      return 2;
    }
  }
  const fs::path target = fs::absolute(file);
  options.setUp = [target] { matchReplay.RecordTo(target); };
  return PlayScenario(options, steps, out, err);
}
