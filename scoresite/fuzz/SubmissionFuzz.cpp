// A submission's five values from arbitrary bytes: reading it never fails
// badly, and what it accepts is well-formed and renders without live markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "scoresite/SitePages.h"
#include "scoresite/Submission.h"
#include "scoresite/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The values are separated by zero bytes, in this key order.
  static const char* const kKeys[] = {"nome", "cognome", "email", "codice", "punteggio"};
  QueryParams query;
  std::string value;
  size_t key = 0;
  for (size_t i = 0; i <= size && key < 5; ++i) {
    if (i == size || data[i] == 0) {
      query.emplace(kKeys[key++], value);
      value.clear();
    } else {
      value += static_cast<char>(data[i]);
    }
  }

  const auto read = ReadSubmission(query);
  if (const auto* submission = std::get_if<Submission>(&read)) {
    if (!Utf8Length(submission->firstName) || !Utf8Length(submission->email)) std::abort();
    const std::string page = RenderAcceptedPage(*submission);
    if (page.find("<", page.find("Grazie, ")) < page.find("<strong>")) std::abort();
  }
  return 0;
}
