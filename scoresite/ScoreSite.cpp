// The two pages of the site and the pages for HTTP errors.
#include "scoresite/ScoreSite.h"

#include <iostream>
#include <variant>

#include "scoresite/SitePages.h"

namespace {

SitePage DatabaseFailure(ScoreStore& store) {
  std::cerr << "scoresite: errore del database: " << store.LastError() << '\n';
  return {500, RenderMessagePage("Errore del sito", "Il sito non è disponibile in questo momento. Riprova più tardi.")};
}

SitePage Refused(const std::string& reason) {
  return {400, RenderMessagePage("Punteggio non accettato", reason + " Nessun dato è stato registrato.")};
}

}  // namespace

SitePage SendScorePage(ScoreStore& store, const QueryParams& query, std::chrono::sys_seconds now) {
  const auto read = ReadSubmission(query);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return Refused(refusal->message);
  const auto& submission = std::get<Submission>(read);

  switch (store.Add(submission, now)) {
    case ScoreStore::AddResult::kStored: return {200, RenderAcceptedPage(submission)};
    case ScoreStore::AddResult::kAlreadySent: return Refused("Questo punteggio è già stato inviato.");
    case ScoreStore::AddResult::kFailed: break;
  }
  return DatabaseFailure(store);
}

SitePage HighScorePage(ScoreStore& store) {
  const auto best = store.Best(kHighScoreRows);
  if (!best) return DatabaseFailure(store);
  return {200, RenderHighScorePage(*best)};
}

SitePage StatusPage(int status) {
  switch (status) {
    case 404: return {status, RenderMessagePage("Pagina non trovata", "La pagina richiesta non esiste.")};
    case 405: return {status, RenderMessagePage("Richiesta non valida", "Questo metodo non è ammesso.")};
    case 413:
    case 414: return {status, RenderMessagePage("Richiesta troppo lunga", "La richiesta supera la lunghezza ammessa.")};
    default:
      return {status, RenderMessagePage("Richiesta non valida", "Il sito non può rispondere a questa richiesta.")};
  }
}
