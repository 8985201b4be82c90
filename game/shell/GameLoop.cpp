// The main loop: the front end and the match in turn, the play loop's passes
// on the fixed simulation step, the end-of-match frames, and the waits that
// leave the processor free between steps.

#include <cmath>
#include <utility>

#include "game/engine/Display.h"
#include "game/engine/Random.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/MatchReplay.h"
#include "game/shell/WindowProc.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/MessagePanel.h"
#include "platform/Backend.h"
#include "platform/SingleInstance.h"

ShellState shell;
Game game;

namespace {

// The play screen and the actions work on the one game from the start.
const bool kHostSet = (SetPlayScreenHost(&game), SetCurrentMatch(&game), true);

}  // namespace

void ResetGame() {
  shell = ShellState{};
  game = Game{};
  messagePanel = MessagePanel{};
  SetPlayScreenHost(&game);
  SetCurrentMatch(&game);
}

void Game::Run() {
  float accumulator = 0.0f;  // carried over from one match to the next
  platform::Backend& backend = platform::CurrentBackend();
  while (!quitRequested) {
    FrontEnd::Run();
    if (terminating) return;

    // The seed spreads the clock value over the three factors; these are not
    // real hours and minutes.
    lastTime = backend.Ticks();
    const int32_t t = static_cast<int32_t>(matchReplay.SeedClock(lastTime & 0x7FFFFFFF));
    Seed(1, 1, (t / 3600) % 24, (t / 60) % 60, t % 60);
    audioOn = true;
    if (!StartMatch()) return;
    matchReplay.MatchStarted(static_cast<uint32_t>(t));
    quitRequested = false;  // a skip left over from the front end
    loadRequest = std::exchange(loadAtMatchStart, false);
    RunMatch(accumulator);
  }
}

void Game::RunMatch(float& accumulator) {
  while (!matchOver) {
    PlayPass(accumulator);
    if (!matchOver) WaitForNextStep(accumulator);
  }
  // kEndFrames counts the frame that ends the match, so one fewer is drawn.
  while (endFrames > 1) {
    if (EndFramePass(accumulator)) --endFrames;
    if (endFrames > 1) WaitForNextStep(accumulator);
  }
  endFrames = 0;
  matchReplay.MatchEnded(ticksRun);
  ReleaseMatch();
}

void Game::Terminate() {
  terminating = true;
  quitRequested = true;
  matchOver = true;
  endFrames = 0;
}

int Game::PlayPass(float& accumulator) {
  DispatchOneMessage();
  if (Suspended()) return 0;
  ServeRequests();

  GatherTime(accumulator);
  if (accumulator < kTickMilliseconds) return 0;

  int ticks = 0;
  while (accumulator >= kTickMilliseconds) {
    accumulator -= kTickMilliseconds;
    Tick();
    ++ticks;
  }
  // An unchanged frame is not drawn again: the back buffer still holds it,
  // and it is presented as every step's frame is.
  if (FrameMayDiffer()) RenderFrame();
  display.Present();
  return ticks;
}

bool Game::FrameMayDiffer() const {
  if (!paused || matchOver || framesDue > 0 || !notices.Lines().empty() || askedSteps > 0) return true;
  return platform::CurrentBackend().PointerInWindow() != pointerInsideDrawn;
}

bool Game::EndFramePass(float& accumulator) {
  DispatchOneMessage();
  GatherTime(accumulator);
  if (accumulator < kTickMilliseconds) return false;
  // The end frames only show the last picture of the match: a late frame is
  // dropped, never caught up.
  accumulator = std::fmod(accumulator, kTickMilliseconds);
  if (Suspended()) return true;  // the count runs on while nothing is shown
  // A drawn button waits for its next update: the interface is updated as
  // in play, and shows every button greyed now that the match is over.
  hoverText.clear();
  controlPanel.Update();
  RenderFrame();
  display.Present();
  return true;
}

void Game::WaitForNextStep(float accumulator) {
  platform::Backend& backend = platform::CurrentBackend();
  // A suspended pass reads no clock, so lastTime says nothing: a whole step
  // is as good a wait as any until the window is active again.
  const float sinceRead = Suspended() ? 0.0f : static_cast<float>(backend.Ticks() - lastTime);
  const float remaining = kTickMilliseconds - accumulator - sinceRead;
  if (remaining <= 0.0f) return;
  backend.WaitForMessage(static_cast<uint32_t>(std::ceil(remaining)));
}

void Game::GatherTime(float& accumulator) {
  const uint32_t now = platform::CurrentBackend().Ticks();
  accumulator += static_cast<float>(now - lastTime);  // unsigned: survives the wrap
  lastTime = now;
}

void Game::DispatchOneMessage() {
  platform::SingleInstance::ServeRaiseRequests();
  platform::Message message{};
  if (platform::CurrentBackend().PollMessage(message)) WindowProc(message);
}

bool Game::Suspended() const { return !display.windowed && !appActive; }

void Game::ServeRequests() {
  if (loadRequest || windowRequest || minimiseRequest) FrameChanged();
  if (loadRequest) {
    LoadSavedGame();
    loadRequest = false;
  }
  if (windowRequest) {
    ToWindow();
    windowRequest = false;
  } else if (minimiseRequest) {
    platform::CurrentBackend().Minimise();
    minimiseRequest = false;
  }
}
