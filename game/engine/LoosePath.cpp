#include "game/engine/LoosePath.h"

#include <string>
#include <system_error>

#include "game/engine/AsciiCompare.h"

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The entry of folder whose name equals part without regard to case. An
// exact spelling wins; among several others the byte-wise smallest, so the
// choice does not depend on the order the folder lists them in.
std::optional<fs::path> MatchInFolder(const fs::path& folder, std::string_view part) {
  std::error_code error;
  const fs::path exact = folder / std::string(part);
  if (fs::exists(exact, error)) return exact;

  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string candidate = it->path().filename().string();
    if (AsciiEqualNoCase(candidate, part) && (!best || candidate < *best)) best = std::move(candidate);
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

}  // namespace

std::optional<std::vector<std::string_view>> SplitAssetName(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::optional<fs::path> ResolveLoosePath(std::string_view name, const fs::path& base) {
  const auto parts = SplitAssetName(name);
  if (!parts) return std::nullopt;

  fs::path path = base;
  for (const std::string_view part : *parts) {
    const auto next = MatchInFolder(path, part);
    if (!next) return std::nullopt;
    path = *next;
  }
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return path;
}
