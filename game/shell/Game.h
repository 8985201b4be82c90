#pragma once

// The game's one top-level object: the main loop's control flags, the match's
// accounts and creature tables, and the steps of the loop and of a match.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "game/engine/Animation.h"
#include "game/engine/MouseState.h"
#include "game/farm/Building.h"
#include "game/farm/CreatureGhost.h"
#include "game/farm/Farm.h"
#include "game/match/GameAction.h"
#include "game/match/Match.h"
#include "game/shell/FarmNews.h"
#include "game/shell/Notices.h"
#include "game/shell/SaveSlots.h"
#include "game/ui/PlayScreenHost.h"

struct SavedMatch;

// The running program's window and pointer: fixed at start-up, changed by the
// window's messages and the display-mode switches.
struct ShellState {
  // Window or full screen and the colour depth are the display's own fields.
  // The window's frame and caption; the desktop draws them outside our client
  // area, so they stay 0 and the client area starts at the window position.
  int32_t frameWidth = 0, frameHeight = 0, captionHeight = 0;
  int32_t windowX = 0, windowY = 0;
  int32_t previousWindowX = 0, previousWindowY = 0;
  bool systemCursorShown = true;
  MouseState mouse;
  int32_t lastKey = 0;
};

extern ShellState shell;

// The running program around the match: the main loop's control flags, the
// play screen's state (the selection, the previews, the status lines, the
// HUD's animations) and the steps of the loop. It is the play screen's host
// and tells the player what the match asks to be told.
class Game : public Match, public PlayScreenHost {
 public:
  static constexpr float kTickMilliseconds = 16.666666f;
  static constexpr int32_t kEndFrames = 210;
  // The side panel's window onto the credits picture is this many rows high.
  static constexpr int32_t kCreditsWindowHeight = 226;
  // One medal for each skill at its top level: transport, milking, cleaning,
  // affinity.
  static constexpr size_t kMedals = 4;

  // The main loop: front end, then one match, again and again until the
  // player quits.
  void Run();

  // One pass of the play loop: at most one message, then as many ticks as the
  // accumulated time allows, then one frame if any tick ran. Returns the
  // number of ticks run.
  int PlayPass(float& accumulator);
  // Whether the frame this pass would draw may differ from the last one
  // drawn. Paused, the farm, the clock and every animation stand still: the
  // frame drawn last is shown again unless frameDue says otherwise, a notice
  // or the question to quit is counting down its steps, or the pointer has
  // left or entered the window.
  bool FrameMayDiffer() const;
  // Something the frame shows may have changed behind the play loop's back
  // (a message, a served request, the pause, a headless player's set-up):
  // the next frames are drawn anew, two of them for what a message's step
  // leaves to the step after.
  void FrameChanged() { framesDue = kFramesAfterAChange; }
  static constexpr int32_t kFramesAfterAChange = 2;
  // One pass of the end-of-match frames: at most one message, then, once a
  // step's time has gathered in accumulator, one frame. True when the pass
  // was a frame's turn (drawn, or skipped while suspended); a pass never
  // catches up on frames it was late for.
  bool EndFramePass(float& accumulator);
  // Leaves the processor until the next step is due or a message comes.
  void WaitForNextStep(float accumulator);

  bool StartMatch();
  // The money lines, after the money or the goods changed.
  void RefreshMoneyTexts();
  // What the match tells the player: the money and speed lines, the night's
  // verdict in the message panel, the game-over picture; and the moos heard
  // while the sound is on.
  void MoneyChanged() override;
  void SpeedChanged() override { RefreshSpeedText(); }
  void TellNight(std::u16string message) override { ShowMessage(std::move(message)); }
  void Lost() override;
  bool SoundOn() const override { return audioOn; }
  // The pause's picture and menu come and go with it.
  void SetPaused(bool on) override;
  // The running replay notes each action applied.
  void ActionApplied(const GameAction& action) override;

  // Sets what the next click on the map does (see PlaceCommand): 1 and 2
  // pick the selected farmer's destination or the cow he fetches; 3 .. 20
  // place a building, a cow or a hired farmer, whose preview follows the
  // pointer until a click on the map or a right click. Any other command
  // places nothing.
  void StartPlacing(int32_t command) override;
  void DeleteGhost();

  // What the player has selected: the cow, farmer and building whose
  // sprites carry the selected mark (null for none), and the vehicle's mark.
  Cow* SelectedCow() const override;
  Farmer* SelectedFarmer() const override;
  Building* SelectedBuilding() const override;
  bool VehicleSelected() const;
  // Nothing stays selected, the preview goes and the credits stop.
  void ClearSelection() override;

