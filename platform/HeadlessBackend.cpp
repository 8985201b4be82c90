/*
 * Stands in for a window system by recording what it is told and replaying what was injected.
 * Messages leave the queue in the order they were injected, and time moves only by hand or through
 * a wait.
 */
#include "platform/HeadlessBackend.h"

namespace platform {

bool HeadlessBackend::OpenWindow(const std::string&, int width, int height, bool fullScreen) {
  windowOpen_ = true;
  fullScreen_ = fullScreen;
  frameWidth_ = width;
  frameHeight_ = height;
  return true;
}

bool HeadlessBackend::PollMessage(Message& out) {
  if (messages_.empty()) return false;
  out = messages_.front();
  messages_.pop_front();
  // The pointer follows a move when the message is taken, not when it is injected.
  if (out.type == MessageType::MouseMove) {
    pointerX_ = out.x;
    pointerY_ = out.y;
  }
  return true;
}

void HeadlessBackend::WaitForMessage(uint32_t timeoutMs) {
  ++waitCount_;
  if (idle_) {
    idle_(timeoutMs);
  } else if (messages_.empty()) {
    // With no handler and an empty queue, a wait of 10 takes Ticks from 0 to 10; a pending message
    // leaves the clock alone.
    ticks_ += timeoutMs;
  }
}

void HeadlessBackend::MoveWindow(int x, int y) {
  windowX_ = x;
  windowY_ = y;
}

void HeadlessBackend::Present(const uint32_t* pixels, int width, int height) {
  frame_.assign(pixels, pixels + static_cast<size_t>(width) * height);
  frameWidth_ = width;
  frameHeight_ = height;
  ++presentCount_;
}

bool HeadlessBackend::ReadDesktopFormat(DesktopFormat& out) {
  if (desktop_.bitsPerPixel == 0) return false;
  out = desktop_;
  return true;
}

void HeadlessBackend::WarpPointer(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

void HeadlessBackend::HoldKey(int32_t key, bool held) {
  if (held) {
    heldKeys_.insert(key);
  } else {
    heldKeys_.erase(key);
  }
}

void HeadlessBackend::AttachJoystick(const JoystickState& state) {
  joystickAttached_ = true;
  joystick_ = state;
}

bool HeadlessBackend::ReadJoystick(JoystickState& out) {
  if (!joystickAttached_) return false;
  out = joystick_;
  return true;
}

}  // namespace platform
