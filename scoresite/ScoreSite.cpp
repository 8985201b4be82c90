// The two pages of the site and the pages for HTTP errors.
#include "scoresite/ScoreSite.h"

#include <iostream>
#include <variant>

#include "scoresite/SitePages.h"

namespace {

// The store's own error text goes to the log alone; the visitor gets a general message with status
// 500.
SitePage DatabaseFailure(ScoreStore& store) {
  std::cerr << "scoresite: errore del database: " << store.LastError() << '\n';
  return {500, RenderMessagePage("Errore del sito", "Il sito non è disponibile in questo momento. Riprova più tardi.")};
}

// The reason must be a complete sentence in plain text: another is appended after it, and
// RenderMessagePage escapes the whole. Use this only where nothing was stored, since the page says
// so.
SitePage Refused(const std::string& reason, int status = 400) {
  return {status, RenderMessagePage("Punteggio non accettato", reason + " Nessun dato è stato registrato.")};
}

SitePage ReplayRefused(const std::string& reason, int status = 400) {
  return {status, RenderMessagePage("Partita non verificata", reason + " Il punteggio non potrà essere registrato.")};
}

}  // namespace

// Reading, verification and storing go in that order, and each refusal returns before store.Add is
// reached.
SitePage SendScorePage(ScoreStore& store, const QueryParams& query, std::chrono::sys_seconds now,
                       VerifiedCodes* verified) {
  const auto read = ReadSubmission(query);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return Refused(refusal->message);
  // A copy, because read is const and the verified mark may still have to be set.
  Submission submission = std::get<Submission>(read);
  // With a null verified the site takes scores without a replay, and this function leaves the
  // submission's mark as it was read.
  if (verified != nullptr) {
    if (!verified->Holds(submission.scoreCode, now)) {
      return Refused(
          "Il sito accetta solo punteggi di cui ha verificato la partita registrata, e per questo "
          "punteggio non ne ha ricevuta una valida.",
          403);
    }
    submission.verified = true;
  }

  switch (store.Add(submission, now)) {
    case ScoreStore::AddResult::kStored: return {200, RenderAcceptedPage(submission)};
    case ScoreStore::AddResult::kAlreadySent: return Refused("Questo punteggio è già stato inviato.");
    // Leaves the switch for the database error page below.
    case ScoreStore::AddResult::kFailed: break;
  }
  return DatabaseFailure(store);
}

SitePage SendReplayPage(ReplayChecker& checker, VerifiedCodes& verified, const QueryParams& query,
                        std::string_view body, std::chrono::sys_seconds now) {
  const auto read = ReadScoreCode(query);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return ReplayRefused(refusal->message);
  const auto& code = std::get<ScoreCodeSent>(read);
  // Checked before Check, so that an empty request neither takes up one of the few concurrent runs
  // nor starts a process.
  if (body.empty()) return ReplayRefused("Manca la partita registrata.");

  // Blocks this thread while the replay plays, up to the wall-clock limit; a busy checker answers
  // at once.
  const ReplayVerdict verdict = checker.Check(body, code.decoded);
  switch (verdict.kind) {
    case ReplayVerdict::Kind::kAccepted:
      // This is the link between the two pages: SendScorePage later asks Holds about the code of
      // the submission. The time remembered is the one passed in before the replay was played, not
      // the end of the run.
      verified.Remember(code.text, now);
      return {200, RenderMessagePage("Partita verificata",
                                     "La partita registrata corrisponde al punteggio, che ora può essere inviato.")};
    // This reason is written for the player and goes on the page, whereas the one of kFailed is
    // for the operator and goes only to the log below.
    case ReplayVerdict::Kind::kRefused: return ReplayRefused(verdict.reason);
    case ReplayVerdict::Kind::kBusy:
      return ReplayRefused("Il sito sta già verificando altre partite. Riprova tra qualche minuto.", 503);
    case ReplayVerdict::Kind::kFailed: break;
  }
  std::cerr << "scoresite: impossibile verificare una partita: " << verdict.reason << '\n';
  return {500, RenderMessagePage("Errore del sito",
                                 "Il sito non può verificare la partita in questo momento. "
                                 "Riprova più tardi.")};
}

SitePage HighScorePage(ScoreStore& store) {
  const auto best = store.Best(kHighScoreRows);
  // Nullopt means the read failed. An empty list is a success and gets a page saying that there
  // are no scores yet.
  if (!best) return DatabaseFailure(store);
  return {200, RenderHighScorePage(*best)};
}

SitePage StatusPage(int status) {
  switch (status) {
    case 404: return {status, RenderMessagePage("Pagina non trovata", "La pagina richiesta non esiste.")};
    case 405: return {status, RenderMessagePage("Richiesta non valida", "Questo metodo non è ammesso.")};
    case 413:
    case 414: return {status, RenderMessagePage("Richiesta troppo lunga", "La richiesta supera la lunghezza ammessa.")};
    // Other statuses keep their number and share a general text, so the HTTP layer may pass one
    // that has no case here.
    default:
      return {status, RenderMessagePage("Richiesta non valida", "Il sito non può rispondere a questa richiesta.")};
  }
}