  void Tick();
  // The steps of a tick that the pointer drives, in the order the tick runs
  // them. The preview stands under the pointer while it is over the map.
  void FollowPointerWithGhost();
  // The preview shown where the pointer is, as allowed or not.
  void UpdateGhosts();
  // The click, drag, right click or hover of this step: selection, orders,
  // purchases and the hover marks.
  void ServePointer();
  // The farmer's walk to what the screen point of the map shows, or to the
  // world point under it.
  GameAction WalkAction(const Farmer& farmer, int32_t screenX, int32_t screenY);

  // What happened on the farm in this step, told to the player: deaths in
  // the message panel, the rest as notices.
  void TellFarmNews();

  // The play screen in its layers: frame, terrain, sprites, markers, side
  // panel pictures, credits, overlay, notices, texts and the pointer.
  void RenderFrame();
  // The credits roll up through the side panel from below; nothing stays
  // selected and whatever was being placed is given up.
  void StartCredits() override;
  // The speed line, after the clock's speed changed.
  void RefreshSpeedText();
  void ReleaseMatch();
  // The message panel's own message; deaths it still tells stay below it.
  void ShowMessage(std::u16string text);

  // Saved games: slot 0 "Nuvo.sav", slots 1 to 10 "SavedGames/<n>.sav"
  // (SaveSlots). A save that cannot be written is reported and leaves the
  // match and any earlier file as they were; false then. A load of loadSlot
  // replaces the match with the saved one; a file that is missing
  // (silently), not a saved game, saved on another computer, cut short or
  // damaged (reported) leaves the match exactly as it was. Always ends
  // unpaused.
  bool SaveGame(int32_t slot = 0) override;
  void LoadSavedGame();
  // The same from a saved game's bytes, whose file the player knows by
  // name; false, reported, when they are not a saved game of this computer.
  bool LoadSavedBytes(std::span<const uint8_t> bytes, const std::string& name);
  // What the head of each slot's file tells, read as the match starts,
  // after every save and whenever the options tab opens.
  void RefreshSlotSummaries() override;

  void QuitMatch() override;
  // The system asks the program to end (a signal): the front end or the
  // match ends at once, without end frames, and no match follows.
  void Terminate();
  // A step that loses the match asks first, by a notice: the same step
  // again while the notice shows is the yes; anything else asked meanwhile,
  // or the notice's time running out, lets the question go. Esc while
  // another question shows is the no.
  enum class Question { kNone, kQuit, kLoad };
  // True when this question (of this slot) is the one asked: it is answered.
  // Otherwise it is asked now, with the notice of textKey.
  bool Confirmed(Question question, int32_t slot, const char* textKey);
  // Esc in play: a question shown is answered no; otherwise Esc asks
  // whether to quit, and a second one quits.
  void AskToQuit();
  // The options' load button: loading over the running match asks first.
  void AskToLoad(int32_t slot) override;
  void TogglePause();
  void ToggleAudio() override;
  void ToFullScreen();
  void ToWindow();

  // The play screen's host, for what the fields and the steps above do not
  // answer by name.
  FarmAccounts& Accounts() override { return *this; }
  EntityTables& Tables() override { return *this; }
  bool Paused() const override { return paused; }
  bool MatchOver() const override { return matchOver; }
  void SetPlaceCommand(int32_t command) override { placeCommand = command; }
  void SetHoverText(std::u16string text) override { hoverText = std::move(text); }
  ActionCheck Check(const GameAction& action) override;
  void Issue(const GameAction& action) override;
  bool AudioOn() const override { return audioOn; }
  MouseState& Mouse() override;
  void RequestWindow() override { windowRequest = true; }
  void RequestMinimise() override { minimiseRequest = true; }
  void OpenManual() override;
  // The score code and the replay written for the score sender, which starts.
  void SendScore() override;
  const SaveSlots::Summary& SlotSummary(int32_t slot) const override { return slotSummaries[slot]; }

  // Writes the score code of bestDailyGain and volumeSerial to "Score.dat" in
  // the current folder, for the score sender to pick up. A file that cannot
  // be written is not reported: the sender then starts without a score.
  void WriteScoreFile() const;

