// Start-up in a game folder that cannot be played: the player is told why.
#include "game/shell/Startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/PackFile.h"
#include "game/shell/Game.h"
#include "game/shell/GameState.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/PackBytes.h"
#include "tests/kit/TempFolder.h"

namespace {

const std::string kParams = "UNITA_CIBO_PER_UNITA_LATTE=1\r\nUNITA_ACQUA_PER_UNITA_LATTE=2\r\n";

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    // The settings file start-up reads (and writes when missing) lands in
    // the test's folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) savedConfigHome_ = xdg;
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  }
  void TearDown() override {
    ResetGameState();
    if (savedConfigHome_) {
      setenv("XDG_CONFIG_HOME", savedConfigHome_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }

  const WorkingFolder folder;
  ErrorCapture errors;

 private:
  std::optional<std::string> savedConfigHome_;
};

TEST_F(StartupTest, AMissingFileStartUpNeedsIsNamed) {
  const struct {
    bool params, strings;
    const char* named;
  } cases[] = {
      {false, true, "Params.txt"},
      {true, false, "Strings.txt"},
      {true, true, "Screens\\GameScr.bmp"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove("Params.txt");
    std::filesystem::remove("Strings.txt");
    if (c.params) folder.Write("Params.txt", kParams);
    if (c.strings) folder.Write("Strings.txt", "");
    errors.reports.clear();
    EXPECT_FALSE(InitGame()) << c.named;
    ASSERT_EQ(errors.reports.size(), 1u) << c.named;
    EXPECT_EQ(errors.reports[0].code, kErrorFileNotFound);
    EXPECT_EQ(errors.reports[0].text, c.named);
  }
}

// A damaged Nuvo.dat in a folder without loose files: the player sees first
// which file is at fault, then what start-up missed because of it.
TEST_F(StartupTest, ADamagedPackIsReportedBeforeStartUpGivesUp) {
  // The data follow in reverse order, so Params.txt's are the file's last bytes.
  const std::string pack = MakePack({{"Params.txt", kParams}, {"Screens\\GameScr.bmp", "BM"}, {"Strings.txt", ""}});
  const struct {
    const char* what;
    std::string bytes;
    const char* named;  // besides "Nuvo.dat"
  } cases[] = {
      {"one byte short", pack.substr(0, pack.size() - 1), "queste voci vanno oltre la fine del file: \"Params.txt\""},
      {"a bad directory entry", PackHeader(-1), "il numero delle voci -1 esce da 0.."},
  };
  for (const auto& c : cases) {
    errors.reports.clear();
    folder.Write("Nuvo.dat", c.bytes);
    EXPECT_FALSE(InitGame()) << c.what;
    ASSERT_EQ(errors.reports.size(), 2u) << c.what;
    EXPECT_TRUE(OneDamagedPackReport({errors.reports[0]}, c.named)) << c.what;
    EXPECT_EQ(errors.reports[1].text, "Params.txt") << c.what;
    CloseGamePack();
  }
}

}  // namespace
