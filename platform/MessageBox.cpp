#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {

// A box needs a display the program has opened SDL video on. Programs that
// never start video (the headless player, tests, tools) must not stop on a
// box nobody will close, and SDL's dummy and off-screen drivers have no
// screen to show one on.
bool CanShowBox() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
  // Standard error has every report, box or not, so a log keeps what the
  // player was shown; it is written first, while the box waits for OK.
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (CanShowBox()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
  }
}

}  // namespace platform
