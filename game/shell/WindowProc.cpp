/*
 * Turns the platform's window messages into changes of the shared game, shell and display state.
 * WindowProc sorts them by type and hands key presses, window moves and mouse buttons to the
 * helpers above it, which act according to game.mode or the window's state. The mouse and the
 * shift key are only recorded in shell.mouse, while closing the window and switching the screen
 * call the game at once.
 */
#include "game/shell/WindowProc.h"

#include "game/engine/Display.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "platform/Backend.h"

namespace {

using platform::MessageType;

void KeyDown(int32_t key) {
  shell.lastKey = key;
  if (game.mode == 0) {
    if (key == platform::vk::kEscape) {
      game.quitRequested = true;  // skips the front end's step
    } else {
      FrontEnd::KeyDown(key);
    }
    return;
  }
  switch (key) {
    case platform::vk::kShift: shell.mouse.shiftHeld = 1; break;
    case platform::vk::kEscape:
      if (!game.matchOver) game.AskToQuit();
      break;
    // The action names the state wanted, 1 to pause and 0 to go on, and goes through IssueAction
    // instead of setting game.paused here.
    case 'P': IssueAction(GameAction{ActionKind::kPause, game.paused ? 0 : 1}); break;
    case 'V': game.ToggleAudio(); break;
    default: break;
  }
}

void Move(int32_t x, int32_t y) {
  if (!display.windowed) return;
  shell.previousWindowX = shell.windowX;
  shell.previousWindowY = shell.windowY;
  shell.windowX = x - shell.frameWidth;
  // With a caption of 20 and a frame of 3, a y of 150 gives a windowY of 127.
  shell.windowY = y - shell.captionHeight - shell.frameHeight;
}

// Works from shell.mouse.x and y, so the caller must store the message's position first. Left and
// right presses share pressX and pressY: the later one overwrites the earlier.
void Press(MessageType type) {
  MouseState& mouse = shell.mouse;
  // The front end's buttons take left clicks too; only play takes the right.
  if (game.mode != 1 && type == MessageType::RightDown) return;
  if (type == MessageType::LeftDown) {
    mouse.leftDown = 1;
    mouse.pressX = mouse.x;
    mouse.pressY = mouse.y;
  } else if (type == MessageType::LeftUp) {
    mouse.leftReleased = 1;
    mouse.leftDown = 0;
    mouse.releaseX = mouse.x;
    mouse.releaseY = mouse.y;
  } else {
    mouse.rightDown = 1;
    mouse.pressX = mouse.x;
    mouse.pressY = mouse.y;
  }
}

}  // namespace

void WindowProc(const platform::Message& message) {
  game.FrameChanged();
  switch (message.type) {
    case MessageType::Close: game.QuitMatch(); break;
    case MessageType::Terminate: game.Terminate(); break;
    case MessageType::Move: Move(message.x, message.y); break;
    case MessageType::Maximise: game.ToFullScreen(); break;
    case MessageType::ToggleFullScreen:
      // As the window's buttons switch; the 8-bit game stays full screen,
      // where its palette is.
      if (display.bitsPerPixel != 24) break;
      if (display.windowed) {
        game.ToFullScreen();
      } else {
        game.ToWindow();
      }
      break;
    case MessageType::Resize:
      platform::CurrentBackend().ShowSystemCursor(true);
      shell.systemCursorShown = true;
      break;
    case MessageType::Activate: game.appActive = message.active; break;
    case MessageType::KeyDown: KeyDown(message.key); break;
    case MessageType::KeyUp:
      // Cleared in any mode, unlike the press, which is not recorded in the front end: a shift let
      // go after leaving play must not stay held.
      if (message.key == platform::vk::kShift) shell.mouse.shiftHeld = 0;
      break;
    case MessageType::MouseMove:
      shell.mouse.x = message.x;
      shell.mouse.y = message.y;
      break;
    case MessageType::LeftDown:
    case MessageType::LeftUp:
    case MessageType::RightDown:
      // Button messages carry the position too; take it so a click without a
      // move before it lands where the pointer is.
      shell.mouse.x = message.x;
      shell.mouse.y = message.y;
      Press(message.type);
      break;
  }
}
