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

ReplayFileRead ReadReplay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {"", "cannot be read"};
  std::string bytes(kMaxReplayBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return {"", "cannot be read"};
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kMaxReplayBytes) return {"", "is longer than " + std::to_string(kMaxReplayBytes) + " bytes"};
  return {std::move(bytes), ""};
}

// Reads the file named name in folder with read, when it is a plain file,
// and deletes it; each problem is told with the file's name.
template <typename Read, typename Reader>
Read TakeFile(const std::filesystem::path& folder, const char* name, Reader read) {
  std::filesystem::path file = folder / name;
  std::error_code error;
  auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status))
    return {"", std::string(name) + " is not a plain file and was left alone"};
  Read taken = read(file);
  if (!taken.problem.empty()) taken.problem = std::string(name) + " " + taken.problem;
  if (!std::filesystem::remove(file, error) && error) {
    taken.problem +=
        (taken.problem.empty() ? "" : "; ") + std::string(name) + " could not be deleted: " + error.message();
  }
  return taken;
}

}  // namespace

ScoreFileRead TakeScoreFile(const std::filesystem::path& folder) {
  return TakeFile<ScoreFileRead>(folder, kScoreFileName, ReadCode);
}

ReplayFileRead TakeReplayFile(const std::filesystem::path& folder) {
  return TakeFile<ReplayFileRead>(folder, kReplayFileName, ReadReplay);
}

}  // namespace site
