#include "game/data/GameParams.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/DrawList.h"
#include "game/engine/DrawPicture.h"
#include "game/engine/Display.h"
#include "game/engine/InputDevices.h"
#include "game/engine/MapView.h"
#include "game/engine/MouseCursor.h"
#include "game/engine/PictureTable.h"
#include "game/engine/Sound.h"
#include "game/engine/TextDraw.h"
#include "game/farm/Building.h"
#include "game/farm/Stall.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/accounts/Calendar.h"
#include "game/shell/Game.h"
#include "platform/Backend.h"

namespace {

// The play screen's own pictures, loaded at the start of every match.
struct MatchPictures {
  BMPSurf tiles;
  BMPSurf gameScreen;
  BMPSurf credits;

  bool Load() {
    return tiles.LoadNamed("Levels\\Tiles") && gameScreen.LoadNamed("Screens\\GameScr") &&
           credits.LoadNamed("Screens\\Credits");
  }
  void Release() {
    tiles.Release();
    gameScreen.Release();
    credits.Release();
  }
};

MatchPictures pictures;

// Where the first farmer starts, and so where the view opens.
constexpr CellPos kFirstFarmerCell{25, 6};

void StartCalendar() {
  calendar.minutes = 0;
  calendar.hours = 7;
  calendar.day = 1;
  calendar.month = 3;
  calendar.year = 2003;
  calendar.speed = 1;
  calendar.topSpeed = 20;
  calendar.RebuildText();
}

// Shows the system pointer only where the game draws its own.
void UpdateSystemCursor(bool inside) {
  if (inside == !shell.systemCursorShown) return;
  shell.systemCursorShown = !inside;
  platform::CurrentBackend().ShowSystemCursor(!inside);
}

void DrawPointer(const Game& match) {
  PointerState pointer{shell.mouse.x, shell.mouse.y, shell.mouse.pressX, shell.mouse.pressY,
                       shell.mouse.leftDown != 0};
  mouseCursor.Draw(pointer, DragRules{match.paused, 0, false});
}

}  // namespace

bool Game::StartMatch() {
  if (!pictures.Load()) return false;
  FarmLayoutBuilder builder(*this);
  if (!world.ResetWorld() || !world.LoadLayout(builder)) return false;
  shell.mouse = MouseState{};
  StartCalendar();
  mouseCursor.Load();
  mode = 1;
  const MapPoint anchor = CreatureAnchor(CellToWorld(kFirstFarmerCell));
  mapView.CentreOn(anchor.x, anchor.y);
  cash = gameParams.EURO_INIZIALI;
  milkUnitValue = gameParams.VALORE_LATTE_INIZIALE;
  matchOver = false;
  quitRequested = false;
  lastTime = platform::CurrentBackend().Ticks();
  return true;
}

void Game::Tick() {
  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t started = backend.Ticks();
  mouseCursor.Update(0);
  if (!paused) {
    mapView.ScrollByInput(inputDevices.ReadKeyboard(), shell.mouse.x, shell.mouse.y);
    calendar.Advance();
  }
  UpdateAllBuildings();
  // Time spent inside a tick is not game time: a slow tick must not cause
  // catch-up ticks.
  lastTime += backend.Ticks() - started;
}

void Game::RenderFrame() {
  Surface& screen = display.DrawTarget();
  mapView.DrawTerrain(pictures.tiles, world);
  drawList.DrawAll();
  BlitKeyed(screen, 0, 0, pictures.gameScreen, screen.Bounds());

  const bool inside = platform::CurrentBackend().PointerInWindow();
  if (inside) DrawPointer(*this);
  UpdateSystemCursor(inside);
}

void Game::ReleaseMatch() {
  pictures.Release();
  mouseCursor.Reset();
  world.ReleaseItems();
  pictureTable.FreeAll();
  GameSound().FreeSounds();
}

void Game::QuitMatch() {
  matchOver = true;
  paused = false;
  endFrames = kEndFrames;
  quitRequested = true;
}

void Game::TogglePause() {
  if (matchOver) return;
  paused = !paused;
}

void Game::ToggleAudio() {
  audioOn = !audioOn;
  if (!audioOn) GameSound().StopAll();
}
