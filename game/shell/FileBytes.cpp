/*
 * Reads a whole file into memory, and replaces a file by writing a temporary one and renaming it
 * over the target. The reader reports failure through errno, the writer through a text that is
 * empty on success.
 */
#include "game/shell/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  const bool failed = std::ferror(file);
  // Kept aside because fclose may change errno before the caller reads it.
  const int readErrno = errno;
  std::fclose(file);
  if (!failed) return bytes;
  errno = readErrno;
  return std::nullopt;
}

namespace {

// errno says why when it fails. The close is checked too: a full disk may
// only show when the last buffer goes out.
bool WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

// The target is touched only by the rename, after the temporary file is fully written and closed.
// On any failure the temporary file is removed.
std::string ReplaceFileBytes(const fs::path& target, const fs::path& temporary, const std::vector<uint8_t>& bytes) {
  std::string failure;
  std::error_code error;
  if (!WriteWholeFile(temporary, bytes)) {
    failure = std::strerror(errno);
  } else if (fs::rename(temporary, target, error); error) {
    failure = error.message();
  }
  if (!failure.empty()) fs::remove(temporary, error);
  return failure;
}
