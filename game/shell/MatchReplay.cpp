#include "game/shell/MatchReplay.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "game/accounts/Calendar.h"
#include "game/engine/Random.h"
#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/shell/SavedMatch.h"
#include "platform/LocalTime.h"

namespace fs = std::filesystem;

MatchReplay matchReplay;

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
// "2027-01-02_14-25-23", as platform::LocalTimeStamp gives it.
constexpr size_t kStampLength = 19;

uint64_t Fnv1a(uint64_t hash, std::span<const uint8_t> bytes) {
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * kFnvPrime;
  return hash;
}

// A replay's file name: the date and time it began, and from the second
// match within that second on, its number ("<stamp>-2.rpl"). Ordered by both,
// as the matches were played: the names alone would put "-10" before "-2"
// and the first of a second after the others.
struct ReplayName {
  std::string stamp;
  int number = 1;
  fs::path file;  // as found in the folder

  static ReplayName Of(const fs::path& file) {
    const std::string stem = file.stem().string();
    ReplayName name{stem, 1, file.filename()};
    const size_t dash = stem.size() > kStampLength ? stem.find('-', kStampLength) : std::string::npos;
    int number = 0;
    const char* end = stem.data() + stem.size();
    if (dash == kStampLength && std::from_chars(stem.data() + dash + 1, end, number).ptr == end && number > 1) {
      name.stamp = stem.substr(0, dash);
      name.number = number;
    }
    return name;
  }
  std::string FileName() const { return stamp + (number > 1 ? "-" + std::to_string(number) : std::string{}) + ".rpl"; }
  bool operator<(const ReplayName& other) const {
    return std::tie(stamp, number) < std::tie(other.stamp, other.number);
  }
};

}  // namespace

void MatchReplay::RecordInto(const fs::path& folder) { folder_ = folder; }

void MatchReplay::RecordTo(const fs::path& file) { once_ = file; }

void MatchReplay::Play(Replay replay) {
  playback_ = std::move(replay);
  next_ = 0;
  differed_.reset();
}

uint32_t MatchReplay::SeedClock(uint32_t clock) const { return Playing() ? playback_->head.seedClock : clock; }

uint64_t MatchReplay::MatchHash() {
  // The credits roll in the side panel, not on the farm: a player may watch
  // them or not, and the match is the same.
  const uint8_t creditsRunning = std::exchange(game.creditsRunning, 0);
  const int32_t creditsOffset = std::exchange(game.creditsOffset, 0);
  const std::vector<uint8_t> image = WriteSavedMatch(game, game.volumeSerial);
  game.creditsRunning = creditsRunning;
  game.creditsOffset = creditsOffset;
  uint64_t hash = Fnv1a(kFnvOffset, image);
  const uint32_t state = static_cast<uint32_t>(RandomState());
  const uint8_t random[4] = {static_cast<uint8_t>(state), static_cast<uint8_t>(state >> 8),
                             static_cast<uint8_t>(state >> 16), static_cast<uint8_t>(state >> 24)};
  return Fnv1a(hash, random);
}

void MatchReplay::MatchStarted(uint32_t seedClock) {
  if (Playing()) {
    game.volumeSerial = playback_->head.volumeSerial;
    const std::vector<uint8_t>& saved = playback_->head.savedGame;
    // A replay of a saved match goes on from its saved game, as the game
    // loads one before the match's first step.
    if (!saved.empty()) {
      if (!game.LoadSavedBytes(saved, "replay")) differed_ = Difference{};
      return;
    }
    SetRandomState(playback_->head.randomState);
  }
  Begin(ReplayHead{game.volumeSerial, seedClock, RandomState(), {}});
}

void MatchReplay::MatchLoaded(std::span<const uint8_t> savedGame) {
  if (Playing()) SetRandomState(playback_->head.randomState);
  Begin(ReplayHead{game.volumeSerial, 0, RandomState(), std::vector<uint8_t>(savedGame.begin(), savedGame.end())});
}

void MatchReplay::Begin(ReplayHead head) {
  startTicks_ = game.ticksRun;
  lastHour_ = static_cast<int32_t>(calendar.hours);
  out_.close();
  bytes_.clear();
  recording_ = false;
  if (Playing()) return;
  oneFile_ = !once_.empty();
  file_ = oneFile_ ? std::exchange(once_, {}) : !folder_.empty() ? NextFile() : fs::path{};
  if (file_.empty()) return;
  bytes_ = ReplayFile::Head(head);
  headBytes_ = bytes_.size();
  out_.open(file_, std::ios::binary | std::ios::trunc);
  // A replay that cannot be written leaves the match as it is.
  recording_ = out_.good();
  if (recording_) out_.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  out_.flush();
}

