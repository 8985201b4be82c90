// The game's side of the score hand-over: the code goes into "Score.dat" in
// the folder the game writes in, where the score sender is started, and the
// match's replay up to now into "Score.rpl" beside it, for the site to check.
#include "game/score/ScoreCode.h"
#include "game/shell/Game.h"
#include "game/shell/GameFiles.h"
#include "game/shell/MatchReplay.h"
#include "platform/GameFolders.h"

void Game::WriteScoreFile() const {
  // A file that cannot be written is not the game's to report: the sender
  // starts anyway, finds no score and can still show the records.
  (void)WriteScoreCodeFile(platform::WriteFolder(), BuildScoreCode(bestDailyGain, volumeSerial));
  const std::vector<uint8_t> replay = matchReplay.WithEnd(ticksRun);
  const std::filesystem::path folder = platform::WriteFolder();
  if (!replay.empty()) (void)ReplaceGameFile(folder / "Score.rpl", folder / "Score.rpl.tmp", replay);
}
