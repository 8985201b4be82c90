// The game's side of the score hand-over: the code goes into "Score.dat" in
// the folder the game writes in, where the score sender is started.
#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "platform/GameFolders.h"

void Game::WriteScoreFile() const {
  // A file that cannot be written is not the game's to report: the sender
  // starts anyway, finds no score and can still show the records.
  (void)WriteScoreCodeFile(platform::WriteFolder(), BuildScoreCode(bestDailyGain, volumeSerial));
}
