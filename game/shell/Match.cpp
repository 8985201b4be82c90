// A match: its start from the farm layout, one simulation step and its
// release.

#include <algorithm>
#include <string>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/InputDevices.h"
#include "game/engine/MapView.h"
#include "game/engine/MouseCursor.h"
#include "game/engine/PictureTable.h"
#include "game/engine/Sound.h"
#include "game/farm/Building.h"
#include "game/farm/BuildingPurchase.h"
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
#include "game/match/GameActions.h"
#include "game/shell/MatchReplay.h"
#include "game/shell/MatchPictures.h"
#include "game/ui/ControlPanel.h"
#include "game/ui/MessagePanel.h"
#include "platform/Backend.h"

MatchPictures matchPictures;

namespace {

// Where the first farmer starts, and so where the view opens.
constexpr CellPos kFirstFarmerCell{25, 6};
// The first herd: a bull and this many pregnant Bruna cows.
constexpr int32_t kFirstHerdCows = 3;
// Where the milk vehicle waits, off the map at the road's end, for its
// first morning.
constexpr WorldPoint kVehicleStart{-26.5f, -105.0f};
// The flowers a match starts with, scattered over the pasture.
constexpr int32_t kStartingFlowers = 20;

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

}  // namespace

bool Game::LoadMatchPictures() {
  if (!matchPictures.Load()) return false;
  // In 8-bit colour the pictures just loaded made the palette.
  display.ApplyPalette();
  KeepMatchAssets();
  return true;
}

void Game::KeepMatchAssets() {
  StartKeepingAnimations();
  Cow::KeepEveryBreed();
  Farmer::KeepPicturesAndSounds();
  Vehicle::KeepEveryKind();
  KeepBuildingPictures();
  KeepAnimation("Extra\\Pausa", "Pausa_", false);
  KeepAnimation("Extra\\GameOver", "GameOver_", false);
}

void Game::LoadMatchHud() {
  // The buttons and the click start afresh, but the pointer stays where it
  // is: a pointer taken for the corner would scroll the view there until it
  // next moved.
  const MouseState pointer = shell.mouse;
  shell.mouse = MouseState{};
  shell.mouse.x = pointer.x;
  shell.mouse.y = pointer.y;
  mouseCursor.Load();
  mapView.step = 20;
  LoadHudAnimations();
  GameSound().LoadRandomSet(gameParams.MIN_RITARDO_RANDOM_FX, gameParams.MAX_RITARDO_RANDOM_FX);
}

