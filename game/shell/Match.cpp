// A match: its start from the farm layout, one simulation step, one frame of
// the play screen, and its release.

#include <algorithm>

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
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/Herd.h"
#include "game/farm/MilkSale.h"
#include "game/farm/PastureCell.h"
#include "game/farm/Flower.h"
#include "game/farm/Stall.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/accounts/Calendar.h"
#include "game/shell/Game.h"
#include "platform/Backend.h"

namespace {

// The play screen's own pictures, loaded into the picture table at the start
// of every match; their slots are remembered because the table may already
// hold pictures of the front end.
struct MatchPictures {
  int32_t tiles = -1;
  int32_t gameScreen = -1;
  int32_t credits = -1;

  bool Load() {
    return Add("Levels\\Tiles", tiles) && Add("Screens\\GameScr", gameScreen) &&
           Add("Screens\\Credits", credits);
  }
  static bool Add(const char* name, int32_t& slot) {
    slot = pictureTable.count;
    return pictureTable.AddPicture(name);
  }
  // The picture in slot; null once the table has been freed.
  static const BMPSurf* Get(int32_t slot) {
    if (slot < 0 || slot >= pictureTable.count) return nullptr;
    return pictureTable.slots[slot].get();
  }
};

MatchPictures pictures;

// Where the first farmer starts, and so where the view opens.
constexpr CellPos kFirstFarmerCell{25, 6};
// The first herd: a bull and this many pregnant Bruna cows.
constexpr int32_t kFirstHerdCows = 3;
// Where the milk vehicle waits, off the map at the road's end, for its
// first morning.
constexpr WorldPoint kVehicleStart{-26.5f, -105.0f};
// The flowers a match starts with, scattered over the pasture.
constexpr int32_t kStartingFlowers = 20;
// The strips of the play-screen picture around the map view.
constexpr Rect kScreenFrame[] = {{0, 0, 800, 10}, {0, 553, 800, 600}, {0, 10, 11, 553}, {586, 10, 800, 553}};

void StartCalendar() {
  calendar.minutes = 0;
  calendar.hours = 7;
  calendar.day = 1;
  calendar.month = Calendar::kMatchStartMonth;
  calendar.year = Calendar::kMatchStartYear;
  calendar.speed = 1;
  calendar.topSpeed = Calendar::kMatchTopSpeed;
  calendar.RebuildText();
}

// The stocks and counts a new match starts without.
void ClearStocks(Game& match) {
  match.cowCount = 0;
  match.daysPlayed = 0;
  match.storedMilk = match.effectiveUnitValue = 0.0f;
  match.storedMilkValue = match.storedMilkEffectiveValue = 0.0f;
  match.stockEconomicFodder = match.stockGoodFodder = match.stockSpecialFodder = 0.0f;
  match.stockStraw = match.stockFertilizer = 0.0f;
  match.buildingCount = match.equipmentCount = 0;
  match.fertilizerSpread = 0;
  match.freeFarmers = 0;
  match.managedFarmers = 0;
  for (int32_t& count : match.jobCounts) count = 0;
}

// Shows the system pointer only where the game draws its own.
void UpdateSystemCursor(bool inside) {
  if (inside == !shell.systemCursorShown) return;
  shell.systemCursorShown = !inside;
  platform::CurrentBackend().ShowSystemCursor(!inside);
}

// The rubber band keeps the pointer inside the map view: the clamped place
// becomes the pointer's stored position too.
void DrawPointer(const Game& match) {
  MouseState& mouse = shell.mouse;
  PointerState pointer{mouse.x, mouse.y, mouse.pressX, mouse.pressY, mouse.leftDown != 0};
  mouseCursor.Draw(pointer, DragRules{match.paused, match.placeCommand, false});
  mouse.x = pointer.x;
  mouse.y = pointer.y;
}

void DrawScreenFrame(Surface& screen) {
  const BMPSurf* frame = MatchPictures::Get(pictures.gameScreen);
  if (!frame) return;
  for (const Rect& strip : kScreenFrame) {
    BlitOpaque(screen, strip.left, strip.top, frame->Pixels(), strip, screen.Bounds());
  }
}

void DrawOverlay(const Animation& overlay) {
  if (overlay.frameCount <= 0) return;
  overlay.DrawOnScreen((Display::kWidth - overlay.maxWidth) >> 1, (Display::kHeight - overlay.maxHeight) >> 1,
                       false);
}

}  // namespace

bool Game::StartMatch() {
  if (!pictures.Load()) return false;
  // In 8-bit colour the pictures just loaded made the palette.
  display.ApplyPalette();
  FarmLayoutBuilder builder(*this);
  if (!world.ResetWorld() || !world.LoadLayout(builder)) return false;
  ClearStocks(*this);
  AddFirstHerd();
  for (int32_t i = 0; i < kStartingFlowers; ++i) {
    const WorldPoint spot = RandomFreeSpot();
    AddFlower(spot.x, spot.y);
  }
  farmers.Clear(farmerCount);
  const WorldPoint firstFarmer = CellToWorld(kFirstFarmerCell);
  AddFarmer(firstFarmer.x, firstFarmer.y);
  vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kVehicleStart.x, kVehicleStart.y));
  shell.mouse = MouseState{};
  StartCalendar();
  mouseCursor.Load();
  mapView.step = 20;
  GameSound().LoadRandomSet(gameParams.MIN_RITARDO_RANDOM_FX, gameParams.MAX_RITARDO_RANDOM_FX);
  mode = 1;
  const MapPoint anchor = CreatureAnchor(firstFarmer);
  mapView.CentreOn(anchor.x, anchor.y);
  cash = gameParams.EURO_INIZIALI;
  milkUnitValue = gameParams.VALORE_LATTE_INIZIALE;
  matchOver = false;
  quitRequested = false;
  loadRequest = false;
  paused = false;
  prizeWon = 0;
  overlay.Unload();
  Revalue();
  startWorth = goodsValue + cash;
  bestDailyGain = 0;
  ticksRun = 0;
  milkSold = 0.0f;
  lastNight = NightVerdict::kNone;
  lastNightCharge = 0.0f;
  lastTime = platform::CurrentBackend().Ticks();
  return true;
}

