// Loading the match saved in "Nuvo.sav", asked for from the in-game menu and
// carried out by the play loop at the start of its next pass.

#include "game/shell/Game.h"

void Game::LoadSavedGame() {
  // A load always ends in a running game, whether or not the file replaces
  // the match. No saved game is written yet, so none is read: the match goes
  // on unchanged.
  if (paused) TogglePause();
}
