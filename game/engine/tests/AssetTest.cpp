/*
 * Runs the asset layer on real files written into a temporary game folder, first as loose files,
 * then from a pack. Fixture tests reset the engine state before and after, so a pack opened by one
 * test cannot serve names to the next. Contents are mostly compared through LoadAsset and AsText,
 * while the handle tests go through open, read and close to check sizes and read positions. The
 * last test calls the path resolver directly with an explicit base.
 */
#include "game/engine/Asset.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/EngineState.h"
#include "game/engine/LoosePath.h"
#include "game/engine/PackFile.h"
#include "tests/kit/PackBytes.h"
#include "tests/kit/TempFolder.h"

namespace {

// An absent asset becomes a visible marker, so a failed load shows up as a text mismatch, while an
// empty file still gives an empty string.
std::string AsText(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<absent>";
}

// The game folder: the current folder, loose files until a pack is opened.
class AssetTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  void TearDown() override { ResetEngineState(); }

  // Built before SetUp and destroyed after TearDown, so the engine state is reset while the folder
  // still exists.
  const WorkingFolder folder;
};

TEST_F(AssetTest, LooseNamesMatchEveryComponentWithoutCase) {
  folder.Write("Screens/GameScr.bmp", "screen");
  folder.Write("Levels/Buildings.txt", "buildings");
  for (const char* name : {"Screens\\GameScr.bmp", "SCREENS\\gamescr.BMP", "screens/GAMESCR.bmp",
                           "Screens\\\\GameScr.bmp", ".\\Screens\\GameScr.bmp"}) {
    EXPECT_EQ(AsText(LoadAsset(name)), "screen") << name;
  }
  EXPECT_EQ(AsText(LoadAsset("levels\\buildings.TXT")), "buildings");
}

TEST_F(AssetTest, ExactSpellingWinsOverCaseTwins) {
  folder.Write("Sound/a.wav", "lower");
  folder.Write("Sound/A.wav", "upper");
  EXPECT_EQ(AsText(LoadAsset("Sound\\A.wav")), "upper");
  EXPECT_EQ(AsText(LoadAsset("Sound\\a.wav")), "lower");
  // Neither file is spelled this way, so both match; "A.wav" wins because 'A' (0x41) is below 'a'
  // (0x61).
  EXPECT_EQ(AsText(LoadAsset("SOUND\\a.WAV")), "upper") << "among other spellings the byte-wise smallest";
}

TEST_F(AssetTest, RefusesWhatIsNotAFileBelowTheFolder) {
  folder.Write("game/Screens/GameScr.bmp", "screen");
  folder.Write("secret.txt", "outside the game folder");
  // One level down, secret.txt really exists at the places the parent paths lead to, so a refusal
  // comes from the path rule and not from a missing file.
  std::filesystem::current_path(folder.Path() / "game");
  const std::string absolute = (folder.Path() / "secret.txt").string();
  const char* refused[] = {
      "",
      "..\\secret.txt",
      "Screens\\..\\..\\secret.txt",
      "Screens/../../secret.txt",
      absolute.c_str(),
      "\\secret.txt",
      "Screens",                  // a folder, not a file
      "Screens\\GameScr.bmp\\x",  // a file used as a folder
      "Screens\\Missing.bmp",
  };
  for (const char* name : refused) {
    // A marker value: a failed open must leave the caller's size as it was.
    uint32_t size = 12345;
    EXPECT_EQ(OpenAsset(name, size), kNoAsset) << name;
    EXPECT_EQ(size, 12345u) << "size touched for " << name;
  }
  EXPECT_EQ(AsText(LoadAsset("Screens\\GameScr.bmp")), "screen");
}

TEST_F(AssetTest, LooseHandlesAreIndependent) {
  folder.Write("a.txt", "first file");
  folder.Write("b.txt", "second");
  uint32_t sizeA = 0, sizeB = 0;
  const AssetHandle a = OpenAsset("a.txt", sizeA);
  const AssetHandle b = OpenAsset("B.TXT", sizeB);
  ASSERT_NE(a, kNoAsset);
  ASSERT_NE(b, kNoAsset);
  EXPECT_NE(a, b);
  EXPECT_EQ(sizeA, 10u);
  EXPECT_EQ(AssetSize(b), 6u);

  char buffer[16] = {};
  EXPECT_EQ(ReadAsset(a, buffer, 5), 5u);
  CloseAsset(b);
  EXPECT_EQ(ReadAsset(b, buffer, 5), 0u) << "a closed handle reads nothing";
  // Asks for 16 bytes but only 5 of the 10 remain after the first read; closing b must not have
  // moved a's position.
  EXPECT_EQ(ReadAsset(a, buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), " file");
  CloseAsset(a);
  CloseAsset(a);  // closing twice is harmless
}

TEST_F(AssetTest, LoadAppendsTheRequestedZeros) {
  folder.Write("Params.txt", "A=1");
  // The second argument counts zero bytes added after the contents, so a 3-byte file comes back as
  // 4 bytes, ready for use as terminated text.
  const auto bytes = LoadAsset("Params.txt", 1);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{'A', '=', '1', 0}));
  EXPECT_EQ(AsText(LoadAsset("Missing.txt")), "<absent>");
}

TEST_F(AssetTest, WithAPackLooseFilesAreNeverConsulted) {
  folder.Write("Nuvo.dat", MakePack({{"Params.txt", "from the pack"}, {"Strings.txt", "texts"}}));
  folder.Write("Params.txt", "loose");
  folder.Write("OnlyLoose.txt", "loose only");
  ASSERT_TRUE(OpenGamePack());

  EXPECT_EQ(AsText(LoadAsset("PARAMS.TXT")), "from the pack");
  uint32_t size = 7;
  EXPECT_EQ(OpenAsset("OnlyLoose.txt", size), kNoAsset);
  EXPECT_EQ(size, 7u);
}

TEST_F(AssetTest, ClosingAPackAssetKeepsThePackUsable) {
  folder.Write("Nuvo.dat", MakePack({{"Params.txt", "parameters"}, {"Strings.txt", "texts"}}));
  ASSERT_TRUE(OpenGamePack());

  uint32_t size = 0;
  const AssetHandle first = OpenAsset("Params.txt", size);
  ASSERT_NE(first, kNoAsset);
  EXPECT_EQ(size, 10u);
  // Ends only this asset; the pack must stay open for the lookups below.
  CloseAsset(first);

  const AssetHandle second = OpenAsset("Strings.txt", size);
  ASSERT_NE(second, kNoAsset);
  EXPECT_EQ(AssetSize(second), 5u);
  char buffer[8] = {};
  EXPECT_EQ(ReadAsset(second, buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "texts");
  CloseAsset(second);
  EXPECT_EQ(AsText(LoadAsset("Params.txt")), "parameters");
}

TEST(LoosePath, ResolvesBelowTheGivenBase) {
  TempFolder folder;
  folder.Write("Intro/StartMenu.txt", "menu");
  const auto found = ResolveLoosePath("INTRO\\startmenu.txt", folder.Path());
  ASSERT_TRUE(found);
  // The result carries the spelling found on disk, not the one asked for.
  EXPECT_EQ(*found, folder.Path() / "Intro" / "StartMenu.txt");
  EXPECT_FALSE(ResolveLoosePath("Intro", folder.Path()));
  EXPECT_FALSE(ResolveLoosePath("\\", folder.Path()));
  EXPECT_FALSE(ResolveLoosePath(".", folder.Path()));
}

}  // namespace
