#pragma once

// What the play screen's interface asks of the program around it: the match
// it shows, what the player has selected and is placing, the match's
// actions, and the program's own services (the window, the saved games, the
// manual, the score sender). The shell is the one host; the interface knows
// it only through this.

#include <cstdint>
#include <string>

#include "game/accounts/EntityTables.h"
#include "game/accounts/FarmAccounts.h"
#include "game/accounts/SlotSummary.h"
#include "game/engine/MouseState.h"
#include "game/match/GameAction.h"

class Building;
class Cow;
class Farmer;

class PlayScreenHost {
 public:
  virtual ~PlayScreenHost() = default;

  // The match the screen shows.
  virtual FarmAccounts& Accounts() = 0;
  virtual EntityTables& Tables() = 0;
  virtual bool Paused() const = 0;
  virtual bool MatchOver() const = 0;

  // What the player has selected, and what the next click on the map does
  // (see PlaceCommand): a command that places something starts its preview.
  virtual Cow* SelectedCow() const = 0;
  virtual Farmer* SelectedFarmer() const = 0;
  virtual Building* SelectedBuilding() const = 0;
  virtual void ClearSelection() = 0;
  virtual void SetPlaceCommand(int32_t command) = 0;
  virtual void StartPlacing(int32_t command) = 0;
  // The name of what the pointer is over, in the status strip.
  virtual void SetHoverText(std::u16string text) = 0;

  // The match's actions: whether one may be done now, and one asked for.
  virtual ActionCheck Check(const GameAction& action) = 0;
  virtual void Issue(const GameAction& action) = 0;

  // The pointer as the window reports it; a button that takes a click
  // consumes it.
  virtual MouseState& Mouse() = 0;

  // The program's services.
  virtual bool AudioOn() const = 0;
  virtual void ToggleAudio() = 0;
  virtual void StartCredits() = 0;
  virtual void QuitMatch() = 0;
  virtual void RequestWindow() = 0;
  virtual void RequestMinimise() = 0;
  virtual void OpenManual() = 0;
  virtual void SendScore() = 0;
  virtual bool SaveGame(int32_t slot) = 0;
  virtual void AskToLoad(int32_t slot) = 0;
  virtual void RefreshSlotSummaries() = 0;
  virtual const SaveSlots::Summary& SlotSummary(int32_t slot) const = 0;
};

// The host the interface works for; set once by the program before the
// first match.
PlayScreenHost& Host();
void SetPlayScreenHost(PlayScreenHost* host);
