/*
 * Checks where the game may write: beside its data when run from a game folder of its own, or in
 * the user's data folder when run from the installed data. The fixture saves and restores the
 * environment variables that decide the user's folder, and resets the chosen write folder, because
 * both are shared by the whole process and would leak into later tests.
 */
#include "platform/GameFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/kit/TempFolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Sets XDG_DATA_HOME and HOME for one test and puts them back after it.
class DataHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Keep("XDG_DATA_HOME", savedXdg_);
    Keep("HOME", savedHome_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", savedXdg_);
    Restore("HOME", savedHome_);
    ChooseWriteFolder(".", "");  // back to writing beside the data
  }

 private:
  // An empty optional means the variable was unset, which Restore must tell apart from one set to
  // an empty string. The value is copied because later changes to the environment may invalidate
  // getenv's pointer.
  static void Keep(const char* name, std::optional<std::string>& saved) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& saved) {
    if (saved) setenv(name, saved->c_str(), 1);
    else unsetenv(name);
  }
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_F(DataHomeTest, TheUserDataFolderFollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/nuvo"},
      {nullptr, "/home/p", "/home/p/.local/share/nuvo"},
      {"", "/home/p", "/home/p/.local/share/nuvo"},
      {"relative/data", "/home/p", "/home/p/.local/share/nuvo"},  // ignored, as the rules say
      {nullptr, nullptr, ""},
  };
  // Each case sets or unsets both variables, so nothing is left over from the case before.
  for (const Case& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    if (c.home) setenv("HOME", c.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(UserDataFolder(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(DataHomeTest, AGameFolderWritesBesideItsData) {
  TempFolder gameFolder, installed;
  ASSERT_TRUE(ChooseWriteFolder(gameFolder.Path(), installed.Path()));
  // Paths compare element by element, so "./Nuvo.sav" would not match: the name must come back
  // without a folder in front.
  EXPECT_EQ(WritableFile("Nuvo.sav"), fs::path("Nuvo.sav"));
  EXPECT_EQ(WritableFile(fs::path("SavedGames") / "3.sav"), fs::path("SavedGames") / "3.sav");
  EXPECT_EQ(WriteFolder(), fs::path("."));
}

TEST_F(DataHomeTest, TheInstalledDataWritesInTheUserDataFolderMadeWhenMissing) {
  TempFolder installed, home;
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  // The same folder by another spelling is still the installed one.
  ASSERT_TRUE(ChooseWriteFolder(installed.Path() / ".", installed.Path()));
  // Neither "data" nor "nuvo" exists beforehand, so both levels have to be made.
  const fs::path userFolder = home / "data" / "nuvo";
  EXPECT_TRUE(fs::is_directory(userFolder));
  EXPECT_EQ(WritableFile("Score.dat"), userFolder / "Score.dat");
  EXPECT_EQ(WriteFolder(), userFolder);
}

TEST_F(DataHomeTest, AUserDataFolderThatCannotBeMadeFails) {
  TempFolder installed, home;
  // A plain file where a folder is needed stops the creation even for root, which permission bits
  // would not. The temporary stream closes at the end of the statement, so the file is in place
  // for the next step.
  std::ofstream(home / "file") << "in the way";
  setenv("XDG_DATA_HOME", (home / "file").c_str(), 1);
  EXPECT_FALSE(ChooseWriteFolder(installed.Path(), installed.Path()));
}

}  // namespace
}  // namespace platform
