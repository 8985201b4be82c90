#pragma once

// The directional controls: the keyboard or the first joystick, whichever
// the persistent KeyJoyFlag chooses, both read as one 8-bit input mask.

#include <cstdint>

#include "platform/Messages.h"
#include "platform/Settings.h"

// The bits of an input mask.
constexpr uint8_t kInputRight = 1;
constexpr uint8_t kInputLeft = 2;
constexpr uint8_t kInputUp = 4;
constexpr uint8_t kInputDown = 8;
constexpr uint8_t kInputButton1 = 16;   // Z on the keyboard
constexpr uint8_t kInputButton2 = 32;   // X
constexpr uint8_t kInputButton3 = 64;   // C
constexpr uint8_t kInputButton4 = 128;  // V

// A stick counts as pushed only at the end of its travel (axes run from
// -10000 to +10000).
constexpr int32_t kStickThreshold = 10000;

// The mask of a joystick's state.
uint8_t JoystickMask(const platform::JoystickState& state);

// Where the game keeps its settings: "Quadrivela" / "NuvoGame".
platform::SettingsStore GameSettings();

class InputDevices {
 public:
  // Makes the devices available; both start closed.
  bool Create();
  // Closes the joystick and reads the keyboard from now on; KeyJoyFlag 0.
  // False when the devices were never created.
  bool OpenKeyboard();
  // Closes both devices and opens the first attached joystick; KeyJoyFlag 1.
  // False, with nothing reported, when none is attached: no device is open
  // then.
  bool OpenJoystick();
  // The mask of the held keys; 0 when the keyboard is not in use.
  uint8_t ReadKeyboard();
  // The mask of the joystick; 0 when it is not in use or cannot be read.
  uint8_t ReadJoystick();
  // The mask of the device in use: the joystick when it is open, else the
  // keyboard. What the map's scrolling reads.
  uint8_t ReadChosen();
  // Closes both devices (shutdown).
  void Release();

  // KeyJoyFlag from the settings; a missing value becomes 0 and is written
  // back at once, so a fresh profile gets its settings file.
  void ReadSettings(const platform::SettingsStore& store);
  void WriteSettings(const platform::SettingsStore& store) const;

  bool KeyboardOpen() const { return keyboard_; }
  bool JoystickOpen() const { return joystick_; }

  // Back to the state of program start (tests).
  void Reset() { *this = InputDevices(); }

  // 1: the joystick is in use, 0: the keyboard.
  uint32_t keyJoyFlag = 0;

 private:
  bool created_ = false;
  bool keyboard_ = false;
  bool joystick_ = false;
};

extern InputDevices inputDevices;