fs::path MatchReplay::NextFile() {
  std::error_code error;
  fs::create_directories(folder_, error);
  std::vector<ReplayName> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    if (entry.path().extension() == ".rpl") kept.push_back(ReplayName::Of(entry.path()));
  }
  std::sort(kept.begin(), kept.end());
  ReplayName next{platform::LocalTimeStamp(), 1, {}};
  // Matches within one second share the stamp: the new one counts on from
  // the last, so it never takes the name of one removed below.
  if (!kept.empty() && kept.back().stamp == next.stamp) next.number = kept.back().number + 1;
  // The new file is one of those kept.
  for (size_t i = 0; i + kKept <= kept.size(); ++i) fs::remove(folder_ / kept[i].file, error);
  return folder_ / next.FileName();
}

void MatchReplay::Append(const ReplayRecord& record) {
  if (!recording_) return;
  const std::vector<uint8_t> bytes = ReplayFile::Record(record);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  // Written through at once: a game that dies leaves the match up to here.
  out_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
}

void MatchReplay::FeedStep(uint64_t ticksRun) {
  if (!Playing() || differed_) return;
  const std::vector<ReplayRecord>& records = playback_->records;
  const uint32_t step = StepOf(ticksRun);
  while (next_ < records.size() && records[next_].kind == ReplayRecord::Kind::kAction && records[next_].step == step) {
    // What the recorded match could do, this one must be able to.
    const GameAction& action = records[next_++].action;
    if (!CheckAction(action).allowed) {
      differed_ = Difference{step, 0, 0};
      return;
    }
    ExecuteAction(action);
  }
}

void MatchReplay::NoteAction(uint64_t ticksRun, const GameAction& action) {
  ReplayRecord record;
  record.kind = ReplayRecord::Kind::kAction;
  record.step = StepOf(ticksRun);
  record.action = action;
  Append(record);
}

void MatchReplay::AfterStep(uint64_t ticksRun) {
  const int32_t hour = static_cast<int32_t>(calendar.hours);
  if (hour == lastHour_) return;
  lastHour_ = hour;
  if (!recording_ && !Playing()) return;
  const uint64_t hash = MatchHash();
  const uint32_t step = StepOf(ticksRun);
  if (!Playing()) {
    ReplayRecord record;
    record.kind = ReplayRecord::Kind::kCheckpoint;
    record.step = step;
    record.hash = hash;
    Append(record);
    return;
  }
  if (differed_) return;
  const std::vector<ReplayRecord>& records = playback_->records;
  if (next_ < records.size() && records[next_].kind == ReplayRecord::Kind::kCheckpoint) {
    const ReplayRecord& expected = records[next_++];
    if (expected.step != step || expected.hash != hash) differed_ = Difference{expected.step, expected.hash, hash};
  }
}

ReplayRecord MatchReplay::EndRecord(uint64_t ticksRun) const {
  ReplayRecord end;
  end.kind = ReplayRecord::Kind::kEnd;
  end.step = StepOf(ticksRun);
  end.bestDailyGain = game.bestDailyGain;
  end.score = ScaleScore(static_cast<float>(game.bestDailyGain));
  end.hash = MatchHash();
  return end;
}

std::vector<uint8_t> MatchReplay::WithEnd(uint64_t ticksRun) const {
  if (!recording_) return {};
  std::vector<uint8_t> bytes = bytes_;
  const std::vector<uint8_t> record = ReplayFile::Record(EndRecord(ticksRun));
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

void MatchReplay::MatchEnded(uint64_t ticksRun) {
  // A match that ends before its first step (a saved game loaded at once in
  // its place) has nothing to replay.
  const bool empty = recording_ && StepOf(ticksRun) == 0 && bytes_.size() == headBytes_;
  if (recording_ && !empty) Append(EndRecord(ticksRun));
  out_.close();
  recording_ = false;
  if (empty) {
    std::error_code error;
    fs::remove(file_, error);
    // The one file asked for is the next match's: a saved game loaded in
    // place of one that never ran is that match.
    if (oneFile_) once_ = file_;
  }
}

void MatchReplay::Reset() { *this = MatchReplay{}; }
