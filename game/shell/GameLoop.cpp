#include "game/engine/Display.h"
#include "game/engine/Random.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/WindowProc.h"
#include "platform/Backend.h"
#include "platform/SingleInstance.h"

ShellState shell;
Game game;

void ResetGame() {
  shell = ShellState{};
  game = Game{};
}

void Game::Run() {
  float accumulator = 0.0f;  // carried over from one match to the next
  platform::Backend& backend = platform::CurrentBackend();
  while (!quitRequested) {
    FrontEnd::Run();

    // The seed spreads the clock value over the three factors; these are not
    // real hours and minutes.
    lastTime = backend.Ticks();
    const int32_t t = static_cast<int32_t>(lastTime & 0x7FFFFFFF);
    Seed(1, 1, (t / 3600) % 24, (t / 60) % 60, t % 60);
    audioOn = true;
    if (!StartMatch()) return;
    quitRequested = false;  // a skip left over from the front end

    while (!matchOver) PlayPass(accumulator);
    while (--endFrames > 0) EndFramePass();
    ReleaseMatch();
  }
}

int Game::PlayPass(float& accumulator) {
  DispatchOneMessage();
  if (Suspended()) return 0;
  ServeRequests();

  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t now = backend.Ticks();
  accumulator += static_cast<float>(now - lastTime);  // unsigned: survives the wrap
  lastTime = now;
  if (accumulator < kTickMilliseconds) return 0;

  int ticks = 0;
  while (accumulator >= kTickMilliseconds) {
    accumulator -= kTickMilliseconds;
    Tick();
    ++ticks;
  }
  RenderFrame();
  display.Present();
  return ticks;
}

void Game::EndFramePass() {
  DispatchOneMessage();
  if (Suspended()) return;
  RenderFrame();
  display.Present();
}

void Game::DispatchOneMessage() {
  platform::SingleInstance::ServeRaiseRequests();
  platform::Message message{};
  if (platform::CurrentBackend().PollMessage(message)) WindowProc(message);
}

bool Game::Suspended() const { return !display.windowed && !appActive; }

void Game::ServeRequests() {
  if (windowRequest) {
    ToWindow();
    windowRequest = false;
  } else if (minimiseRequest) {
    platform::CurrentBackend().Minimise();
    minimiseRequest = false;
  }
}
