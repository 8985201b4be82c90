#pragma once

// The window messages and key codes the platform hands to the game.

#include <cstdint>

namespace platform {

// What the window tells the game, one message per pass of the loop. The
// game's window procedure reacts to these as it would to the system's own
// window messages.
enum class MessageType : uint8_t {
  Close,             // the player asked to close the window
  Terminate,         // the system asked the program to end (SIGTERM, SIGINT): it ends at once
  Move,              // x, y: new position of the client area on the desktop
  Maximise,          // the window was maximised: the game goes full screen
  Resize,            // any other change of the window's size state
  ToggleFullScreen,  // the desktop's full-screen keys (F11, Alt+Enter)
  Activate,          // active: the window gained (true) or lost (false) the focus
  KeyDown,           // key: virtual-key code
  KeyUp,             // key: virtual-key code
  MouseMove,         // x, y: pointer in 800 x 600 client pixels
  LeftDown,
  LeftUp,
  RightDown,
};

struct Message {
  MessageType type;
  int32_t key = 0;
  int32_t x = 0;
  int32_t y = 0;
  bool active = false;
};

// The virtual-key codes the game tests; letters and digits are their ASCII
// capitals.
namespace vk {
constexpr int32_t kShift = 0x10;
constexpr int32_t kEscape = 0x1B;
constexpr int32_t kSpace = 0x20;
constexpr int32_t kLeft = 0x25;
constexpr int32_t kUp = 0x26;
constexpr int32_t kRight = 0x27;
constexpr int32_t kDown = 0x28;
constexpr int32_t kReturn = 0x0D;
}  // namespace vk

// The sticks and buttons of the first joystick; axes scaled to -10000..10000.
struct JoystickState {
  int32_t x = 0;
  int32_t y = 0;
  bool buttons[4] = {false, false, false, false};
};

}  // namespace platform
