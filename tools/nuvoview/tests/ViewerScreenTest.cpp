/*
 * Drives a ViewerScreen directly with made-up key and mouse messages and checks its selection,
 * scroll position and sound. The fixture makes the loose sample folder the current one, and
 * Catalog lists it from there to fill the screen. Display, game sound, picture table and current
 * folder are shared by the whole process, so SetUp prepares what a test needs and TearDown clears
 * up for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/Sound.h"
#include "platform/Audio.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tools/nuvoview/ViewerScreen.h"
#include "tools/nuvoview/tests/ViewerAssets.h"

namespace {

using platform::Message;
using platform::MessageType;

Message Key(int32_t key) { return {MessageType::KeyDown, key}; }
Message Mouse(MessageType type, int32_t x, int32_t y) { return {type, 0, x, y}; }

// The middle of the list's row shown at position row.
Message ClickOnRow(int32_t row) {
  return Mouse(MessageType::LeftDown, 60, ViewerScreen::kListTop + row * ViewerScreen::kRowHeight + 7);
}

// The sample set as loose files of the current folder, on a headless screen
// with a headless sound output.
class ViewerScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGamePack(nullptr);
    std::filesystem::current_path(assets.Loose());
    StartDisplay(24);
    GameSound().Create(platform::AudioOutput::OpenHeadless());
  }
  // Runs before the fixture's members are destroyed, so the process has left the sample folder by
  // the time assets goes away.
  void TearDown() override {
    ResetGameSound();
    pictureTable.FreeAll();
    std::filesystem::current_path(startFolder);
  }

  // Lists the current folder, so it gives the sample set only after SetUp has changed to it.
  std::vector<CatalogEntry> Catalog() const {
    std::vector<std::string> names;
    std::string error;
    EXPECT_TRUE(LooseAssetNames(".", names, error)) << error;
    return BuildCatalog(names);
  }

  // Taken while the fixture is constructed, before SetUp changes the folder; read any later it
  // would name the sample folder.
  const std::filesystem::path startFolder = std::filesystem::current_path();
  const ViewerAssets assets;
};

TEST_F(ViewerScreenTest, KeysAndClicksMoveTheSelectionWithinTheList) {
  ViewerScreen screen(Catalog(), "test");
  const int32_t last = static_cast<int32_t>(screen.Catalog().size()) - 1;
  screen.Select(0);
  // The steps build on each other: each starts from the selection the one before left. Right and
  // Left jump to the last and first entry, and Down and Up stay put there.
  const struct {
    Message message;
    int32_t selected;
  } steps[] = {
      {Key(platform::vk::kDown), 1},
      {Key(platform::vk::kDown), 2},
      {Key(platform::vk::kUp), 1},
      {Key(platform::vk::kRight), last},
      {Key(platform::vk::kDown), last},
      {Key(platform::vk::kLeft), 0},
      {Key(platform::vk::kUp), 0},
      {ClickOnRow(3), 3},
      {ClickOnRow(40), 3},  // below the last row
  };
  for (const auto& step : steps) {
    EXPECT_TRUE(screen.HandleMessage(step.message));
    EXPECT_EQ(screen.Selected(), step.selected);
  }
  // False tells the caller to stop; the messages above all returned true.
  EXPECT_FALSE(screen.HandleMessage(Key(platform::vk::kEscape)));
  EXPECT_FALSE(screen.HandleMessage({MessageType::Close}));
}

TEST_F(ViewerScreenTest, EnterAndClicksPlayTheSelectedSound) {
  ViewerScreen screen(Catalog(), "test");
  const int32_t moo = FindCatalogEntry(screen.Catalog(), "wav\\Moo");
  ASSERT_GE(moo, 0);
  ASSERT_TRUE(screen.Select(moo));
  EXPECT_FALSE(screen.Shown().SoundPlaying()) << "selecting alone plays nothing";
  screen.HandleMessage(Key(platform::vk::kReturn));
  EXPECT_TRUE(screen.Shown().SoundPlaying());

  screen.HandleMessage(Key(platform::vk::kUp));
  EXPECT_FALSE(screen.Shown().SoundPlaying()) << "leaving a sound stops it";
  // ClickOnRow counts from the top of the visible list, not of the catalog: entry 12 with row 10
  // shown first is position 2.
  screen.HandleMessage(ClickOnRow(moo - screen.FirstShownRow()));
  EXPECT_EQ(screen.Selected(), moo);
  EXPECT_TRUE(screen.Shown().SoundPlaying()) << "a click on a sound plays it";
}

TEST_F(ViewerScreenTest, TheListScrollsToTheSelectionAndWithItsBar) {
  ErrorCapture errors;  // the entries below name no files
  std::vector<CatalogEntry> many;
  for (int i = 0; i < 100; ++i) many.push_back({AssetKind::Picture, "Pictures\\" + std::to_string(i), "", "", {}});
  ViewerScreen screen(many, "test");
  screen.Select(50);
  EXPECT_LE(screen.FirstShownRow(), 50);
  EXPECT_GT(screen.FirstShownRow() + ViewerScreen::kVisibleRows, 50);
  // Exactly one report also shows that building the screen loads none of the hundred entries; only
  // the selected one is looked for.
  ASSERT_EQ(errors.reports.size(), 1u) << "a missing picture is reported";
  EXPECT_EQ(errors.reports[0].text, "Pictures\\50.bmp");

  const int32_t barX = ViewerScreen::kListWidth - ViewerScreen::kScrollBarWidth / 2;
  screen.HandleMessage(Mouse(MessageType::LeftDown, barX, ViewerScreen::kListTop));
  EXPECT_EQ(screen.FirstShownRow(), 0);
  // No button message comes between, so the bar is still held from the press above. The furthest
  // first row is 100 less the visible rows, which keeps the last page full.
  screen.HandleMessage(Mouse(MessageType::MouseMove, barX, 599));
  EXPECT_EQ(screen.FirstShownRow(), 100 - ViewerScreen::kVisibleRows) << "dragging the bar to its end";
  screen.HandleMessage(Mouse(MessageType::LeftUp, barX, 599));
  screen.HandleMessage(Mouse(MessageType::MouseMove, barX, ViewerScreen::kListTop));
  EXPECT_EQ(screen.FirstShownRow(), 100 - ViewerScreen::kVisibleRows) << "the bar follows only while held";
  EXPECT_EQ(screen.Selected(), 50) << "scrolling leaves the selection alone";
}

}  // namespace
