#pragma once

// A score sent by NuvoSite: the query of "sendscore.php", read and checked
// before anything is stored.

#include <cstddef>
#include <map>
#include <string>
#include <variant>

#include "game/score/ScoreCode.h"

// Query keys and their decoded values, as the HTTP layer hands them over.
using QueryParams = std::multimap<std::string, std::string>;

// Longest accepted entries, in characters.
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxEmailLength = 254;            // the longest address mail can deliver to
constexpr size_t kMaxRegistrationCodeLength = 64;  // NuvoSite lets the player type 64

struct Submission {
  std::string firstName;         // "nome"
  std::string surname;           // "cognome"
  std::string email;             // "email"
  std::string registrationCode;  // "codice"
  std::string scoreCode;         // "punteggio", exactly as sent
  DecodedScoreCode decoded;
  // Set by the site, never read from the query: a replay of this very code
  // was played through and matched it.
  bool verified = false;
};

// Why a submission is refused, in Italian, for the player.
struct Refusal {
  std::string message;
};

// The score code a request names, exactly as sent, and what it decodes to.
struct ScoreCodeSent {
  std::string text;
  DecodedScoreCode decoded;
};

// Reads "punteggio", checked as ReadSubmission checks it.
std::variant<ScoreCodeSent, Refusal> ReadScoreCode(const QueryParams& query);

// Reads the five keys. Each must appear once, hold well-formed UTF-8 with no
// control characters, and be neither empty (after trimming blanks) nor longer
// than its limit; the e-mail address must hold an at sign and a full stop; the
// score code must decode with matching check characters.
std::variant<Submission, Refusal> ReadSubmission(const QueryParams& query);
