#include "site/ScoreFile.h"

#include <algorithm>
#include <fstream>

namespace site {
namespace {

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// The code in the file, or a problem. One byte more than a code is read, to
// tell a code from a longer file without reading the whole of it.
ScoreFileRead ReadCode(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {"", "cannot be read"};
  char bytes[kScoreCodeLength + 1];
  in.read(bytes, sizeof bytes);
  if (in.bad()) return {"", "cannot be read"};
  auto size = static_cast<size_t>(in.gcount());
  if (size == 0) return {"", ""};  // an empty file is taken as no score, not as damage
  if (size != kScoreCodeLength) {
    return {"", "is not " + std::to_string(kScoreCodeLength) + " bytes long"};
  }
  if (!std::all_of(bytes, bytes + size, IsPrintable)) return {"", "holds unprintable bytes"};
  return {std::string(bytes, size), ""};
}

}  // namespace

ScoreFileRead TakeScoreFile(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / kScoreFileName;
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) {
    return {"", std::string(kScoreFileName) + " is not a plain file and was left alone"};
  }
  ScoreFileRead read = ReadCode(file);
  if (!read.problem.empty()) read.problem = std::string(kScoreFileName) + " " + read.problem;
  if (!std::filesystem::remove(file, error) && error) {
    read.problem +=
        (read.problem.empty() ? "" : "; ") + std::string(kScoreFileName) + " could not be deleted: " + error.message();
  }
  return read;
}

}  // namespace site
