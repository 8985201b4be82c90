// What the game hands to other programs: "Score.dat", the score sender's copy
// and start, and the document. The programs started here are small shell
// scripts that leave a trace in the game folder.
#include "game/shell/ExternalLaunches.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/data/TextTable.h"
#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "game/ui/MessagePanel.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/Utf16Bytes.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A script that appends its name and its working folder to "runs.txt" there.
void WriteProgram(const fs::path& file, const std::string& name) {
  WriteText(file, "#!/bin/sh\necho \"" + name + " $(pwd)\" >> runs.txt\n");
  fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Puts folder first on the PATH while it lives.
class PathPrepended {
 public:
  explicit PathPrepended(const fs::path& folder) : saved_(getenv("PATH")) {
    setenv("PATH", (folder.string() + ":" + saved_).c_str(), 1);
  }
  ~PathPrepended() { setenv("PATH", saved_.c_str(), 1); }
  PathPrepended(const PathPrepended&) = delete;
  PathPrepended& operator=(const PathPrepended&) = delete;

 private:
  std::string saved_;
};

// A fresh folder made the current one while the fixture lives, as the game
// folder is for the game.
class GameFolderTest : public testing::Test {
 protected:
  GameFolderTest() {
    std::random_device entropy;
    folder_ = fs::temp_directory_path() / ("nuvo-handover-" + std::to_string(entropy()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  ~GameFolderTest() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The lines of "runs.txt" once it holds count of them; the started scripts
  // run on their own, so this polls, for at most ten seconds.
  std::string WaitForRuns(int count) const {
    std::string runs;
    for (int i = 0; i < 500; ++i) {
      runs = ReadText(folder_ / "runs.txt");
      if (std::count(runs.begin(), runs.end(), '\n') >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return runs;
  }

  std::string Run(const std::string& name) const { return name + " " + folder_.string() + "\n"; }

  fs::path previous_ = fs::current_path();
  fs::path folder_;
  ErrorCapture errors_;
};

using ScoreFileTest = GameFolderTest;

TEST_F(ScoreFileTest, WritesTheCodeAloneReplacingAnEarlierFile) {
  WriteText("Score.dat", "a much longer file left from an earlier send\r\n");
  ResetGame();
  game.bestDailyGain = 1234;
  game.volumeSerial = 4'000'000'123u;
  game.WriteScoreFile();

  const std::string written = ReadText("Score.dat");
  EXPECT_EQ(written, BuildScoreCode(1234, 4'000'000'123u));
  EXPECT_EQ(written.size(), kScoreCodeLength) << "no line end, no terminating zero";
  const auto decoded = DecodeScoreCode(written);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->scaledScore, 123400);
  EXPECT_EQ(decoded->volumeSerial, 4'000'000'123u);
}

using ScoreSenderTest = GameFolderTest;

TEST_F(ScoreSenderTest, CopiesTheShippedSenderKeepingItsRunBitAndStartsIt) {
  WriteProgram("NuvoSite.eee", "shipped");
  EXPECT_TRUE(StartScoreSender());
  EXPECT_EQ(WaitForRuns(1), Run("shipped"));
  EXPECT_EQ(ReadText("NuvoSite.exe"), ReadText("NuvoSite.eee"));
  EXPECT_EQ(fs::status("NuvoSite.exe").permissions(), fs::status("NuvoSite.eee").permissions());
  EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(ScoreSenderTest, AnExistingDifferentSenderIsStartedUnchanged) {
  WriteProgram("NuvoSite.eee", "shipped");
  WriteProgram("NuvoSite.exe", "players-own");
  const std::string before = ReadText("NuvoSite.exe");
  EXPECT_TRUE(StartScoreSender());
  EXPECT_EQ(WaitForRuns(1), Run("players-own"));
  EXPECT_EQ(ReadText("NuvoSite.exe"), before);
}

TEST_F(ScoreSenderTest, EachSendStartsAnotherSenderWithoutWaiting) {
  WriteProgram("NuvoSite.exe", "sender");
  EXPECT_TRUE(StartScoreSender());
  EXPECT_TRUE(StartScoreSender());
  EXPECT_EQ(WaitForRuns(2), Run("sender") + Run("sender"));
}

// Neither file in the game folder; a sender elsewhere on the PATH must not
// stand in for the missing one.
TEST_F(ScoreSenderTest, AMissingSenderIsReportedAndNotLookedForOnThePath) {
  const fs::path elsewhere = folder_ / "bin";
  fs::create_directory(elsewhere);
  WriteProgram(elsewhere / "NuvoSite.exe", "from-path");
  const PathPrepended path(elsewhere);

  EXPECT_FALSE(StartScoreSender());
  ASSERT_EQ(errors_.reports.size(), 1u);
  EXPECT_EQ(errors_.reports[0].code, kErrorFileNotFound);
  EXPECT_EQ(errors_.reports[0].text, "Impossibile aprire NuvoSite.exe");
  EXPECT_FALSE(fs::exists("NuvoSite.exe"));
}

// The desktop's programs and its choice of one for HTML, as the freedesktop
// folders give them, set up in the game folder for one test.
class DesktopFolders {
 public:
  explicit DesktopFolders(const fs::path& folder) {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"}) {
      if (const char* value = getenv(name)) saved_.emplace_back(name, value);
      else saved_.emplace_back(name, std::nullopt);
    }
    fs::create_directories(folder / "data" / "applications");
    fs::create_directories(folder / "config");
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_DIRS", (folder / "system").c_str(), 1);  // no program, no type known
  }
  ~DesktopFolders() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  DesktopFolders(const DesktopFolders&) = delete;
  DesktopFolders& operator=(const DesktopFolders&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The desktop's program for HTML is a script that records what it was asked
// to open and from where.
TEST_F(GameFolderTest, TheManualOpensAsHtmlInTheDesktopsProgramForIt) {
  const DesktopFolders desktop(folder_);
  WriteText("Nuvo.html", "<html><body>Manuale</body></html>\n");
  WriteText(folder_ / "data" / "applications" / "recorder.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nMimeType=text/html;\n"
            "Exec=/bin/sh -c 'echo \"$0 $(pwd)\" >> runs.txt' %f\n");
  WriteText(folder_ / "config" / "mimeapps.list", "[Default Applications]\ntext/html=recorder.desktop\n");
  // The file's type comes from its name in the system's type database.
  setenv("XDG_DATA_DIRS", "/usr/share", 1);
  ResetGame();
  EXPECT_TRUE(OpenGameDocument());
  EXPECT_EQ(WaitForRuns(1), Run((folder_ / "Nuvo.html").string()));
  EXPECT_FALSE(messagePanel.Visible());
  EXPECT_TRUE(errors_.reports.empty());
}

TEST_F(GameFolderTest, WithNothingToOpenTheManualTheMessagePanelSaysSo) {
  const DesktopFolders desktop(folder_);
  WriteText("Nuvo.html", "<html><body>Manuale</body></html>\n");
  ResetGame();
  TextTable::Parse(Utf16File(u"MANUAL_NO_VIEWER=Nessun programma apre il manuale.\r\n"));
  EXPECT_FALSE(OpenGameDocument());
  EXPECT_TRUE(messagePanel.Visible());
  EXPECT_EQ(messagePanel.Text(), u"Nessun programma apre il manuale.");
  EXPECT_TRUE(errors_.reports.empty());
  TextTable::Reset();
}

}  // namespace
