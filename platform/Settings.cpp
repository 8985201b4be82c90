/*
 * Keeps named numbers in a text file that is read afresh on each call, so no values are cached
 * between calls. Read parses the whole file and picks one name; Write parses it, changes one entry
 * and replaces the file with the full set, sorted by name. Lines the parser skips are therefore
 * gone after the next Write.
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {

namespace {

std::filesystem::path ConfigHome() {
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config";
  }
  return std::filesystem::current_path();
}

// Reads every well-formed "Name=number" line; anything else is skipped.
std::map<std::string, uint32_t> ReadAll(const std::filesystem::path& file) {
  std::map<std::string, uint32_t> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    const std::string number = line.substr(eq + 1);
    char* end = nullptr;
    const unsigned long value = std::strtoul(number.c_str(), &end, 10);
    // "Level=12x" stops at the x and is skipped, as is 4294967296, one past the range. A repeated
    // name keeps its last value.
    if (number.empty() || *end != '\0' || value > UINT32_MAX) continue;
    values[line.substr(0, eq)] = static_cast<uint32_t>(value);
  }
  return values;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& company, const std::string& program)
    : file_(ConfigHome() / company / program) {}

std::optional<uint32_t> SettingsStore::Read(const std::string& name) const {
  const auto values = ReadAll(file_);
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool SettingsStore::Write(const std::string& name, uint32_t value) const {
  // A name such as "a=b" would be split at its first '=' when read back.
  if (name.empty() || name.find_first_of("=\n") != std::string::npos) return false;
  auto values = ReadAll(file_);
  values[name] = value;

  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // Written beside the file and renamed over it, so a crash never leaves half a file.
  const std::filesystem::path temporary = file_.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& [key, number] : values) out << key << '=' << number << '\n';
    // Flushing here reports a failed write while the old file is still in place.
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temporary, file_, error);
  return !error;
}

}  // namespace platform
