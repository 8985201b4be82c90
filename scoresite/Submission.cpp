// Reading and checking a submitted score.
#include "scoresite/Submission.h"

#include <cctype>
#include <optional>

#include "scoresite/Utf8.h"

namespace {

// What ReadField needs for one query key: where to find the value, how refusals call it, and its
// limit in characters, not bytes.
struct Field {
  const char* key;
  const char* name;  // as a sentence names it: "il nome"
  size_t maxLength;
};

constexpr Field kFirstName = {"nome", "il nome", kMaxNameLength};
constexpr Field kSurname = {"cognome", "il cognome", kMaxNameLength};
constexpr Field kEmail = {"email", "l'indirizzo e-mail", kMaxEmailLength};
constexpr Field kRegistrationCode = {"codice", "il codice di registrazione", kMaxRegistrationCodeLength};
constexpr Field kScoreCode = {"punteggio", "il codice del punteggio", kScoreCodeLength};

// Makes a field's name fit the start of a sentence: "il nome" becomes "Il nome". Changing one byte
// is enough because the names start with ASCII letters.
std::string Capitalised(const char* name) {
  std::string text = name;
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Works on bytes: those of a multi-byte character are 0x80 or above, so "è" passes while a tab or
// newline does not.
bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Strips only spaces; a tab stays and is refused later as a control character. " Anna  " has its
// first letter at 1 and its last at 4, so 4 - 1 + 1 = 4 characters are kept.
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The field's trimmed value, or the refusal in `refusal`.
std::optional<std::string> ReadField(const QueryParams& query, const Field& field, Refusal& refusal) {
  // The query is a multimap, so a key can occur twice; that is refused rather than choosing one of
  // the values.
  const size_t count = query.count(field.key);
  if (count > 1) {
    refusal.message = "La richiesta contiene più volte " + std::string(field.name) + ".";
    return std::nullopt;
  }
  // A missing key and a blank value both end up empty and get the same message.
  const std::string value = count == 0 ? std::string() : TrimBlanks(query.find(field.key)->second);
  if (value.empty()) {
    refusal.message = "Manca " + std::string(field.name) + ".";
    return std::nullopt;
  }
  const auto length = Utf8Length(value);
  if (!length || HasControlCharacter(value)) {
    refusal.message = Capitalised(field.name) + " contiene caratteri non validi.";
    return std::nullopt;
  }
  // The limit is inclusive: a name of 64 characters passes and one of 65 is refused, however many
  // bytes they take.
  if (*length > field.maxLength) {
    refusal.message =
        Capitalised(field.name) + " è troppo lungo (al massimo " + std::to_string(field.maxLength) + " caratteri).";
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Looks at no other key, so it also serves a query without the player's details.
std::variant<ScoreCodeSent, Refusal> ReadScoreCode(const QueryParams& query) {
  Refusal refusal;
  const auto scoreCode = ReadField(query, kScoreCode, refusal);
  if (!scoreCode) return refusal;
  const auto decoded = DecodeScoreCode(*scoreCode);
  if (!decoded) return Refusal{"Il codice del punteggio non è valido."};
  return ScoreCodeSent{*scoreCode, *decoded};
}

// Stops at the first field refused, in the order read here, so the player is told of one mistake
// at a time.
std::variant<Submission, Refusal> ReadSubmission(const QueryParams& query) {
  Refusal refusal;
  const auto firstName = ReadField(query, kFirstName, refusal);
  if (!firstName) return refusal;
  const auto surname = ReadField(query, kSurname, refusal);
  if (!surname) return refusal;
  const auto email = ReadField(query, kEmail, refusal);
  if (!email) return refusal;
  if (email->find('@') == std::string::npos || email->find('.') == std::string::npos) {
    return Refusal{"L'indirizzo e-mail non è valido."};
  }
  const auto registrationCode = ReadField(query, kRegistrationCode, refusal);
  if (!registrationCode) return refusal;
  const auto scoreCode = ReadScoreCode(query);
  if (const auto* refused = std::get_if<Refusal>(&scoreCode)) return *refused;
  const auto& [code, decoded] = std::get<ScoreCodeSent>(scoreCode);

  // verified is not listed and keeps its default of false.
  return Submission{*firstName, *surname, *email, *registrationCode, code, decoded};
}
