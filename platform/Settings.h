#pragma once

// The per-user settings file that stands in for the registry value of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The per-user settings of a program: named 32-bit values kept in a small
// text file "$XDG_CONFIG_HOME/<company>/<program>" (default ~/.config), one
// "Name=value" line each.
class SettingsStore {
 public:
  SettingsStore(const std::string& company, const std::string& program);
  explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The value, or nothing when the file or the name is missing or damaged.
  std::optional<uint32_t> Read(const std::string& name) const;

  // Stores the value, creating the file and its folders; false on failure.
  bool Write(const std::string& name, uint32_t value) const;

  const std::filesystem::path& File() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace platform
