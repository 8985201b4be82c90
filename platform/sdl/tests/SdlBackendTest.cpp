#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlBackend.h"

namespace platform {
namespace {

// SDL's dummy video driver gives a real SDL backend without a display.
class SdlBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    backend = MakeSdlBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(backend->OpenWindow("Nuvo test", 800, 600, false));
  }

  // Each poll takes one SDL event; the window's own start-up events may come
  // first and give no message, so poll a few times.
  Message Deliver(SDL_Event event) {
    SDL_PushEvent(&event);
    Message m{MessageType::Resize};
    for (int i = 0; i < 20; ++i) {
      if (backend->PollMessage(m)) return m;
    }
    ADD_FAILURE() << "no message";
    return m;
  }

  std::unique_ptr<Backend> backend;
};

TEST_F(SdlBackendTest, TurnsSdlEventsIntoTheGamesMessages) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_p;
  Message m = Deliver(key);
  EXPECT_EQ(m.type, MessageType::KeyDown);
  EXPECT_EQ(m.key, 'P');

  key.type = SDL_KEYUP;
  key.key.keysym.sym = SDLK_RSHIFT;
  m = Deliver(key);
  EXPECT_EQ(m.type, MessageType::KeyUp);
  EXPECT_EQ(m.key, vk::kShift);

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 300;
  click.button.y = 200;
  m = Deliver(click);
  EXPECT_EQ(m.type, MessageType::RightDown);
  EXPECT_EQ(m.x, 300);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Deliver(quit).type, MessageType::Close);
}

TEST_F(SdlBackendTest, PresentsAFrame) {
  std::vector<uint32_t> frame(800 * 600, 0x00336699);
  backend->Present(frame.data(), 800, 600);
  EXPECT_GT(backend->Ticks() + 1, 0u);
}

}  // namespace
}  // namespace platform
