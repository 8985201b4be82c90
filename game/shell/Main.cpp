/*
 * Prepares the process in order, game folder, SDL backend, then replay folder, and hands over to
 * RunProgram, whose result is the exit code; a failure in either of the first two exits with 1.
 */
#include <cstdio>

#include "game/shell/MatchReplay.h"
#include "game/shell/Startup.h"
#include "platform/Backend.h"
#include "platform/GameFolders.h"
#include "platform/sdl/SdlBackend.h"

int main() {
  if (!platform::EnterGameFolder()) {
    std::fprintf(stderr, "nuvo: impossibile entrare nella cartella del gioco o creare quella dei suoi file\n");
    return 1;
  }
  auto backend = platform::MakeSdlBackend();
  if (!backend) {
    std::fprintf(stderr, "nuvo: nessuno schermo su cui aprire la finestra del gioco\n");
    return 1;
  }
  // Ownership moves here, so the local backend is null afterwards.
  platform::InstallBackend(std::move(backend));
  // Every match the player plays is recorded.
  matchReplay.RecordInto(platform::WritableFile("Replays"));
  return RunProgram();
}
