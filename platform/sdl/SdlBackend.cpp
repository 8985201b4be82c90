#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/TerminationSignals.h"

namespace platform {

namespace {

constexpr char kWindowIconFile[] = "Nuvo.bmp";

// F11 and Alt+Enter, the desktop's keys for full screen.
bool IsFullScreenKey(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// SDL key symbols to the virtual-key codes the game tests; 0 for the rest.
int32_t VirtualKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::kShift;
    case SDLK_ESCAPE: return vk::kEscape;
    case SDLK_SPACE: return vk::kSpace;
    case SDLK_RETURN: return vk::kReturn;
    case SDLK_LEFT: return vk::kLeft;
    case SDLK_UP: return vk::kUp;
    case SDLK_RIGHT: return vk::kRight;
    case SDLK_DOWN: return vk::kDown;
    default: return 0;
  }
}

SDL_Scancode ScancodeOf(int32_t key) {
  if (key >= 'A' && key <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'A'));
  switch (key) {
    case vk::kLeft: return SDL_SCANCODE_LEFT;
    case vk::kUp: return SDL_SCANCODE_UP;
    case vk::kRight: return SDL_SCANCODE_RIGHT;
    case vk::kDown: return SDL_SCANCODE_DOWN;
    case vk::kShift: return SDL_SCANCODE_LSHIFT;
    case vk::kEscape: return SDL_SCANCODE_ESCAPE;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

// The name of the OpenGL implementation behind a renderer of SDL's OpenGL
// family; empty for any other renderer.
std::string_view OpenGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, the same in OpenGL and OpenGL ES
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// OpenGL that the processor rasterises (a virtual X server, a machine without
// a graphics driver) draws a textured quad over the whole window for every
// frame, on threads of its own; SDL's software renderer copies the frame into
// the window's shared image for a fraction of that. A renderer named in
// SDL_RENDER_DRIVER is taken as it is.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer || SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !IsSoftwareRasteriser(OpenGlRendererName(renderer))) {
    return renderer;
  }
  SDL_DestroyRenderer(renderer);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, 0);
}

// A lost X connection cannot be served: Xlib's own handler would end the
// program through exit(), whose destructors then close the window over the
// dead connection and wait for the server's answer for ever. The program
// says so and ends at once, with a failure.
int EndOnLostDisplay(Display* display) {
  std::fprintf(stderr, "nuvo: persa la connessione con lo schermo %s: il gioco termina\n", DisplayString(display));
  std::fflush(stderr);
  std::_Exit(1);
}

// The division truncates towards zero: 32766 gives 9999, 32767 gives 10000 and -32768 gives
// -10000. The product is at most 327680000 in size, so it fits in 32 bits.
int32_t ScaleAxis(Sint16 value) {
  // SDL's -32768..32767 onto -10000..10000, so only a stick at the end of its
  // travel reaches the +-10000 the game asks for.
  const int32_t scaled = value * 10000 / 32767;
  return std::clamp(scaled, -10000, 10000);
}

class SdlBackend : public Backend {
 public:
  // The handles are released first, because they are no longer valid once SDL_Quit has run.
  ~SdlBackend() override {
    CloseJoystick();
    CloseWindow();
    // The window system goes with the program: SDL_Quit also releases what its
    // video start-up took from the desktop's libraries.
    SDL_Quit();
  }

  bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) override {
    // Hidden until the renderer stands: making one may replace the window
    // with another of the renderer's kind, and the desktop (and whoever looks
    // for our window on it) should meet only the one that stays.
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window_) return false;
    SetWindowIcon();
    renderer_ = CreateRenderer(window_);
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture_) return false;
    SDL_ShowWindow(window_);
    return true;
  }

  void SetFullScreen(bool fullScreen) override {
    if (!window_) return;
    // The window's contents may not outlive the switch, so the next Present must draw even an
    // unchanged frame.
    exposed_ = true;
    if (!fullScreen) SDL_RestoreWindow(window_);
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void Minimise() override {
    if (window_) SDL_MinimizeWindow(window_);
  }

  void Raise() override {
    if (!window_) return;
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }

  // The texture goes before the renderer because destroying a renderer also frees its textures.
  // Clearing the pointers makes a second call harmless, such as the destructor's after an explicit
  // close.
  void CloseWindow() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void MoveWindow(int x, int y) override {
    if (window_) SDL_SetWindowPosition(window_, x, y);
  }

  bool PollMessage(Message& out) override {
    if (TakeTerminationRequest()) {
      out = {MessageType::Terminate};
      return true;
    }
    SDL_Event event;
    if (waiting_) {
      event = waitingEvent_;
      waiting_ = false;
    } else if (!SDL_PollEvent(&event)) {
      return false;
    }
    return Translate(event, out);
  }

  void WaitForMessage(uint32_t timeoutMs) override {
    if (waiting_ || TerminationRequested()) return;
    // The event that ends the wait is kept for the next PollMessage.
    const int timeout = static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX));
    waiting_ = SDL_WaitEventTimeout(&waitingEvent_, timeout) == 1;
  }

  uint32_t Ticks() override { return SDL_GetTicks(); }

  // The frame must have the size given to OpenWindow, because the update below covers the whole
  // texture and reads that many rows from pixels.
  void Present(const uint32_t* pixels, int width, int height) override {
    if (!texture_) return;
    // Handing the renderer a frame costs far more than drawing one, and an
    // idle play screen draws the same frame sixty times a second: a frame
    // equal to the one on show is skipped, unless the window lost its
    // contents since.
    const size_t count = static_cast<size_t>(width) * height;
    // The size is compared before the pixels, since std::equal reads count values from shown_,
    // which is empty until the first frame.
    if (!exposed_ && shown_.size() == count && std::equal(pixels, pixels + count, shown_.begin())) return;
    // Kept as a copy, so the next comparison still works if the caller draws into the same buffer.
    shown_.assign(pixels, pixels + count);
    exposed_ = false;
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
    // Clears the bars beside the picture too, which the copy does not cover when the window has
    // another shape.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Start-up is timed from outside as the wall clock up to the first frame
    // on the screen; ending here leaves the shutdown out of the figure.
    if (exitAfterFirstFrame_) std::_Exit(0);
  }

  // Describes display 0. out is written only once both SDL calls have succeeded.
  bool ReadDesktopFormat(DesktopFormat& out) override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (!SDL_PixelFormatEnumToMasks(mode.format, &bits, &red, &green, &blue, &alpha)) return false;
    // SDL counts the colour bits (24 for XRGB8888); the game counts memory.
    out.bitsPerPixel = SDL_BYTESPERPIXEL(mode.format) * 8;
    out.redMask = red;
    return true;
  }

  void ShowSystemCursor(bool shown) override { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

  // The test for a window matters: SDL gives null when none has the pointer, which would equal a
  // null window_.
  bool PointerInWindow() override { return window_ && SDL_GetMouseFocus() == window_; }

  void WarpPointer(int x, int y) override {
    if (window_) SDL_WarpMouseInWindow(window_, x, y);
  }

  void ConfinePointer(int left, int top, int right, int bottom) override {
    if (!window_ || !renderer_) return;
    // The game's rectangle is in its 800 x 600 picture, which the window may
    // show scaled.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(left), static_cast<float>(top), &x0, &y0);
    // right and bottom are the last pixels inside the rectangle, so the far edge is one further.
    // For 0 to 799 shown at double size the edges are 0 and 1600, a width of 1600 and not 1598.
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(right + 1), static_cast<float>(bottom + 1), &x1, &y1);
    // A picture shown very small can bring both edges onto the same pixel; the area still stays at
    // least 1 x 1.
    const SDL_Rect area{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_SetWindowMouseRect(window_, &area);
  }

  void FreePointer() override {
    if (window_) SDL_SetWindowMouseRect(window_, nullptr);
  }

  bool KeyHeld(int32_t key) override {
    const SDL_Scancode code = ScancodeOf(key);
    if (code == SDL_SCANCODE_UNKNOWN) return false;
    // SDL refreshes this table as it pumps events, which PollMessage does through SDL_PollEvent,
    // so the answer is as recent as the last pump.
    return SDL_GetKeyboardState(nullptr)[code] != 0;
  }

  bool OpenJoystick() override {
    // Lets a repeated call start afresh without leaking the earlier handle.
    CloseJoystick();
    if (SDL_NumJoysticks() < 1) return false;
    joystick_ = SDL_JoystickOpen(0);
    return joystick_ != nullptr;
  }

  void CloseJoystick() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

  bool ReadJoystick(JoystickState& out) override {
    if (!joystick_) return false;
    // Fetches the current state here, so a reading does not depend on events having been polled.
    SDL_JoystickUpdate();
    out.x = ScaleAxis(SDL_JoystickGetAxis(joystick_, 0));
    out.y = ScaleAxis(SDL_JoystickGetAxis(joystick_, 1));
    // SDL reports a button the stick does not have as not pressed.
    for (int i = 0; i < 4; ++i) out.buttons[i] = SDL_JoystickGetButton(joystick_, i) != 0;
    return true;
  }

  std::unique_ptr<AudioOutput> OpenAudioOutput() override { return AudioOutput::OpenSystem(); }

 private:
  // The window's icon, "Nuvo.bmp" in the game folder: a bitmap whose black
  // is transparent, as in every picture of the game. Without it the desktop
  // shows its own.
  void SetWindowIcon() {
    SDL_Surface* icon = SDL_LoadBMP(kWindowIconFile);
    if (!icon) return;
    SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 0, 0, 0));
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  bool Translate(const SDL_Event& event, Message& out) {
    if (event.type == SDL_WINDOWEVENT) exposed_ = true;
    switch (event.type) {
      case SDL_QUIT: out = {MessageType::Close}; return true;
      case SDL_KEYDOWN:
        if (IsFullScreenKey(event.key.keysym)) {
          out = {MessageType::ToggleFullScreen};
          return event.key.repeat == 0;
        }
        [[fallthrough]];
      case SDL_KEYUP:
        out = {event.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp};
        out.key = VirtualKey(event.key.keysym.sym);
        return out.key != 0;
      case SDL_MOUSEMOTION: out = {MessageType::MouseMove, 0, event.motion.x, event.motion.y}; return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, out);
      case SDL_WINDOWEVENT: return TranslateWindow(event.window, out);
      default: return false;
    }
  }

  static bool TranslateButton(const SDL_MouseButtonEvent& button, Message& out) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button == SDL_BUTTON_LEFT) {
      out = {down ? MessageType::LeftDown : MessageType::LeftUp, 0, button.x, button.y};
      return true;
    }
    // A right button's release gives no message; the left one reports both press and release.
    if (button.button == SDL_BUTTON_RIGHT && down) {
      out = {MessageType::RightDown, 0, button.x, button.y};
      return true;
    }
    return false;
  }

  static bool TranslateWindow(const SDL_WindowEvent& window, Message& out) {
    switch (window.event) {
      case SDL_WINDOWEVENT_CLOSE: out = {MessageType::Close}; return true;
      case SDL_WINDOWEVENT_MOVED: out = {MessageType::Move, 0, window.data1, window.data2}; return true;
      case SDL_WINDOWEVENT_MAXIMIZED: out = {MessageType::Maximise}; return true;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MINIMIZED: out = {MessageType::Resize}; return true;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        out = {MessageType::Activate};
        out.active = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        return true;
      default: return false;
    }
  }

  // Filled by OpenWindow in this order and released by CloseWindow in the reverse order.
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  // Holds an event only while waiting_ is true.
  SDL_Event waitingEvent_{};
  bool waiting_ = false;
  std::vector<uint32_t> shown_;  // the frame on show
  bool exposed_ = true;          // the window must be drawn whole again
  // Read once, at construction. Only the variable's presence counts, so an empty value switches it
  // on too.
  const bool exitAfterFirstFrame_ = std::getenv("NUVO_EXIT_AFTER_FIRST_FRAME") != nullptr;
};

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  constexpr std::array<std::string_view, 3> kSoftware = {"llvmpipe", "softpipe", "Software Rasterizer"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return glRenderer.find(name) != std::string_view::npos; });
}

std::unique_ptr<Backend> MakeSdlBackend() {
  // SDL's own handlers would make a signal a window close, which the front
  // end takes as Esc: the signals are the platform's, and end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The software renderer draws into the window's own image (X's shared
  // memory image), not into an OpenGL texture that would bring back the cost
  // it is chosen to avoid. SDL_FRAMEBUFFER_ACCELERATION still decides.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  CatchTerminationSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) return nullptr;
  XSetIOErrorHandler(EndOnLostDisplay);
  return std::make_unique<SdlBackend>();
}

}  // namespace platform
