#pragma once

// The backend without a display that tests, benchmarks and tools run on.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/Backend.h"

namespace platform {

// A backend without a display: messages and keys are injected, time is a
// fake clock moved by hand, and the last presented frame is kept as pixels.
// A wait for messages is where a driver (a test, the headless player) gets
// control: its idle handler injects input or moves the clock; without one the
// fake clock simply jumps over the wait.
class HeadlessBackend : public Backend {
 public:
  bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) override;
  void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
  void Minimise() override { ++minimiseCount_; }
  void Raise() override { ++raiseCount_; }
  void MoveWindow(int x, int y) override;
  void CloseWindow() override { windowOpen_ = false; }
  bool PollMessage(Message& out) override;
  void WaitForMessage(uint32_t timeoutMs) override;
  uint32_t Ticks() override { return ticks_; }
  void Present(const uint32_t* pixels, int width, int height) override;
  bool ReadDesktopFormat(DesktopFormat& out) override;
  void ShowSystemCursor(bool shown) override { cursorShown_ = shown; }
  bool PointerInWindow() override { return pointerInWindow_; }
  void WarpPointer(int x, int y) override;
  void ConfinePointer(int left, int top, int right, int bottom) override {
    pointerArea_ = PointerArea{left, top, right, bottom};
  }
  void FreePointer() override { pointerArea_.reset(); }
  bool KeyHeld(int32_t key) override { return heldKeys_.count(key) != 0; }
  bool OpenJoystick() override { return joystickAttached_; }
  void CloseJoystick() override {}
  bool ReadJoystick(JoystickState& out) override;
  // A mixer that plays nothing until pulled, so sounds behave the same on
  // every machine; none once the sound card is taken away.
  std::unique_ptr<AudioOutput> OpenAudioOutput() override { return soundCard_ ? AudioOutput::OpenHeadless() : nullptr; }

  // Test controls.
  void Inject(const Message& message) { messages_.push_back(message); }
  void AdvanceTicks(uint32_t milliseconds) { ticks_ += milliseconds; }
  void SetTicks(uint32_t ticks) { ticks_ = ticks; }
  // Called by every wait with the time the caller is willing to wait.
  void SetIdleHandler(std::function<void(uint32_t timeoutMs)> handler) { idle_ = std::move(handler); }
  void HoldKey(int32_t key, bool held);
  void AttachJoystick(const JoystickState& state);
  void SetPointerInWindow(bool inside) { pointerInWindow_ = inside; }
  // A machine without a sound card: no output opens.
  void RemoveSoundCard() { soundCard_ = false; }
  // A desktop of 32-bit blue, green, red, unused pixels until told otherwise;
  // bitsPerPixel 0 makes the format unreadable.
  void SetDesktopFormat(const DesktopFormat& format) { desktop_ = format; }

  // Observations.
  size_t PendingMessages() const { return messages_.size(); }
  bool WindowOpen() const { return windowOpen_; }
  bool FullScreen() const { return fullScreen_; }
  bool CursorShown() const { return cursorShown_; }
  int MinimiseCount() const { return minimiseCount_; }
  int RaiseCount() const { return raiseCount_; }
  int PresentCount() const { return presentCount_; }
  int WaitCount() const { return waitCount_; }
  int WindowX() const { return windowX_; }
  int WindowY() const { return windowY_; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  const std::vector<uint32_t>& LastFrame() const { return frame_; }
  // Where the pointer is held, both corners included; none while it is free.
  struct PointerArea {
    int left, top, right, bottom;
  };
  const std::optional<PointerArea>& ConfinedTo() const { return pointerArea_; }

 private:
  std::deque<Message> messages_;
  std::set<int32_t> heldKeys_;
  std::vector<uint32_t> frame_;
  std::function<void(uint32_t)> idle_;
  JoystickState joystick_;
  std::optional<PointerArea> pointerArea_;
  DesktopFormat desktop_{32, 0xFF0000};
  uint32_t ticks_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int presentCount_ = 0;
  int waitCount_ = 0;
  int windowX_ = 0;
  int windowY_ = 0;
  int minimiseCount_ = 0;
  int raiseCount_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool windowOpen_ = false;
  bool fullScreen_ = false;
  bool cursorShown_ = true;
  bool pointerInWindow_ = true;
  bool joystickAttached_ = false;
  bool soundCard_ = true;
};

}  // namespace platform
