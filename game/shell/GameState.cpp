#include "game/shell/GameState.h"

#include "game/accounts/Calendar.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/EngineState.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/shell/MatchReplay.h"

void ResetGameState() {
  // What a match holds goes first, while the objects it refers to still stand.
  game.ReleaseMatch();
  ResetGame();
  ForgetIssuedActions();
  matchReplay.Reset();
  ResetCalendar();
  ClearWorld();
  GameParams::Reset();
  TextTable::Reset();
  ResetEngineState();
}
