#pragma once

// The window-system interface the game draws and reads its input through, and the backend in use.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/Messages.h"

namespace platform {

// The desktop's pixels: how many bits one takes in memory and which of them
// hold red.
struct DesktopFormat {
  int bitsPerPixel = 0;
  uint32_t redMask = 0;
};

// Everything the game needs from a window system, behind one interface: an
// SDL window for play, a headless stand-in for tests, benchmarks and tools.
// Frames are 32-bit pixels laid out in memory as blue, green, red, unused.
class Backend {
 public:
  virtual ~Backend() = default;

  // The window. Full screen scales the 800 x 600 picture to the desktop.
  virtual bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  virtual void Minimise() = 0;
  virtual void Raise() = 0;  // bring the window to the front
  // Places the window's client area at (x, y) of the desktop.
  virtual void MoveWindow(int x, int y) = 0;
  virtual void CloseWindow() = 0;

  // Takes at most one pending message; false when none is waiting.
  virtual bool PollMessage(Message& out) = 0;
  // Sleeps until a message is waiting or timeoutMs have passed, so that a
  // loop with nothing to do leaves the processor to others. Returns at once
  // when a message is already waiting.
  virtual void WaitForMessage(uint32_t timeoutMs) = 0;

  // Milliseconds since some fixed moment, wrapping at 2^32.
  virtual uint32_t Ticks() = 0;

  // Shows a finished frame of width x height pixels.
  virtual void Present(const uint32_t* pixels, int width, int height) = 0;
  // False when there is no desktop to ask.
  virtual bool ReadDesktopFormat(DesktopFormat& out) = 0;

  // The system pointer.
  virtual void ShowSystemCursor(bool shown) = 0;
  virtual bool PointerInWindow() = 0;
  virtual void WarpPointer(int x, int y) = 0;
  // Keeps the system pointer inside the client rectangle from (left, top) to
  // (right, bottom), both corners included, until FreePointer.
  virtual void ConfinePointer(int left, int top, int right, int bottom) = 0;
  virtual void FreePointer() = 0;

  // Keyboard state by virtual-key code, true while the key is held.
  virtual bool KeyHeld(int32_t key) = 0;

  // The first attached joystick.
  virtual bool OpenJoystick() = 0;
  virtual void CloseJoystick() = 0;
  virtual bool ReadJoystick(JoystickState& out) = 0;

  // The sound output that goes with this backend; nullptr when there is none.
  virtual std::unique_ptr<AudioOutput> OpenAudioOutput() = 0;
};

// The backend in use. Until one is installed a headless backend serves.
Backend& CurrentBackend();

// Installs backend as the one in use and returns the previous one.
std::unique_ptr<Backend> InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