bool Game::StartMatch() {
  if (!LoadMatchPictures()) return false;
  FarmLayoutBuilder builder(*this);
  if (!world.ResetWorld() || !world.LoadLayout(builder)) return false;
  ClearStocks(*this);
  controlPanel.Build();
  AddFirstHerd();
  for (int32_t i = 0; i < kStartingFlowers; ++i) {
    const WorldPoint spot = RandomFreeSpot();
    AddFlower(spot.x, spot.y);
  }
  farmers.Clear(farmerCount);
  const WorldPoint firstFarmer = CellToWorld(kFirstFarmerCell);
  AddFarmer(firstFarmer.x, firstFarmer.y);
  vehicle = OwnEntity(Vehicle::Create(0, Vehicle::kApe, kVehicleStart.x, kVehicleStart.y));
  StartCalendar();
  LoadMatchHud();
  mode = 1;
  const MapPoint anchor = CreatureAnchor(firstFarmer);
  mapView.CentreOn(anchor.x, anchor.y);
  cash = gameParams.EURO_INIZIALI;
  milkUnitValue = gameParams.VALORE_LATTE_INIZIALE;
  matchOver = false;
  quitRequested = false;
  asked = Question::kNone;
  askedSteps = 0;
  loadRequest = false;
  RefreshSlotSummaries();
  paused = false;
  prizeWon = 0;
  ForgetNews();
  ShowMessage(FirstHint());
  creditsRunning = 0;
  overlay.Unload();
  Revalue();
  startWorth = goodsValue + cash;
  bestDailyGain = 0;
  RefreshMoneyTexts();
  RefreshSpeedText();
  ticksRun = 0;
  milkSold = 0.0f;
  lastNight = NightVerdict::kNone;
  lastNightCharge = 0.0f;
  lastTime = platform::CurrentBackend().Ticks();
  return true;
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

void Game::Tick() {
  platform::Backend& backend = platform::CurrentBackend();
  const uint32_t started = backend.Ticks();
  mouseCursor.Update(placeCommand);
  ScrollCredits();
  FollowPointerWithGhost();
  hoverText.clear();
  controlPanel.Update();
  // The click meets the farm as the last frame showed it.
  if (!paused) ServePointer();
  // The one point of a step where the player's hand changes the match: what
  // the buttons and the pointer asked for in this step, and what a headless
  // player did before it.
  ApplyIssuedActions();
  matchReplay.FeedStep(ticksRun);
  ++ticksRun;
  if (!paused) {
    mapView.ScrollByInput(inputDevices.ReadChosen(), shell.mouse.x, shell.mouse.y);
    Step();
    UpdateGhosts();
    StepHudAnimations();
  }
  TellFarmNews();
  notices.Step();
  if (askedSteps > 0 && --askedSteps == 0) asked = Question::kNone;
  Revalue();
  matchReplay.AfterStep(ticksRun);
  shell.mouse.leftReleased = 0;
  // Time spent inside a tick is not game time: a slow tick must not cause
  // catch-up ticks.
  lastTime += backend.Ticks() - started;
}

void Game::LoadHudAnimations() {
  ReleaseHudAnimations();
  timeMarker.LoadAnimation("Extra\\Segnatempo", "SegnaTempo_", false);
  for (size_t skill = 0; skill < medals.size(); ++skill) {
    const std::string n = std::to_string(skill + 1);
    medals[skill].LoadAnimation(("Extra\\Medaglia" + n).c_str(), ("Medaglia" + n + "_").c_str(), false);
  }
}

void Game::ReleaseHudAnimations() {
  timeMarker.Unload();
  for (Animation& medal : medals) medal.Unload();
}

void Game::StepHudAnimations() {
  timeMarker.Step(1, false, false, true);
  for (Animation& medal : medals) medal.Step(1, false, false, true);
}

void Game::StartCredits() {
  ClearSelection();
  placeCommand = 0;
  creditsRunning = 1;
  creditsOffset = -kCreditsWindowHeight;  // they come in from below
}

void Game::ScrollCredits() {
  if (paused || matchOver || !creditsRunning) return;
  ++creditsOffset;
  const BMPSurf* credits = MatchPictures::Get(matchPictures.credits);
  if (!credits || creditsOffset > credits->Height()) creditsRunning = 0;
}

void Game::ReleaseMatch() {
  // A drag cut short by the end of the match must not keep the pointer in.
  platform::CurrentBackend().FreePointer();
  // What was asked of this match is not asked of the next.
  ForgetIssuedActions();
  DeleteGhost();
  placeCommand = 0;
  herd.Clear(cowCount);
  farmers.Clear(farmerCount);
  vehicle.reset();
  flowers.Clear(flowerCount);
  overlay.Unload();
  ReleaseHudAnimations();
  mouseCursor.Reset();
  world.ReleaseItems();
  ForgetNews();
  controlPanel.Free();
  StopKeepingAnimations();
  pictureTable.FreeAll();
  matchPictures = MatchPictures{};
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
  messagePanel.Hide();
  ShowOverlay("Extra\\GameOver", "GameOver_");
  endFrames = kEndFrames;
  quitRequested = true;
}

bool Game::Confirmed(Question question, int32_t slot, const char* textKey) {
  if (asked == question && askedSlot == slot && askedSteps > 0) {
    asked = Question::kNone;
    askedSteps = 0;
    notices.Clear();  // the question is answered
    return true;
  }
  asked = question;
  askedSlot = slot;
  askedSteps = Notices::kLifetime;
  notices.Post(TextTable::Get(textKey));
  return false;
}

void Game::AskToQuit() {
  if (asked != Question::kNone && asked != Question::kQuit && askedSteps > 0) {
    asked = Question::kNone;
    askedSteps = 0;
    notices.Clear();
    return;
  }
  if (Confirmed(Question::kQuit, 0, "QUIT_ASK=")) QuitMatch();
}

void Game::AskToLoad(int32_t slot) {
  if (Confirmed(Question::kLoad, slot, "LOAD_ASK=")) {
    loadSlot = slot;
    loadRequest = true;
  }
}

void Game::TogglePause() {
  if (matchOver) return;
  FrameChanged();
  paused = !paused;
  if (paused) {
    // No step serves the drag's release while paused: the pointer goes free
    // now, for the options menu.
    platform::CurrentBackend().FreePointer();
    ShowOverlay("Extra\\Pausa", "Pausa_");
    // The options menu holds the resume command.
    controlPanel.OpenOptions();
  } else {
    overlay.Unload();
  }
}

void Game::SetPaused(bool on) {
  if (paused != on) TogglePause();
}

void Game::Lost() {
  messagePanel.Hide();
  ShowOverlay("Extra\\GameOver", "GameOver_");
  endFrames = kEndFrames;
}

void Game::MoneyChanged() { RefreshMoneyTexts(); }

void Game::ActionApplied(const GameAction& action) { matchReplay.NoteAction(ticksRun, action); }

void Game::ToggleAudio() {
  audioOn = !audioOn;
  if (!audioOn) GameSound().StopAll();
}
