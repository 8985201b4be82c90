#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

void ShowMessageBox(const std::string& caption, const std::string& text) {
  // A box needs a video driver; before SDL video is up (or with the dummy
  // driver) there is nobody to click OK, so the report goes to stderr.
  const bool haveDisplay = SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
                           SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0;
  if (haveDisplay &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(),
                               nullptr) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace platform