void Game::AddFlower(float x, float y) {
  flowers.Append(flowerCount, Flower::Create(static_cast<int32_t>(flowerCount), x, y));
}

void Game::AddFirstHerd() {
  const auto spot = [] { return CellToWorld(RandomPastureCell(true)); };
  const WorldPoint bull = spot();
  AddCow(0, Cow::kAdultAge, 0, true, -1, bull.x, bull.y);
  for (int32_t i = 0; i < kFirstHerdCows; ++i) {
    const WorldPoint cow = spot();
    AddCow(1, Cow::kAdultAge, gameParams.STATO_GRAV_PRIME_MUCCHE - 1, false, -1, cow.x, cow.y);
  }
}

Farm Game::FarmView() { return Farm{*this, *this, audioOn, fertilizerSpread}; }

void Game::AddCow(int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale, int32_t mother, float x, float y) {
  Farm farm = FarmView();
  ::AddCow(farm, breed, age, pregnancyStage, isMale, mother, x, y);
}

void Game::RemoveCow(int32_t index) {
  Farm farm = FarmView();
  ::RemoveCow(farm, index);
}

void Game::SellCow(int32_t index) {
  const Cow* cow = herd[index];
  if (!cow) return;
  cash += cow->value;
  RemoveCow(index);
  RefreshMoneyTexts();
}

void Game::ServeNight() {
  if (calendar.IsDaytime()) return;
  if (IsEndOfDay()) {
    EndOfDay();
    return;
  }
  const auto cows = herd.Used(cowCount);
  newDayOffered = std::all_of(cows.begin(), cows.end(), [](const OwnedEntity<Cow>& cow) {
    return cow->activity == Cow::kLying || cow->activity == Cow::kDead;
  });
}

void Game::AddFarmer(float x, float y) {
  Farm farm = FarmView();
  ::AddFarmer(farm, x, y);
}

void Game::RemoveFarmer(int32_t index) {
  Farm farm = FarmView();
  ::RemoveFarmer(farm, index);
}

void Game::UpdateEntities() {
  Farm farm = FarmView();
  for (uint32_t i = cowCount; i-- > 0;) {
    if (Cow* cow = herd[i]) cow->Update(farm);
  }
  for (uint32_t i = farmerCount; i-- > 0;) {
    if (Farmer* farmer = farmers[i]) farmer->Update(farm);
  }
  for (uint32_t i = flowerCount; i-- > 0;) {
    if (Flower* flower = flowers[i]) flower->Update();
  }
  if (vehicle) vehicle->Update(farm);
  // Every walker has re-planned around the change by now.
  world.mapChanged = 0;
}

void Game::Tick() {
  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t started = backend.Ticks();
  ++ticksRun;
  mouseCursor.Update(placeCommand);
  FollowPointerWithGhost();
  hoverText.clear();
  if (!paused) {
    mapView.ScrollByInput(inputDevices.ReadKeyboard(), shell.mouse.x, shell.mouse.y);
    calendar.Advance();
    Farm farm = FarmView();
    milkSold += CollectMilk(farm);
    ServeNight();
    UpdateEntities();
    UpdateGhosts();
    ServePointer();
  }
  Revalue();
  shell.mouse.leftReleased = 0;
  // Time spent inside a tick is not game time: a slow tick must not cause
  // catch-up ticks.
  lastTime += backend.Ticks() - started;
}

void Game::RenderFrame() {
  Surface& screen = display.DrawTarget();
  DrawScreenFrame(screen);
  if (const BMPSurf* tiles = MatchPictures::Get(pictures.tiles)) mapView.DrawTerrain(*tiles, world);
  drawList.DrawAll();
  DrawOverlay(overlay);

  const bool inside = platform::CurrentBackend().PointerInWindow();
  if (inside) DrawPointer(*this);
  UpdateSystemCursor(inside);
}

void Game::ReleaseMatch() {
  // A drag cut short by the end of the match must not keep the pointer in.
  platform::CurrentBackend().FreePointer();
  DeleteGhost();
  placeCommand = 0;
  herd.Clear(cowCount);
  farmers.Clear(farmerCount);
  vehicle.reset();
  flowers.Clear(flowerCount);
  overlay.Unload();
  mouseCursor.Reset();
  world.ReleaseItems();
  pictureTable.FreeAll();
  pictures = MatchPictures{};
  GameSound().FreeRandomSet();
  GameSound().FreeSounds();
}

void Game::ShowOverlay(const char* folder, const char* prefix) {
  overlay.Unload();
  overlay.LoadAnimation(folder, prefix, false);
}

void Game::QuitMatch() {
  matchOver = true;
  paused = false;
  ShowOverlay("Extra\\GameOver", "GameOver_");
  endFrames = kEndFrames;
  quitRequested = true;
}

void Game::TogglePause() {
  if (matchOver) return;
  paused = !paused;
  if (paused) {
    // No step serves the drag's release while paused: the pointer goes free
    // now, for the options menu.
    platform::CurrentBackend().FreePointer();
    ShowOverlay("Extra\\Pausa", "Pausa_");
  } else {
    overlay.Unload();
  }
}

void Game::ToggleAudio() {
  audioOn = !audioOn;
  if (!audioOn) GameSound().StopAll();
}
