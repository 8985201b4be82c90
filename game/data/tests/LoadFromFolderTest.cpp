/*
 * Checks that GameParams::Load and TextTable::Load find their files by name in the game folder,
 * and that their return value alone tells of a missing file.
 */
#include <gtest/gtest.h>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/data/tests/DataFiles.h"
#include "game/engine/PackFile.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"

namespace {

// Both data files as loose files in the game folder (no pack in use).
class LoadFromFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGamePack(nullptr);
    GameParams::Reset();
    TextTable::Reset();
  }
  void TearDown() override {
    GameParams::Reset();
    TextTable::Reset();
  }

  const WorkingFolder folder;
  ErrorCapture errors;
};

TEST_F(LoadFromFolderTest, LoadsBothFilesThroughTheAssetLayer) {
  // Load takes no path, so the test data is copied under the names it looks for.
  folder.Write("Params.txt", ReadTestFile("Params.txt"));
  folder.Write("Strings.txt", ReadTestFile("Strings.txt"));
  EXPECT_TRUE(GameParams::Load());
  EXPECT_TRUE(TextTable::Load());
  EXPECT_FLOAT_EQ(gameParams.EURO_INIZIALI, 25000);
  EXPECT_EQ(std::u16string(TextTable::Get("MONTHNAMES(%i)=", 1)), u"Gennaio");
  EXPECT_TRUE(errors.reports.empty());
}

// Nothing is written to the folder here, so both loads must return false and leave any report to
// their caller.
TEST_F(LoadFromFolderTest, MissingFilesFailWithoutAReport) {
  EXPECT_FALSE(GameParams::Load());
  EXPECT_FALSE(TextTable::Load());
  EXPECT_TRUE(errors.reports.empty()) << "start-up decides what to do about them";
}

}  // namespace