  // Loop control.
  int32_t mode = 0;  // 0 front end, 1 match
  bool appActive = false;
  bool quitRequested = false;
  bool terminating = false;  // Terminate was called: every loop returns
  int32_t endFrames = 0;
  Question asked = Question::kNone;  // the question its notice shows
  int32_t askedSlot = 0;
  int32_t askedSteps = 0;  // steps left in which it can be answered
  bool audioOn = false;
  bool pointerInsideDrawn = false;  // where the last frame drawn had the pointer
  bool windowRequest = false;
  bool minimiseRequest = false;
  bool loadRequest = false;  // load loadSlot at the next pass
  int32_t loadSlot = 0;
  uint32_t lastTime = 0;
  bool saveExists = false;
  uint32_t volumeSerial = 0;

  // The front end: whether its pointer is drawn (set by a pause on a screen
  // of buttons), and the completed levels its script may ask about; nothing
  // adds to that list yet.
  bool showCursor = false;
  std::array<uint16_t, 256> completedLevels{};
  uint16_t completedLevelCount = 0;
  // The front end chose a saved game: the match that follows loads
  // loadSlot at its first pass.
  bool loadAtMatchStart = false;
  // By slot, 0 ("Nuvo.sav") to SaveSlots::kSlots.
  std::array<SaveSlots::Summary, SaveSlots::kSlots + 1> slotSummaries{};

  // The pause or game-over picture, drawn centred while it has frames.
  Animation overlay;
  // The sun that slides along the clock track as the working day goes by,
  // and the farmer panel's medals; both play on while the clock runs.
  Animation timeMarker;
  std::array<Animation, kMedals> medals;
  // Frames the play loop draws anew whatever FrameMayDiffer finds: set by
  // FrameChanged, counted down by RenderFrame.
  int32_t framesDue = kFramesAfterAChange;
  // What the next click on the map means (see PlaceCommand), and the
  // preview of what it places: a cow or farmer, or a building; never both.
  int32_t placeCommand = 0;
  std::unique_ptr<CreatureGhost> creatureGhost;
  std::unique_ptr<Building> buildingGhost;
  // The status lines: money, total and the clock's speed.
  std::u16string moneyText;
  std::u16string totalText;
  std::u16string speedText;
  // The name of what is under the pointer, in the status strip.
  std::u16string hoverText;
  // The notices telling the player what the farm noted.
  Notices notices;

 private:
  // One match from the front end's end to its release.
  void RunMatch(float& accumulator);
  // Handles at most one waiting window message.
  void DispatchOneMessage();
  // Full screen and inactive: the pass does nothing else.
  bool Suspended() const;
  void ServeRequests();
  // Adds the time since lastTime to accumulator.
  void GatherTime(float& accumulator);
  void ShowOverlay(const char* folder, const char* prefix);
  // What a match shows besides the farm, loaded by a match start and by a
  // saved game: the play screen's pictures, then the pointer, map scrolling
  // step, HUD animations and random sounds.
  bool LoadMatchPictures();
  // From here to the match's release every animation loaded is kept, and
  // what a step may yet need (every breed, hire, vehicle, building and
  // overlay, with their sounds) is read now: no step reads a file.
  void KeepMatchAssets();
  void LoadMatchHud();
  // Puts a checked saved match in place of the released one.
  void TakeSavedMatch(SavedMatch& staged);
  void LoadHudAnimations();
  void ReleaseHudAnimations();
  void StepHudAnimations();
  // One row further while the credits run and the clock does; they stop
  // once the picture has gone by.
  void ScrollCredits();
  // The four animals a match starts with, on walkable pasture cells.
  void AddFirstHerd();
  // The message panel's own message and the deaths it tells below.
  std::u16string panelMessage;
  DeathTally deathTally;
  // The deaths among the events join the panel's tally.
  void TellDeaths(const std::vector<FarmEvent>& events);
  void ComposeMessage();
  // The panel, its tally, the notices and the farm's notes are the
  // match's: none outlives it.
  void ForgetNews();

  // The preview is not drawn while the pointer is off the map.
  void HideGhost();
  // A click at the world point while something is being placed.
  void PlaceOnClick(WorldPoint at);
  // The cases of the pointer's step.
  void ServeClick();
  void ServeDrag();
  void ServeRightClick();
  void ServeHover();
  // A click with placeCommand 0, 1 or 2: the hovered things become the
  // selection, or the selected farmer walks or fetches a cow.
  void SelectHovered();
  void OrderSelectedFarmer();
  // A button of the play screen took the left press in this step.
  bool InterfaceHasPointer() const;
};

extern Game game;

// Shows the system pointer only where the game does not draw its own.
void UpdateSystemCursor(bool inside);

// The world point under a screen point of the map view.
WorldPoint MapPointUnder(int32_t screenX, int32_t screenY);

// Back to the zeroed state of program start, for the game object and the
// shell state only (ResetGameState resets every global).
void ResetGame();
