/*
 * Runs ExpandArtFile against real folders to check how the compressed Campolux.art becomes
 * Campolux.dat: with no input, a good file, a separate write folder, damaged data and a blocked
 * output. The fixture compresses a generated text anew for each test, so the expected bytes are at
 * hand without a stored sample. The call is judged by its result and the names left in the folder
 * and, where they matter, by the bytes and the reports caught in errors_.
 */
#include "game/shell/ExpandArtFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/shell/tests/SzddTestFiles.h"
#include "tests/kit/ErrorCapture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Directory iteration has no fixed order, so the names are sorted before they are compared. A
// leftover temporary file would show as an extra name; what lies inside subfolders is not listed.
std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class ExpandArtFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // Makes 7320 bytes: 180 lines of 24 bytes and 120 of 25, where the number has two digits. The
    // same 17 lines come round again and again, which gives the compressor long repeats, and the
    // text outgrows the 4096-byte window of the SZDD format.
    for (int i = 0; i < 300; ++i) {
      const std::string line = "Campo " + std::to_string(i % 17) + ", erba e fieno.\r\n";
      original_.insert(original_.end(), line.begin(), line.end());
    }
    // Mscompress gets the test's own folder and must leave nothing in it, since the tests compare
    // the folder's whole contents. An empty result stops the test before it is dereferenced.
    std::optional<Bytes> compressed = Mscompress(original_, folder_.Path());
    ASSERT_TRUE(compressed);
    compressed_ = *compressed;
  }

  fs::path Path(const char* name) const { return folder_.Path() / name; }

  TempFolder folder_;
  ErrorCapture errors_;
  Bytes original_;
  Bytes compressed_;
};

TEST_F(ExpandArtFileTest, WithoutArtFileNothingHappens) {
  EXPECT_TRUE(ExpandArtFile(folder_.Path()));
  EXPECT_TRUE(FolderContents(folder_.Path()).empty());
  EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(ExpandArtFileTest, GoodFileReplacesDatAndIsDeleted) {
  WriteFileBytes(Path("Campolux.art"), compressed_);
  WriteFileBytes(Path("Campolux.dat"), {'o', 'l', 'd'});
  EXPECT_TRUE(ExpandArtFile(folder_.Path()));
  EXPECT_EQ(FolderContents(folder_.Path()), std::vector<std::string>{"Campolux.dat"});
  EXPECT_TRUE(ReadFileBytes(Path("Campolux.dat")) == original_);
  EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(ExpandArtFileTest, WorksInTheCurrentFolderByDefault) {
  WriteFileBytes(Path("Campolux.art"), compressed_);
  // The current folder belongs to the whole process, so it is put back before any result is
  // checked.
  const fs::path previous = fs::current_path();
  fs::current_path(folder_.Path());
  const bool expanded = ExpandArtFile();
  fs::current_path(previous);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(FolderContents(folder_.Path()), std::vector<std::string>{"Campolux.dat"});
}

// With a single folder an existing Campolux.dat is overwritten and the art deleted; with a
// separate write folder the art stays and an existing Campolux.dat wins.
TEST_F(ExpandArtFileTest, AnInstalledGameExpandsIntoItsWriteFolderOnceAndKeepsTheArt) {
  WriteFileBytes(Path("Campolux.art"), compressed_);
  TempFolder written;
  EXPECT_TRUE(ExpandArtFile(folder_.Path(), written.Path()));
  EXPECT_EQ(FolderContents(folder_.Path()), std::vector<std::string>{"Campolux.art"});
  EXPECT_EQ(FolderContents(written.Path()), std::vector<std::string>{"Campolux.dat"});
  EXPECT_TRUE(ReadFileBytes(written.Path() / "Campolux.dat") == original_);
  // A later start finds it expanded and leaves it alone.
  WriteFileBytes(written.Path() / "Campolux.dat", {'k', 'e', 'p', 't'});
  EXPECT_TRUE(ExpandArtFile(folder_.Path(), written.Path()));
  EXPECT_TRUE(ReadFileBytes(written.Path() / "Campolux.dat") == (Bytes{'k', 'e', 'p', 't'}));
  EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(ExpandArtFileTest, DamagedFileIsReportedAndKept) {
  // Cutting the tail leaves the header whole, so it promises more bytes than the data can give.
  const Bytes damaged(compressed_.begin(), compressed_.end() - 5);
  WriteFileBytes(Path("Campolux.art"), damaged);
  EXPECT_FALSE(ExpandArtFile(folder_.Path()));
  EXPECT_EQ(FolderContents(folder_.Path()), std::vector<std::string>{"Campolux.art"});
  EXPECT_TRUE(ReadFileBytes(Path("Campolux.art")) == damaged);
  ASSERT_EQ(errors_.reports.size(), 1u);
  EXPECT_EQ(errors_.reports[0].code, kErrorFileInvalid);
  // \xF9 is the single Latin-1 byte for ù: report texts are not UTF-8.
  EXPECT_EQ(errors_.reports[0].text, "Campolux.art: dati pi\xF9 corti della lunghezza nell'intestazione");
}

TEST_F(ExpandArtFileTest, WhenDatCannotBeWrittenArtFileIsKept) {
  // A non-empty folder in the way makes the write or the rename fail.
  for (const char* blocker : {"Campolux.dat.tmp", "Campolux.dat"}) {
    SCOPED_TRACE(blocker);
    TempFolder folder;
    WriteFileBytes(folder.Path() / "Campolux.art", compressed_);
    fs::create_directories(folder.Path() / blocker / "busy");
    // Both rounds share errors_, so the first round's report must go for the count of one to hold.
    errors_.reports.clear();
    EXPECT_FALSE(ExpandArtFile(folder.Path()));
    // The blocker is the only other name allowed: when Campolux.dat is blocked, no
    // Campolux.dat.tmp may stay behind.
    EXPECT_EQ(FolderContents(folder.Path()), (std::vector<std::string>{"Campolux.art", blocker}));
    EXPECT_TRUE(ReadFileBytes(folder.Path() / "Campolux.art") == compressed_);
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_EQ(errors_.reports[0].code, kErrorGeneral);
    EXPECT_THAT(errors_.reports[0].text, testing::StartsWith("Impossibile scrivere Campolux.dat: "));
  }
}

}  // namespace
