// The front end's run: start, the frame loop with its drawing, buttons and
// keys, and the release at its end.

#include "game/shell/FrontEnd.h"

#include <algorithm>
#include <memory>

#include "game/engine/Asset.h"
#include "game/engine/Display.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/PictureTable.h"
#include "game/engine/TextDraw.h"
#include "game/shell/FrontEndInterpreter.h"
#include "game/shell/FrontEndScript.h"
#include "game/shell/Game.h"
#include "game/shell/WindowProc.h"
#include "platform/Backend.h"

namespace {

// A frame lasts at least this long.
constexpr uint32_t kFrameMilliseconds = 16;
constexpr TextColour kTextColour{0, 255, 0};
constexpr int32_t kCursorSlot = 0;
constexpr int32_t kBackgroundSlot = 1;

// Set only while Run is on the stack and points at its local interpreter, so it must be cleared
// before that object dies. KeyDown and CurrentScreen test it for null.
FrontEndInterpreter* running = nullptr;

const std::string kNoScreen;

// All four edges count as inside: a rect from 10 to 30 takes in 21 columns, not 20.
bool Inside(const Rect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

BMPSurf& SlotPicture(int32_t slot) {
  pictureTable.slots[slot] = std::make_unique<BMPSurf>();
  return *pictureTable.slots[slot];
}

}  // namespace

namespace FrontEnd {

int Run() {
  FrontEndInterpreter interpreter;
  running = &interpreter;
  const int result = interpreter.Run();
  running = nullptr;
  return result;
}

// Keys are only queued here. ServeKeys drains the queue when a frame is drawn, so a key that
// arrives between two frames is kept; with no front end running it is dropped.
void KeyDown(int32_t key) {
  if (running) running->keys.push_back(key);
}

// The reference is to the interpreter's own string: it changes with the next SCREEN= line and must
// not be kept after Run returns.
const std::string& CurrentScreen() { return running ? running->screen : kNoScreen; }

}  // namespace FrontEnd

FrontEndInterpreter::FrontEndInterpreter() = default;

int FrontEndInterpreter::Run() {
  Start();
  const std::optional<std::vector<uint8_t>> script = LoadAsset("Intro\\StartMenu.txt");
  if (!script) {
    Finish();
    return 1;  // no front end: the match starts
  }
  lines_ = FrontEndScript::SplitLines(*script);
  while (Pass()) {
  }
  Finish();
  return failed_ ? result_ : endValue_;
}

void FrontEndInterpreter::Start() {
  game.ReleaseMatch();
  cursor_ = &SlotPicture(kCursorSlot);
  cursor_->LoadNamed("Anim\\Mouse\\Selector\\Selector_01");
  background_ = &SlotPicture(kBackgroundSlot);
  game.mode = 0;
  // Slots 0 and 1, the cursor and the background, last for the whole run; ClearScreen frees the
  // slots from 2 up.
  pictureTable.count = 2;
  game.quitRequested = false;
  game.showCursor = false;
  game.loadAtMatchStart = false;
  shell.mouse.leftDown = 0;
  shell.mouse.leftReleased = 0;
}

// One turn of the loop takes a single message, waits, or draws a frame, in that order, so waiting
// messages are handled before anything is drawn. False ends the run.
bool FrontEndInterpreter::Pass() {
  platform::Backend& backend = platform::CurrentBackend();
  UpdateSystemCursor(backend.PointerInWindow());
  platform::Message message{};
  if (backend.PollMessage(message)) {
    WindowProc(message);
    return !game.terminating;
  }
  const uint32_t sincePresent = backend.Ticks() - lastPresent_;
  if (!game.appActive || (presented_ && sincePresent < kFrameMilliseconds)) {
    // With the game active, sincePresent is below 16 here, so the subtraction cannot wrap: 5 ms
    // after the last frame the wait is at most 11 ms.
    backend.WaitForMessage(game.appActive ? kFrameMilliseconds - sincePresent : kFrameMilliseconds);
    return true;
  }
  // The signed difference keeps working when the tick counter wraps: with waitUntil_ 1000, tick
  // 990 gives -10, not yet due, and tick 1003 gives 3. It needs pauses below 2^31 ms, which Pause
  // ensures.
  const bool due = !waiting_ || static_cast<int32_t>(backend.Ticks() - waitUntil_) >= 0;
  if (due && !ExecuteCommands()) return false;
  DrawFrame();
  if (!ServeKeys() || !ServeButtons()) return false;
  for (const Text& text : texts_) DrawText(text.x, text.y, std::string_view(text.text), kTextColour);
  if (game.showCursor && !cursor_->Empty()) {
    // Only the drawn position is held inside the screen; the buttons are tested against the real
    // pointer position.
    const int32_t x = std::min(shell.mouse.x, Display::kWidth - cursor_->Width());
    const int32_t y = std::min(shell.mouse.y, Display::kHeight - cursor_->Height());
    BlitKeyed(display.DrawTarget(), x, y, *cursor_, display.DrawTarget().Bounds());
  }
  lastPresent_ = backend.Ticks();
  presented_ = true;
  display.Present();
  // Tested after Present, so the frame in which END= was reached is still shown.
  return !ended_;
}

void FrontEndInterpreter::DrawFrame() {
  Surface& target = display.DrawTarget();
  if (!background_->Empty()) {
    BlitOpaque(target, 0, 0, background_->Pixels(), background_->Pixels().Bounds(), target.Bounds());
  }
  for (PlacedAnimation& placed : animations_) {
    placed.animation.Step(1, false, false, true);
    placed.animation.DrawOnScreen(placed.x, placed.y, false);
  }
  // Esc, the window's close or a click cuts a pause short where no button
  // waits.
  if ((game.quitRequested || shell.mouse.leftReleased) && buttons_.empty()) {
    // leftReleased stays set here; ServeButtons clears it later in the same pass. The script goes
    // on in the next frame.
    game.quitRequested = false;
    waiting_ = false;
  }
}

// The arrow keys light the next or previous button that works; Return and
// Space press the lit one, or cut a pause short where there are no buttons.
bool FrontEndInterpreter::ServeKeys() {
  while (!keys.empty() && !failed_) {
    const int32_t key = keys.front();
    keys.pop_front();
    const bool press = key == platform::vk::kReturn || key == platform::vk::kSpace;
    if (buttons_.empty()) {
      if (press) waiting_ = false;
      continue;
    }
    const int32_t step = key == platform::vk::kDown || key == platform::vk::kRight ? 1
                         : key == platform::vk::kUp || key == platform::vk::kLeft  ? -1
                                                                                   : 0;
    const auto count = static_cast<int32_t>(buttons_.size());
    if (step != 0) {
      // With nothing lit, the search starts just outside the list. With 3 buttons, Down starts at
      // -1 and (-1 + 1 + 3) % 3 gives 0, the first; Up starts at 3 and (3 - 1 + 3) % 3 gives 2,
      // the last.
      int32_t next = keyFocus_ < 0 ? (step > 0 ? -1 : count) : keyFocus_;
      for (int32_t tries = 0; tries < count; ++tries) {
        next = (next + step + count) % count;
        if (buttons_[static_cast<size_t>(next)].label != -1) break;
      }
      // Either every button is disabled, or the search came round to the one already lit; no sound
      // is played then.
      if (buttons_[static_cast<size_t>(next)].label == -1 || next == keyFocus_) continue;
      keyFocus_ = next;
      const int32_t sound = buttons_[static_cast<size_t>(next)].sound;
      if (sound >= 0) buttonSounds_[static_cast<size_t>(sound)].Play(false);
    } else if (press && keyFocus_ >= 0) {
      // This only moves the script position; the buttons stay until commands run in a later frame,
      // so keys still queued act on the same screen.
      Activate(static_cast<size_t>(keyFocus_));
    }
  }
  return !failed_;
}

bool FrontEndInterpreter::ServeButtons() {
  pointerOverButton_ = false;
  for (size_t i = 0; i < buttons_.size() && !failed_; ++i) {
    // The request is cleared at the first button, so buttons_[i] below is the first one, and the
    // others are served as usual in the same frame.
    if (game.quitRequested) {
      // Esc leads where the screen's ESC= line says; without one it takes
      // the first button, by the search that knows only screens.
      game.quitRequested = false;
      const bool screenSays = escapeLabel_ >= 0;
      if (JumpTo(screenSays ? escapeLabel_ : buttons_[i].label, !screenSays)) waiting_ = false;
    } else {
      ServeButton(i);
    }
    Button& button = buttons_[i];
    // A button whose animation lacks the frame for its state is not drawn, but it is still served.
    if (button.frame < button.animation.frameCount) {
      button.animation.currentFrame = button.frame;
      button.animation.DrawOnScreen(button.x, button.y, false);
    }
  }
  MouseState& mouse = shell.mouse;
  // Cleared only after the loop, so that each button has seen the release.
  if (mouse.leftReleased) {
    pressed_ = -1;
    mouse.leftReleased = 0;
    mouse.leftDown = 0;
  }
  // Forgetting the button once the pointer has left them all lets its sound play again on the next
  // entry.
  if (!pointerOverButton_) highlighted_ = -1;
  return !failed_;
}

void FrontEndInterpreter::ServeButton(size_t index) {
  Button& button = buttons_[index];
  const auto i = static_cast<int32_t>(index);
  const MouseState& mouse = shell.mouse;
  const bool lit = i == keyFocus_;
  if (button.label == -1) {
    button.frame = kDisabled;
  } else if (!Inside(button.rect, mouse.x, mouse.y)) {
    button.frame = lit ? kLit : kNormal;
  } else {
    pointerOverButton_ = true;
    const bool pressedHere = Inside(button.rect, mouse.pressX, mouse.pressY);
    if (mouse.leftDown) {
      // The first button pressed claims the press until the release. Dragging off it and back
      // shows it pressed again, while other buttons stay normal.
      const bool mine = pressedHere && (pressed_ == -1 || pressed_ == i);
      if (mine) pressed_ = i;
      button.frame = mine ? kPressed : kNormal;
    } else if (mouse.leftReleased && pressedHere && Inside(button.rect, mouse.releaseX, mouse.releaseY) &&
               (pressed_ == i || pressed_ == -1)) {
      // A press and release quicker than a frame is a click all the same.
      Activate(index);
    } else {
      // The pointer lights the button it enters; the keys may light another
      // while it stays.
      if (highlighted_ != i) {
        if (button.sound >= 0) buttonSounds_[static_cast<size_t>(button.sound)].Play(false);
        keyFocus_ = i;
      }
      highlighted_ = i;
      button.frame = i == keyFocus_ ? kLit : kNormal;
    }
  }
}

void FrontEndInterpreter::Activate(size_t index) {
  buttons_[index].frame = kLit;
  if (!JumpTo(buttons_[index].label, false)) return;
  display.CopyVisibleToBack();
  // Ends the pause, so the next frame runs the script from the label. When the label is missing
  // JumpTo has set failed_, and the run ends instead.
  waiting_ = false;
}

void FrontEndInterpreter::Finish() {
  StopSounds(sounds_);
  StopSounds(buttonSounds_);
  UnloadButtons();
  for (PlacedAnimation& placed : animations_) placed.animation.Unload();
  animations_.clear();
  game.ReleaseMatch();
  platform::CurrentBackend().ShowSystemCursor(false);
  shell.systemCursorShown = false;
  screen.clear();
}
