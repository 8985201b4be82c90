#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/engine/tests/ErrorCapture.h"

// The complete data files the tests load live in tests/data beside the loaders.
inline std::filesystem::path TestFilePath(const char* name) {
  const char* folder = std::getenv("NUVO_TEST_DATA");
  if (!folder) ADD_FAILURE() << "NUVO_TEST_DATA is not set: run the tests through ctest";
  return std::filesystem::path(folder ? folder : "tests/data") / name;
}

inline std::string ReadTestFile(const char* name) {
  std::ifstream in(TestFilePath(name), std::ios::binary);
  EXPECT_TRUE(in) << "missing test file " << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Strings.txt image of text: byte-order mark, then UTF-16 little-endian.
inline std::vector<uint8_t> Utf16File(std::u16string_view text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// The texts of the reports made so far, each checked to carry the general code.
inline std::vector<std::string> ReportTexts(const ErrorCapture& errors) {
  std::vector<std::string> texts;
  for (const ErrorReport& r : errors.reports) {
    EXPECT_EQ(r.code, kErrorGeneral) << r.text;
    texts.push_back(r.text);
  }
  return texts;
}
