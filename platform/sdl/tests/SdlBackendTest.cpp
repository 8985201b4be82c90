#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <vector>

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

// SIGTERM and SIGINT reach the game as a request to end the program, which
// it serves on every screen; the window's close box stays a Close.
TEST_F(SdlBackendTest, F11AndAltEnterAskForFullScreenAndPlainEnterStaysAKey) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    MessageType expected;
  };
  const Case cases[] = {
      {SDLK_F11, KMOD_NONE, MessageType::ToggleFullScreen},
      {SDLK_RETURN, KMOD_LALT, MessageType::ToggleFullScreen},
      {SDLK_KP_ENTER, KMOD_RALT, MessageType::ToggleFullScreen},
      {SDLK_RETURN, KMOD_NONE, MessageType::KeyDown},
  };
  for (const Case& c : cases) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = c.sym;
    key.key.keysym.mod = c.mod;
    EXPECT_EQ(Deliver(key).type, c.expected) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
  }
}

TEST_F(SdlBackendTest, ATerminationSignalAsksTheProgramToEnd) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    ASSERT_EQ(std::raise(signal), 0);
    backend->WaitForMessage(60000);  // returns at once: the request is waiting
    std::vector<MessageType> types;
    Message m{MessageType::Resize};
    for (int poll = 0; poll < 20; ++poll) {
      if (backend->PollMessage(m)) types.push_back(m.type);
    }
    EXPECT_EQ(std::count(types.begin(), types.end(), MessageType::Terminate), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), MessageType::Close), 0);
  }
}

// The window the backend opened, found through the events its opening
// queued: the dummy driver gives no window the focus.
SDL_Window* OpenedWindow() {
  SDL_PumpEvents();
  SDL_Event event;
  if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) != 1) return nullptr;
  return SDL_GetWindowFromID(event.window.windowID);
}

// Every pixel of a presented frame (blue, green, red, unused in memory)
// lands in the window unchanged and the right way up. Under the dummy driver
// the renderer is SDL's software one, whose picture stays readable after it
// is presented.
TEST_F(SdlBackendTest, PresentsEveryPixelOfTheFrame) {
  SDL_Window* window = OpenedWindow();
  ASSERT_NE(window, nullptr);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  ASSERT_NE(renderer, nullptr);

  constexpr int kWidth = 800, kHeight = 600;
  std::vector<uint32_t> frame(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frame[y * kWidth + x] = static_cast<uint32_t>(x) << 12 | static_cast<uint32_t>(y);
  }
  backend->Present(frame.data(), kWidth, kHeight);

  std::vector<uint32_t> shown(frame.size());
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), kWidth * 4), 0)
      << SDL_GetError();
  int wrong = 0;
  for (size_t i = 0; i < frame.size() && wrong < 5; ++i) {
    if ((shown[i] & 0xFFFFFF) == frame[i]) continue;
    ADD_FAILURE() << "pixel " << i % kWidth << ',' << i / kWidth << " shows " << std::hex << shown[i] << ", presented "
                  << frame[i];
    ++wrong;
  }
}

// With NUVO_EXIT_AFTER_FIRST_FRAME set, the program ends, successfully, as
// soon as its first frame has been presented: the start-up timing's end mark.
// OpenGL that the processor rasterises is passed over for SDL's software
// renderer; a graphics card's driver is kept.
TEST(SoftwareRasteriser, IsToldByTheOpenGlRendererName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.name), c.software) << c.name;
}

TEST(SdlBackendFirstFrameTest, EndsTheProgramOnceTheFirstFrameIsPresented) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("NUVO_EXIT_AFTER_FIRST_FRAME", "1", 1);
        const std::unique_ptr<Backend> backend = MakeSdlBackend();
        if (!backend || !backend->OpenWindow("Nuvo test", 8, 6, false)) std::exit(1);
        const std::vector<uint32_t> frame(8 * 6);
        backend->Present(frame.data(), 8, 6);
        std::exit(2);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
