/*
 * Checks how held keys and stick positions become an input mask, how opening one device closes the
 * other, and how the chosen device is kept in a settings store. A headless backend takes the place
 * of real hardware: tests hold keys or attach a stick there and read the result through the global
 * inputDevices. The fixture installs the backend before it creates the devices, while JoystickMask
 * is tested without a fixture because it needs only the state passed in.
 */
#include "game/engine/InputDevices.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/engine/EngineState.h"
#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"
#include "tests/kit/TempFolder.h"

namespace {

using platform::JoystickState;
namespace vk = platform::vk;

class InputDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The raw pointer is taken before ownership moves to InstallBackend, so the tests can go on
    // steering the backend. It must not be used after that backend is replaced.
    headless = backend.get();
    platform::InstallBackend(std::move(backend));
    ResetEngineState();
    ASSERT_TRUE(inputDevices.Create());
  }
  // The state is reset after the test as well as before it, since inputDevices is global and
  // outlives the fixture.
  void TearDown() override { ResetEngineState(); }

  platform::HeadlessBackend* headless = nullptr;
};

// Right, left, up and down are bits 1, 2, 4 and 8. Of two opposite keys only one counts: right
// with left gives 1, not 3, and up with down gives 4. Left with down adds up to 10, and Z with V
// to 16 + 128 = 144.
TEST_F(InputDevicesTest, KeyboardMaskFromTheHeldKeys) {
  const struct {
    std::vector<int32_t> held;
    uint8_t mask;
  } cases[] = {
      {{}, 0},
      {{vk::kRight}, 1},
      {{vk::kLeft}, 2},
      {{vk::kUp}, 4},
      {{vk::kDown}, 8},
      {{vk::kRight, vk::kLeft}, 1},
      {{vk::kUp, vk::kDown}, 4},
      {{vk::kLeft, vk::kDown}, 10},
      {{'Z', 'V'}, 144},
      {{'Z', 'X', 'C', 'V'}, 240},
      {{vk::kShift, vk::kSpace, 'A'}, 0},
  };
  ASSERT_TRUE(inputDevices.OpenKeyboard());
  for (const auto& c : cases) {
    for (int32_t key : c.held) headless->HoldKey(key, true);
    EXPECT_EQ(inputDevices.ReadKeyboard(), c.mask) << "mask " << int{c.mask};
    // Keys left held would add their bits to the next case's mask.
    for (int32_t key : c.held) headless->HoldKey(key, false);
  }
}

// A direction counts from 10000 on, so 9999 still gives 0, and negative y means up. Buttons 0 and
// 3 give 16 + 128 = 144, buttons 1 and 2 give 32 + 64 = 96.
TEST(JoystickMask, OnlyTheEndOfTheStickTravelCounts) {
  const auto stick = [](int32_t x, int32_t y, std::vector<int> buttons = {}) {
    JoystickState s;
    s.x = x;
    s.y = y;
    for (int b : buttons) s.buttons[b] = true;
    return s;
  };
  const struct {
    JoystickState state;
    uint8_t mask;
  } cases[] = {
      {stick(0, 0), 0},           {stick(9999, -9999), 0},    {stick(10000, 0), 1},
      {stick(-10000, 0), 2},      {stick(0, -10000), 4},      {stick(0, 10000), 8},
      {stick(-10000, 10000), 10}, {stick(0, 0, {0, 3}), 144}, {stick(0, 0, {1, 2}), 96},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoystickMask(c.state), c.mask) << c.state.x << ',' << c.state.y;
  }
}

TEST_F(InputDevicesTest, OneDeviceAtATimeAndTheFlagFollowsIt) {
  // Left stays held through the whole test, so a keyboard mask of 0 means that the keyboard is not
  // open, not that no key is down.
  headless->HoldKey(vk::kLeft, true);
  EXPECT_EQ(inputDevices.ReadKeyboard(), 0) << "no keyboard opened yet";

  inputDevices.keyJoyFlag = 1;
  EXPECT_FALSE(inputDevices.OpenJoystick()) << "no joystick attached";
  EXPECT_FALSE(inputDevices.JoystickOpen());
  EXPECT_EQ(inputDevices.keyJoyFlag, 1u) << "a failed open leaves the setting";

  ASSERT_TRUE(inputDevices.OpenKeyboard());
  EXPECT_EQ(inputDevices.keyJoyFlag, 0u);
  EXPECT_EQ(inputDevices.ReadKeyboard(), kInputLeft);

  JoystickState pushed;
  // The stick points down while the held key points left, so the mask from ReadChosen tells which
  // device was read.
  pushed.y = 10000;
  headless->AttachJoystick(pushed);
  ASSERT_TRUE(inputDevices.OpenJoystick());
  EXPECT_EQ(inputDevices.keyJoyFlag, 1u);
  EXPECT_FALSE(inputDevices.KeyboardOpen());
  EXPECT_EQ(inputDevices.ReadKeyboard(), 0);
  EXPECT_EQ(inputDevices.ReadJoystick(), kInputDown);
  EXPECT_EQ(inputDevices.ReadChosen(), kInputDown) << "the map scrolls by the joystick";

  ASSERT_TRUE(inputDevices.OpenKeyboard());
  EXPECT_FALSE(inputDevices.JoystickOpen());
  EXPECT_EQ(inputDevices.ReadJoystick(), 0);
  EXPECT_EQ(inputDevices.ReadChosen(), kInputLeft) << "and by the keys again";

  inputDevices.Release();
  EXPECT_EQ(inputDevices.ReadKeyboard(), 0);
  EXPECT_FALSE(inputDevices.OpenKeyboard()) << "released devices open nothing until created again";
}

TEST_F(InputDevicesTest, AFreshProfileGetsTheFlagWrittenAtOnce) {
  const TempFolder home;
  const platform::SettingsStore store(home / "Quadrivela" / "NuvoGame");
  // Neither setting in use, so the 0 below can only have been put there by ReadSettings.
  inputDevices.keyJoyFlag = 7;
  inputDevices.ReadSettings(store);
  EXPECT_EQ(inputDevices.keyJoyFlag, 0u);
  EXPECT_EQ(store.Read("KeyJoyFlag"), 0u) << "the missing value is written back, creating the file";

  inputDevices.keyJoyFlag = 1;
  inputDevices.WriteSettings(store);
  // Cleared between writing and reading, so the 1 must come from the store.
  inputDevices.keyJoyFlag = 0;
  inputDevices.ReadSettings(store);
  EXPECT_EQ(inputDevices.keyJoyFlag, 1u);
}

}  // namespace
