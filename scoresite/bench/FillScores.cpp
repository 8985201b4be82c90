// scoresite_fill DATABASE COUNT [QUERIES FRESH]: stores COUNT accepted scores
// through the site's own checks, for load runs against a database of
// realistic size; optionally also writes FRESH more submissions, not stored,
// one query string a line, for a load run of "sendscore.php".
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/score/ScoreCode.h"
#include "scoresite/ScoreSite.h"

namespace {

QueryParams Entry(int i) {
  // Scores spread over the range with many ties; serials distinct per entry.
  const int32_t scaled = (i * 7919) % 2'000'000;
  const auto serial = static_cast<uint32_t>(1'000'000 + i);
  return {{"punteggio", EncodeScoreCode(scaled, serial)},
          {"nome", "Giocatore" + std::to_string(i)},
          {"cognome", "Prova"},
          {"email", "giocatore" + std::to_string(i) + "@example.it"},
          {"codice", "REG" + std::to_string(i)}};
}

// Every value is letters, digits, "@" and ".": nothing to percent-encode.
std::string QueryLine(const QueryParams& query) {
  std::string line;
  for (const auto& [key, value] : query) line += (line.empty() ? "" : "&") + key + "=" + value;
  return line;
}

bool ReadCount(const char* text, int& count) {
  const char* end = text + std::char_traits<char>::length(text);
  return std::from_chars(text, end, count).ptr == end && count >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  int fresh = 0;
  if ((argc != 3 && argc != 5) || !ReadCount(argv[2], count) || (argc == 5 && !ReadCount(argv[4], fresh))) {
    std::fprintf(stderr, "Uso: scoresite_fill DATABASE QUANTI [FILE_RICHIESTE QUANTE]\n");
    return 2;
  }
  std::string error;
  const auto store = ScoreStore::Open(argv[1], error);
  if (!store) {
    std::fprintf(stderr, "scoresite_fill: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto start = std::chrono::sys_seconds(std::chrono::seconds(1'700'000'000));
  int stored = 0;
  for (int i = 0; i < count; ++i) {
    if (SendScorePage(*store, Entry(i), start + std::chrono::seconds(i)).status == 200) ++stored;
  }
  std::printf("scoresite_fill: %d punteggi registrati, %lld in tutto\n", stored,
              static_cast<long long>(store->Count()));

  if (argc == 5) {
    std::ofstream queries(argv[3]);
    for (int i = count; i < count + fresh; ++i) queries << QueryLine(Entry(i)) << '\n';
    if (!queries) {
      std::fprintf(stderr, "scoresite_fill: impossibile scrivere %s\n", argv[3]);
      return 1;
    }
  }
  return stored == count ? 0 : 1;
}
