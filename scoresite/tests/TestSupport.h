#pragma once

// Helpers shared by the score site's tests: a scratch folder per test, a
// valid submission, and query strings encoded the way NuvoSite sends them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/score/ScoreCode.h"
#include "scoresite/Submission.h"

// A fresh folder named after the running test and the process, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("scoresite_" + std::string(test->test_suite_name()) + "_" + test->name() + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

// A submission NuvoSite could send, with the score code of scaledScore.
inline Fields ValidFields(int32_t scaledScore = 123'456, uint32_t serial = 3'735'928'559u) {
  return {{"punteggio", EncodeScoreCode(scaledScore, serial)},
          {"nome", "Mario"},
          {"cognome", "Rossi"},
          {"email", "mario.rossi@example.it"},
          {"codice", "ABC123"}};
}

// A checked submission of scaledScore, for the stores themselves.
inline Submission MakeSubmission(const std::string& name, int32_t scaledScore, uint32_t serial) {
  const std::string code = EncodeScoreCode(scaledScore, serial);
  return {name, "Rossi", "a@b.it", "REG", code, *DecodeScoreCode(code)};
}

inline Fields With(Fields fields, const std::string& key, const std::string& value) {
  for (auto& field : fields) {
    if (field.first == key) field.second = value;
  }
  return fields;
}

inline Fields Without(Fields fields, const std::string& key) {
  std::erase_if(fields, [&](const auto& field) { return field.first == key; });
  return fields;
}

inline QueryParams ToQuery(const Fields& fields) { return QueryParams(fields.begin(), fields.end()); }

// Every byte outside the unreserved set as %XX, as a browser encodes a query value.
inline std::string PercentEncode(const std::string& text) {
  std::string encoded;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      encoded += hex;
    }
  }
  return encoded;
}

inline std::string QueryString(const Fields& fields) {
  std::string query;
  for (const auto& [key, value] : fields) query += (query.empty() ? "" : "&") + key + "=" + PercentEncode(value);
  return query;
}
