#include "game/shell/ExpandArtFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "game/engine/ShowError.h"
#include "game/shell/SzddExpand.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kArtName = "Campolux.art";
constexpr const char* kDatName = "Campolux.dat";
constexpr const char* kTemporaryName = "Campolux.dat.tmp";

// The whole file, or nullopt with errno saying why it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) {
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

// errno says why when it fails.
bool WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// Writes beside the target and renames into place, so a crash mid-write
// leaves at worst a stray temporary file, never a half "Campolux.dat".
bool ReplaceDatFile(const fs::path& folder, const std::vector<uint8_t>& bytes) {
  const fs::path temporary = folder / kTemporaryName;
  std::string failure;
  std::error_code error;
  if (!WriteWholeFile(temporary, bytes)) {
    failure = std::strerror(errno);
  } else if (fs::rename(temporary, folder / kDatName, error); error) {
    failure = error.message();
  }
  if (failure.empty()) return true;
  fs::remove(temporary, error);
  return ShowError(kErrorGeneral, "Can't write %s: %s", kDatName, failure.c_str());
}

}  // namespace

bool ExpandArtFile(const fs::path& folder) {
  const fs::path art = folder / kArtName;
  std::error_code error;
  if (!fs::is_regular_file(art, error)) return true;  // nothing delivered
  const std::optional<std::vector<uint8_t>> compressed = ReadWholeFile(art);
  if (!compressed) {
    return ShowError(kErrorFileInvalid, "Can't read %s: %s", kArtName, std::strerror(errno));
  }
  const SzddResult expanded = SzddExpand(*compressed);
  if (!expanded) {
    // Keeping the damaged file lets a later start retry once it is replaced.
    return ShowError(kErrorFileInvalid, "%s: %s", kArtName, SzddErrorText(expanded.error));
  }
  if (!ReplaceDatFile(folder, expanded.bytes)) return false;
  fs::remove(art, error);
  if (error) {
    return ShowError(kErrorGeneral, "Can't delete %s: %s", kArtName, error.message().c_str());
  }
  return true;
}
