// The game as the play screen's host: the services the interface asks for
// that are more than a field.
#include "game/shell/ExternalLaunches.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"

ActionCheck Game::Check(const GameAction& action) { return CheckAction(action); }

void Game::Issue(const GameAction& action) { IssueAction(action); }

MouseState& Game::Mouse() { return shell.mouse; }

void Game::OpenManual() { (void)OpenGameDocument(); }

void Game::SendScore() {
  ClearSelection();
  WriteScoreFile();
  StartScoreSender();
}
