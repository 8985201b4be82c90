#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/tests/TempFolder.h"

// A TempFolder that is the current folder while the object lives, as the
// game folder is for the game.
class WorkingFolder : public TempFolder {
 public:
  WorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(Path()); }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
