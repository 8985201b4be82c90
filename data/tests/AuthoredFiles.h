#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The authored data files: as written in data/, and as the build hands them to
// the game folder (NUVO_DATA_BUILT, the same layout).

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of data/, named by its path there ("Levels/Buildings.txt").
inline std::string SourceFile(std::string_view name) {
  return ReadBytes(std::filesystem::path(NUVO_DATA_SOURCE) / name);
}

// A file as the build put it beside the game or into its assets.
inline std::string BuiltFile(std::string_view name) { return ReadBytes(std::filesystem::path(NUVO_DATA_BUILT) / name); }

// The lines of a narrow data file, each ended by CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}
