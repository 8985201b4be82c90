// The game's side of the score hand-over: the code goes into "Score.dat" in
// the game folder, where the score sender looks for it.
#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"

void Game::WriteScoreFile() const {
  // A file that cannot be written is not the game's to report: the sender
  // starts anyway, finds no score and can still show the records.
  (void)WriteScoreCodeFile(".", BuildScoreCode(bestDailyGain, volumeSerial));
}
