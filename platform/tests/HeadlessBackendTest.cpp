/*
 * Exercises the backend that stands in for a window: tests put in messages, keys, a joystick and
 * clock ticks, then read them back through the Backend calls the game uses. The last test covers
 * the shared current backend.
 */
#include "platform/HeadlessBackend.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HeadlessBackend, HandsOutInjectedMessagesOneAtATime) {
  HeadlessBackend backend;
  backend.Inject({MessageType::KeyDown, vk::kEscape});
  backend.Inject({MessageType::MouseMove, 0, 120, 340});
  // Starts as a type that was not injected, so a poll that left it untouched would be noticed.
  Message m{MessageType::Close};
  ASSERT_TRUE(backend.PollMessage(m));
  EXPECT_EQ(m.type, MessageType::KeyDown);
  EXPECT_EQ(m.key, vk::kEscape);
  EXPECT_EQ(backend.PendingMessages(), 1u);
  ASSERT_TRUE(backend.PollMessage(m));
  EXPECT_EQ(m.type, MessageType::MouseMove);
  // The move is delivered as a message and also sets the pointer position.
  EXPECT_EQ(backend.PointerX(), 120);
  EXPECT_EQ(backend.PointerY(), 340);
  EXPECT_FALSE(backend.PollMessage(m));
}

TEST(HeadlessBackend, KeepsTheLastPresentedFrame) {
  HeadlessBackend backend;
  ASSERT_TRUE(backend.OpenWindow("t", 2, 2, false));
  const uint32_t first[4] = {1, 2, 3, 4};
  const uint32_t second[4] = {5, 6, 7, 8};
  backend.Present(first, 2, 2);
  backend.Present(second, 2, 2);
  EXPECT_EQ(backend.PresentCount(), 2);
  EXPECT_EQ(backend.LastFrame(), std::vector<uint32_t>({5, 6, 7, 8}));
}

TEST(HeadlessBackend, FakeClockWrapsLikeTheSystemTimer) {
  HeadlessBackend backend;
  backend.SetTicks(0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 passes 32 bits and wraps to 0x10.
  backend.AdvanceTicks(0x20);
  EXPECT_EQ(backend.Ticks(), 0x10u);
}

TEST(HeadlessBackend, KeysAndJoystickAreInjected) {
  HeadlessBackend backend;
  JoystickState state;
  // No stick has been attached yet, so opening must fail.
  EXPECT_FALSE(backend.OpenJoystick());
  backend.HoldKey('Z', true);
  EXPECT_TRUE(backend.KeyHeld('Z'));
  EXPECT_FALSE(backend.KeyHeld('X'));
  backend.AttachJoystick({10000, -10000, {true, false, false, true}});
  ASSERT_TRUE(backend.OpenJoystick());
  ASSERT_TRUE(backend.ReadJoystick(state));
  EXPECT_EQ(state.x, 10000);
  EXPECT_TRUE(state.buttons[3]);
}

TEST(Backend, InstallingNothingFallsBackToHeadless) {
  // The current backend is shared by the whole program, so the earlier one is kept and put back at
  // the end.
  auto previous = InstallBackend(nullptr);
  EXPECT_NE(dynamic_cast<HeadlessBackend*>(&CurrentBackend()), nullptr);
  InstallBackend(std::move(previous));
}

}  // namespace
}  // namespace platform
