// The switches between a window and full screen while a match is played.

#include "game/engine/Display.h"
#include "game/engine/PictureTable.h"
#include "game/shell/Game.h"
#include "platform/Backend.h"

// Both switches add the time they took to lastTime, so a slow switch does not
// show up as a burst of catch-up ticks.

void Game::ToFullScreen() {
  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t started = backend.Ticks();
  shell.frameWidth = shell.frameHeight = shell.captionHeight = 0;
  shell.windowX = shell.windowY = 0;
  display.ReleaseSurfaces();
  display.windowed = false;
  backend.SetFullScreen(true);
  display.CreateSurfaces();
  pictureTable.RestoreAll();
  lastTime += backend.Ticks() - started;
}

void Game::ToWindow() {
  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t started = backend.Ticks();
  display.ReleaseSurfaces();
  display.windowed = true;
  display.CreateSurfaces();
  backend.SetFullScreen(false);
  // Back where the window stood before the move that took it to full screen.
  backend.MoveWindow(shell.previousWindowX, shell.previousWindowY);
  backend.Raise();
  pictureTable.RestoreAll();
  lastTime += backend.Ticks() - started;
}
