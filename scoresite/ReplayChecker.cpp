// Judging the replayer's run: only a clean exit whose summary names a whole
// match with the code's machine serial and score accepts it.
#include "scoresite/ReplayChecker.h"

#include "scoresite/ReplayReport.h"

namespace {

ReplayVerdict Refused(std::string reason) { return {ReplayVerdict::Kind::kRefused, std::move(reason)}; }

// Acceptance here is provisional: status 0 only lets JudgeReplayRun go on to read the report, and
// its empty reason is never shown. Any status outside 0 to 2 is refused too.
ReplayVerdict JudgeExit(int status) {
  switch (status) {
    case 0: return {ReplayVerdict::Kind::kAccepted, ""};
    case 1: return Refused("La partita registrata non si ripete uguale: un controllo non corrisponde.");
    case 2: return Refused("Il file inviato non è una partita registrata valida.");
    default: return Refused("La verifica della partita non è riuscita.");
  }
}

}  // namespace

// Only a replayer that never started gives kFailed, since that says nothing about the match; every
// other bad end counts against the replay. The status is read only after kExited, and the output
// only after status 0.
ReplayVerdict JudgeReplayRun(const ReplayRun& run, const DecodedScoreCode& code) {
  switch (run.end) {
    case ReplayRun::End::kNotStarted: return {ReplayVerdict::Kind::kFailed, run.error};
    case ReplayRun::End::kTimedOut: return Refused("La verifica della partita ha superato il tempo ammesso.");
    case ReplayRun::End::kOutputTooLong: return Refused("La verifica della partita ha prodotto troppi dati.");
    case ReplayRun::End::kSignalled:
      return Refused("La verifica della partita si è interrotta: la partita supera i limiti ammessi.");
    case ReplayRun::End::kExited: break;
  }
  if (const ReplayVerdict verdict = JudgeExit(run.status); verdict.kind != ReplayVerdict::Kind::kAccepted) {
    return verdict;
  }
  const auto report = ReadReplayReport(run.output);
  if (!report) return Refused("Il risultato della verifica della partita non è leggibile.");
  if (report->replay != "complete") return Refused("La partita registrata è incompleta.");
  // Checked before the score, so a replay that differs in both is refused for its machine.
  if (report->volumeSerial != code.volumeSerial) {
    return Refused("La partita registrata è stata giocata su un altro computer.");
  }
  if (report->scaledScore != code.scaledScore) {
    return Refused("Il punteggio non è quello ottenuto nella partita registrata.");
  }
  return {ReplayVerdict::Kind::kAccepted, ""};
}

ReplayVerdict ReplayChecker::Check(std::string_view replay, const DecodedScoreCode& code) {
  // fetch_add returns the count before this call: with concurrentRuns at 2, a third overlapping
  // caller reads 2 and is turned away without waiting.
  if (running_.fetch_add(1) >= settings_.concurrentRuns) {
    // The refused caller was counted too; without this, each kBusy would use up a slot for good.
    --running_;
    return {ReplayVerdict::Kind::kBusy, ""};
  }
  const ReplayRun run = RunReplayer(settings_.replayer, settings_.gamePack, replay, settings_.limits);
  --running_;
  return JudgeReplayRun(run, code);
}
