#include "game/shell/GameFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>


namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadGameFile(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file);
  const int readErrno = errno;
  std::fclose(file);
  if (!failed) return bytes;
  errno = readErrno;
  return std::nullopt;
}

std::string ReplaceGameFile(const fs::path& target, const fs::path& temporary, const std::vector<uint8_t>& bytes) {
  // A temporary that cannot be made is not ours to remove: the name may
  // belong to something else.
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeErrno = errno;
  // The close is checked too: a full disk may only show when the last
  // buffer goes out.
  const bool closed = std::fclose(file) == 0;
  std::string failure;
  std::error_code error;
  if (!written || !closed) {
    failure = std::strerror(written ? errno : writeErrno);
  } else if (fs::rename(temporary, target, error); error) {
    failure = error.message();
  }
  if (!failure.empty()) fs::remove(temporary, error);
  return failure;
}
