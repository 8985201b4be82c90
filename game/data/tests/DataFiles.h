#pragma once

// The loaders' test data: complete files kept in tests/data, and the texts
// of the error reports a load made.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/kit/ErrorCapture.h"
#include "tests/kit/Utf16Bytes.h"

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

// The texts of the reports made so far, each checked to carry the general code.
inline std::vector<std::string> ReportTexts(const ErrorCapture& errors) {
  std::vector<std::string> texts;
  for (const ErrorReport& r : errors.reports) {
    EXPECT_EQ(r.code, kErrorGeneral) << r.text;
    texts.push_back(r.text);
  }
  return texts;
}
