/*
 * Gives tests real compressed data by handing their bytes to the external mscompress program. The
 * bytes go into a scratch file in the caller's folder, the shell runs the tool on it, and the file
 * it leaves is read back into memory. A tool that is missing or fails becomes a recorded test
 * failure and an empty optional, so callers must check before dereferencing.
 */
#include "game/shell/tests/SzddTestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

std::optional<fs::path> FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes an empty stream: the loop never runs and the result is nullopt.
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / program;
    std::error_code error;
    // With an error_code, status reports an unreadable candidate through error instead of
    // throwing, so the search goes on to the next folder.
    const auto perms = fs::status(candidate, error).permissions();
    if (!error && fs::is_regular_file(candidate, error) && (perms & fs::perms::owner_exec) != fs::perms::none) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> Mscompress(const std::vector<uint8_t>& original, const fs::path& folder) {
  const std::optional<fs::path> tool = FindOnPath("mscompress");
  if (!tool) {
    ADD_FAILURE() << "mscompress is not on the PATH: install the Debian package mscompress "
                     "(listed in scripts/deps)";
    return std::nullopt;
  }
  // mscompress writes "<name>_" beside its input.
  const fs::path input = folder / "original";
  const fs::path output = folder / "original_";
  WriteFileBytes(input, original);
  const std::string command = "'" + tool->string() + "' '" + input.string() + "' > /dev/null";
  const int status = std::system(command.c_str());
  if (status != 0 || !fs::exists(output)) {
    ADD_FAILURE() << command << " failed with status " << status;
    return std::nullopt;
  }
  std::vector<uint8_t> compressed = ReadFileBytes(output);
  // Callers reuse one folder for several inputs; a leftover output would satisfy the exists check
  // of a later run.
  fs::remove(input);
  fs::remove(output);
  return compressed;
}
