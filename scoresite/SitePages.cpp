// Rendering of the site's pages. Every text that came from outside goes
// through EscapeHtml; the rest is the site's own markup.
#include "scoresite/SitePages.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "game/score/ScorePoints.h"

namespace {

// The template is cut where the title goes, so its pieces are not complete HTML by themselves.
// This one ends inside the title element; RenderPage must join them in order.
constexpr std::string_view kTemplateHead = R"(<!DOCTYPE html>
<html lang="it">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";

// Closes the title element after adding the site's name, and ends inside the heading, where
// RenderPage puts the title again without that name. The num and verified classes are used by the
// high-score table.
constexpr std::string_view kTemplateStyle = R"( - Nuvo Goes Online</title>
<style>
body { font-family: Verdana, "DejaVu Sans", sans-serif; background: #f4f1e8; color: #2b2b2b; margin: 0; }
header { background: #3d6b35; color: #fff; padding: 0.6em 1.2em; }
header h1 { margin: 0; font-size: 1.3em; }
main { max-width: 44em; margin: 1em auto; padding: 0 1em; }
h2 { color: #3d6b35; font-size: 1.15em; }
table { border-collapse: collapse; width: 100%; background: #fff; }
th, td { padding: 0.3em 0.6em; border-bottom: 1px solid #ddd; text-align: left; }
th { background: #e3ecd9; }
td.num { text-align: right; }
.verified { color: #3d6b35; white-space: nowrap; }
footer { max-width: 44em; margin: 1.5em auto; padding: 0 1em; font-size: 0.85em; }
a { color: #3d6b35; }
</style>
</head>
<body>
<header><h1>Nuvo Goes Online</h1></header>
<main>
<h2>)";

constexpr std::string_view kTemplateFoot = R"(
</main>
<footer><a href="highscore.php">Classifica</a></footer>
</body>
</html>
)";

// A score whose replay the site played through and found matching its code.
constexpr std::string_view kVerifiedMark = "<span class=\"verified\">✓ verificato</span>";

}  // namespace

// One pass over the source, so the ampersands it adds are not escaped again. Apply it exactly once
// to a text: a second call would turn "&amp;" into "&amp;amp;". Bytes of multi-byte UTF-8
// characters match no case and pass unchanged.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string FormatScore(int32_t scaledScore) { return std::to_string(PointsOfScaledScore(scaledScore)); }

std::string FormatDate(std::chrono::sys_seconds time) {
  const std::time_t seconds = time.time_since_epoch().count();
  std::tm parts{};
  // gmtime_r fills the caller's own parts, so threads rendering pages at once share no buffer. It
  // gives null when the year does not fit an int, and the date then shows as a dash.
  if (gmtime_r(&seconds, &parts) == nullptr) return "-";
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900: at time zero they are 0 and 70, which gives
  // "01/01/1970".
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900);
  return text;
}

// Escapes the title but inserts bodyHtml as it stands, so callers pass a plain title and must
// already have escaped any outside text in the body.
std::string RenderPage(std::string_view title, std::string_view bodyHtml) {
  const std::string escapedTitle = EscapeHtml(title);
  std::string page;
  // Room for the title twice; the last 8 bytes cover the heading's end tag and line end, so the
  // appends need no further allocation.
  page.reserve(kTemplateHead.size() + kTemplateStyle.size() + kTemplateFoot.size() + 2 * escapedTitle.size() +
               bodyHtml.size() + 8);
  page.append(kTemplateHead).append(escapedTitle).append(kTemplateStyle).append(escapedTitle).append("</h2>\n");
  page.append(bodyHtml).append(kTemplateFoot);
  return page;
}

// The column of verified scores shows only where there is one to mark, so
// that a site that does not verify shows its table as it always has.
std::string RenderHighScorePage(const std::vector<RankedScore>& scores) {
  if (scores.empty()) return RenderPage("Classifica", "<p>Non è ancora stato inviato nessun punteggio.</p>");
  // Known before the first row is written, because the heading and the rows must agree on having
  // four cells or five.
  const bool anyVerified = std::any_of(scores.begin(), scores.end(), [](const RankedScore& s) { return s.verified; });

  // The paragraph stays open until the table begins, leaving room for the sentence on verified
  // scores.
  std::string body =
      "<p>Il punteggio è quello che il gioco mostra come Punti: 50 volte il miglior guadagno medio "
      "giornaliero della fattoria.";
  if (anyVerified)
    body.append(" Un punteggio verificato è uno di cui il sito ha rigiocato la partita trovandola uguale.");
  body.append("</p>\n<table>\n<tr><th>Pos.</th><th>Giocatore</th><th>Punteggio</th><th>Data</th>");
  body.append(anyVerified ? "<th>Partita</th></tr>\n" : "</tr>\n");
  // 128 bytes a row is only an estimate; longer names just make the string grow.
  body.reserve(body.size() + scores.size() * 128);
  for (size_t i = 0; i < scores.size(); ++i) {
    const RankedScore& score = scores[i];
    // The position is the index plus one, so scores must come already sorted, as Best returns
    // them. Equal scores still get different positions.
    body.append("<tr><td class=\"num\">").append(std::to_string(i + 1)).append("</td><td>");
    // The names are the only cells with text from outside; the others hold digits, a date or fixed
    // markup and need no escaping.
    body.append(EscapeHtml(score.firstName)).append(" ").append(EscapeHtml(score.surname));
    body.append("</td><td class=\"num\">").append(FormatScore(score.scaledScore));
    body.append("</td><td>").append(FormatDate(score.acceptedAt));
    // An unverified score still gets its cell, left empty, to keep the row as long as the heading.
    if (anyVerified) body.append("</td><td>").append(score.verified ? kVerifiedMark : "");
    body.append("</td></tr>\n");
  }
  body.append("</table>");
  return RenderPage("Classifica", body);
}

// The score shown comes from the decoded code, through the same FormatScore as the table, so both
// pages show the same number.
std::string RenderAcceptedPage(const Submission& submission) {
  const std::string body =
      "<p>Grazie, " + EscapeHtml(submission.firstName) + "! Il tuo punteggio di <strong>" +
      FormatScore(submission.decoded.scaledScore) +
      "</strong> è stato registrato.</p>\n<p><a href=\"highscore.php\">Guarda la classifica</a></p>";
  return RenderPage("Punteggio registrato", body);
}

// The message is escaped here and the title in RenderPage, so each is escaped once. Markup in a
// message would show as characters.
std::string RenderMessagePage(std::string_view title, std::string_view message) {
  return RenderPage(title, "<p>" + EscapeHtml(message) + "</p>");
}
