/*
 * Turns the keyboard or a joystick into one byte of direction and button bits, the same bits for
 * both devices. At most one of the two is open at a time, and opening either one closes the other.
 * Create must come before either can be opened, and Release undoes it. The chosen device is also
 * kept as a number that the settings store loads and saves.
 */
#include "game/engine/InputDevices.h"

#include "platform/Backend.h"

InputDevices inputDevices;

namespace {

constexpr const char* kKeyJoyFlag = "KeyJoyFlag";

struct KeyBit {
  int32_t key;
  uint8_t bit;
};
// Of two opposite directions held together, the first one wins.
constexpr KeyBit kHorizontal[] = {{platform::vk::kRight, kInputRight}, {platform::vk::kLeft, kInputLeft}};
constexpr KeyBit kVertical[] = {{platform::vk::kUp, kInputUp}, {platform::vk::kDown, kInputDown}};
constexpr KeyBit kButtons[] = {{'Z', kInputButton1}, {'X', kInputButton2}, {'C', kInputButton3}, {'V', kInputButton4}};

uint8_t FirstHeld(platform::Backend& backend, const KeyBit (&pair)[2]) {
  for (const KeyBit& d : pair) {
    if (backend.KeyHeld(d.key)) return d.bit;
  }
  return 0;
}

}  // namespace

uint8_t JoystickMask(const platform::JoystickState& state) {
  uint8_t mask = 0;
  // The threshold itself counts as pushed, and negative y is up. Each axis is tested separately,
  // so a diagonal sets two bits.
  if (state.x >= kStickThreshold) {
    mask |= kInputRight;
  } else if (state.x <= -kStickThreshold) {
    mask |= kInputLeft;
  }
  if (state.y <= -kStickThreshold) {
    mask |= kInputUp;
  } else if (state.y >= kStickThreshold) {
    mask |= kInputDown;
  }
  for (int i = 0; i < 4; ++i) {
    // Stick buttons share the keyboard's table by position: buttons[2] sets the same bit as the C
    // key.
    if (state.buttons[i]) mask |= kButtons[i].bit;
  }
  return mask;
}

platform::SettingsStore GameSettings() { return platform::SettingsStore("Quadrivela", "NuvoGame"); }

// Opens no device; it only lets the Open calls succeed.
bool InputDevices::Create() {
  created_ = true;
  keyboard_ = false;
  joystick_ = false;
  return true;
}

bool InputDevices::OpenKeyboard() {
  if (joystick_) platform::CurrentBackend().CloseJoystick();
  joystick_ = false;
  if (keyboard_) return true;
  if (!created_) return false;
  keyboard_ = true;
  keyJoyFlag = 0;
  return true;
}

// The old device is given up before the new one is tried. On failure neither is open, keyJoyFlag
// is unchanged, and ReadChosen returns 0 until an Open call succeeds.
bool InputDevices::OpenJoystick() {
  platform::Backend& backend = platform::CurrentBackend();
  keyboard_ = false;
  backend.CloseJoystick();
  joystick_ = false;
  if (!created_ || !backend.OpenJoystick()) return false;
  joystick_ = true;
  ReadJoystick();
  keyJoyFlag = 1;
  return true;
}

uint8_t InputDevices::ReadKeyboard() {
  if (!keyboard_) return 0;
  platform::Backend& backend = platform::CurrentBackend();
  uint8_t mask = FirstHeld(backend, kHorizontal) | FirstHeld(backend, kVertical);
  for (const KeyBit& button : kButtons) {
    if (backend.KeyHeld(button.key)) mask |= button.bit;
  }
  return mask;
}

uint8_t InputDevices::ReadJoystick() {
  if (!joystick_) return 0;
  platform::JoystickState state;
  // A stick pulled out reads as nothing pushed; the game goes on.
  if (!platform::CurrentBackend().ReadJoystick(state)) return 0;
  return JoystickMask(state);
}

uint8_t InputDevices::ReadChosen() { return joystick_ ? ReadJoystick() : ReadKeyboard(); }

// keyJoyFlag is left alone, so the choice can still be saved afterwards.
void InputDevices::Release() {
  if (joystick_) platform::CurrentBackend().CloseJoystick();
  keyboard_ = false;
  joystick_ = false;
  created_ = false;
}

// Loads the number without opening a device. When nothing is stored, 0 (keyboard) is used and
// written back, so the next read finds it.
void InputDevices::ReadSettings(const platform::SettingsStore& store) {
  if (const auto value = store.Read(kKeyJoyFlag)) {
    keyJoyFlag = *value;
    return;
  }
  keyJoyFlag = 0;
  store.Write(kKeyJoyFlag, keyJoyFlag);
}

void InputDevices::WriteSettings(const platform::SettingsStore& store) const { store.Write(kKeyJoyFlag, keyJoyFlag); }
