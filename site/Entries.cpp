/*
 * Turns what the player typed into entries fit to send, and names the first problem that prevents
 * it. CheckEntries relies on NormalizeEntries having run: it tests names just for emptiness, so a
 * name of one blank would otherwise pass.
 */
#include "site/Entries.h"

#include "site/Utf8Text.h"

#include <string>

namespace site {
namespace {

// Blanks and control characters, as far as trimming is concerned.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7F'; }

// Returns a view into the caller's text, which must outlive it. Bytes of 0x80 and above are kept,
// because IsTrimmed compares them unsigned; accented letters at either end stay whole.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

std::string Normalize(std::string_view text, size_t maxChars) {
  // Trimmed again after the cut, which may end on a blank inside the text.
  return std::string(Trim(Utf8Prefix(Trim(text), maxChars)));
}

bool IsValidEMail(std::string_view eMail) {
  return Utf8Length(eMail) > 3 && eMail.find('@') != std::string_view::npos &&
         eMail.find('.') != std::string_view::npos;
}

}  // namespace

std::string CleanEntry(std::string_view text) {
  std::string cleaned(text);
  // Tabs and other control characters stay here; those at the ends go when the entries are
  // normalized.
  std::erase_if(cleaned, [](char c) { return c == ' ' || c == '&'; });
  return cleaned;
}

Entries NormalizeEntries(const Entries& entries) {
  return {Normalize(entries.firstName, kMaxNameChars), Normalize(entries.surname, kMaxNameChars),
          Normalize(entries.eMail, kMaxEMailChars), Normalize(entries.code, kMaxCodeChars)};
}

EntryProblem CheckEntries(const Entries& entries) {
  if (entries.firstName.empty() || entries.surname.empty()) return EntryProblem::MissingName;
  if (!IsValidEMail(entries.eMail)) return EntryProblem::InvalidEMail;
  // At least three characters are needed: "AB" is refused, "ABC" passes.
  if (Utf8Length(entries.code) <= 2) return EntryProblem::MissingCode;
  return EntryProblem::None;
}

const char* EntryProblemMessage(EntryProblem problem) {
  switch (problem) {
    case EntryProblem::MissingName: return "Inserisci il tuo nome e cognome prima di inviare il punteggio.";
    case EntryProblem::InvalidEMail: return "Inserisci un indirizzo e-mail valido.";
    case EntryProblem::MissingCode: return "Inserisci il Codice di Registrazione.";
    case EntryProblem::None: break;
  }
  return "";
}

}  // namespace site
