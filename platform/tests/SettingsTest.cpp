/*
 * Checks that settings survive as name=value lines in a file, that unreadable lines count as
 * missing, and where the file is placed.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/kit/TempFolder.h"

namespace platform {
namespace {

TEST(SettingsStore, AFreshProfileHasNoValueAndAWriteCreatesTheFile) {
  TempFolder folder;
  // The folder between does not exist yet, so the first write has to create it as well.
  SettingsStore store(folder / "Quadrivela" / "NuvoGame");
  EXPECT_FALSE(store.Read("KeyJoyFlag").has_value());
  ASSERT_TRUE(store.Write("KeyJoyFlag", 0));
  EXPECT_EQ(store.Read("KeyJoyFlag"), 0u);
  ASSERT_TRUE(store.Write("KeyJoyFlag", 1));
  EXPECT_EQ(store.Read("KeyJoyFlag"), 1u);
}

TEST(SettingsStore, DamagedLinesReadAsAbsentAndOtherValuesSurviveAWrite) {
  TempFolder folder;
  const auto file = folder / "settings";
  // Covers a value that is not a number, a line without '=', an empty name and a number beyond 32
  // bits.
  std::ofstream(file) << "KeyJoyFlag=yes\nVolume=7\ngarbage\n=3\nBig=99999999999\n";
  SettingsStore store(file);
  EXPECT_FALSE(store.Read("KeyJoyFlag").has_value());
  EXPECT_FALSE(store.Read("Big").has_value());
  EXPECT_EQ(store.Read("Volume"), 7u);
  ASSERT_TRUE(store.Write("KeyJoyFlag", 1));
  EXPECT_EQ(store.Read("Volume"), 7u);
  // '=' separates name from value in the file, so a name may not contain it.
  EXPECT_FALSE(store.Write("Bad=Name", 1));
}

TEST(SettingsStore, FollowsXdgConfigHome) {
  TempFolder folder;
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  SettingsStore store("Quadrivela", "NuvoGame");
  EXPECT_EQ(store.File(), folder / "Quadrivela" / "NuvoGame");
  // The environment outlasts this test and would redirect later ones.
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform
