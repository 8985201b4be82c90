#include "tools/nuvoplay/BalanceRun.h"

#include <cstdio>
#include <vector>

#include "game/accounts/Calendar.h"
#include "game/score/ScorePoints.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"

const char* const kBalanceCsvHeader =
    "month,date,cash,farm_value,herd,milk_sold,milk_price,night,night_charge,score,bankrupt,start_value";

namespace {

// Few frames are drawn: the run is about the farm, not the picture.
constexpr uint32_t kStepsPerFrame = 60;

const char* NightName(Game::NightVerdict verdict) {
  switch (verdict) {
    case Game::NightVerdict::kPrize: return "prize";
    case Game::NightVerdict::kTax: return "tax";
    case Game::NightVerdict::kLowMilkFine: return "low_milk_fine";
    case Game::NightVerdict::kHighMilkFine: return "high_milk_fine";
    default: return "none";
  }
}

// Watches the match between passes: lets the strategy act when the clock
// shows a new hour and writes a line when the night has closed a month.
class BalanceRecorder {
 public:
  BalanceRecorder(Strategy& strategy, std::ostream& csv) : strategy_(strategy), csv_(csv) {}

  void DuringMatch() {
    if (game.ticksRun == 0 || finished_) return;  // the match has not begun, or is lost
    if (!started_) {
      started_ = true;
      // The clock at top speed, as its button takes it there.
      while (ExecuteAction(GameAction{ActionKind::kFaster})) {
      }
      month_ = calendar.month;
      hour_ = calendar.hours;
      strategy_.ActEachHour();
    }
    if (calendar.month != month_) {
      month_ = calendar.month;
      WriteMonth();
      finished_ = game.matchOver;
    }
    if (calendar.hours != hour_ && !game.matchOver) {
      hour_ = calendar.hours;
      strategy_.ActEachHour();
    }
    if (!game.matchOver) strategy_.ActOften();
  }

 private:
  void WriteMonth() {
    ++monthsPlayed_;
    char line[256];
    std::snprintf(line, sizeof line, "%u,%04u-%02u,%.2f,%.2f,%u,%.2f,%.4f,%s,%.2f,%lld,%d,%.2f\n", monthsPlayed_,
                  calendar.year, calendar.month, game.cash, game.cash + game.goodsValue, game.cowCount,
                  game.milkSold - milkSoldBefore_, game.milkUnitValue, NightName(game.lastNight), game.lastNightCharge,
                  static_cast<long long>(kPointsPerGain * game.bestDailyGain), game.matchOver ? 1 : 0, game.startWorth);
    csv_ << line;
    milkSoldBefore_ = game.milkSold;
  }

  Strategy& strategy_;
  std::ostream& csv_;
  bool started_ = false;
  bool finished_ = false;
  uint32_t month_ = 0;
  uint32_t hour_ = 0;
  uint32_t monthsPlayed_ = 0;
  float milkSoldBefore_ = 0.0f;
};

// The calendar moment months after a match's start: 07:00 of that month.
ClockMoment MonthsAfterStart(uint32_t months) {
  const uint32_t index = Calendar::kMatchStartMonth - 1 + months;
  return ClockMoment{Calendar::kMatchStartYear + index / 12, index % 12 + 1, 7, 0};
}

}  // namespace

int PlayBalance(PlayOptions options, Strategy& strategy, uint32_t months, std::ostream& csv, std::ostream& err) {
  ScenarioStep begin;
  begin.kind = ScenarioStep::Kind::RunTicks;
  begin.count = 1;
  ScenarioStep run;
  run.kind = ScenarioStep::Kind::RunUntil;
  run.until = MonthsAfterStart(months);
  const std::vector<ScenarioStep> steps = {begin, run};

  csv << kBalanceCsvHeader << '\n';
  BalanceRecorder recorder(strategy, csv);
  options.framesEvery = kStepsPerFrame;
  options.duringMatch = [&recorder] { recorder.DuringMatch(); };
  std::ostream nowhere(nullptr);  // the scenario writes no summaries
  return PlayScenario(options, steps, nowhere, err);
}
