/*
 * Enters the program's folder, installs the SDL backend and returns RunProgram's result, or 1 if
 * either earlier step fails.
 */
#include <cstdio>

#include "game/shell/Startup.h"
#include "platform/Backend.h"
#include "platform/ProgramFolder.h"
#include "platform/sdl/SdlBackend.h"

int main() {
  if (!platform::EnterProgramFolder()) {
    std::fprintf(stderr, "nuvo: cannot enter the program's folder\n");
    return 1;
  }
  auto backend = platform::MakeSdlBackend();
  if (!backend) {
    std::fprintf(stderr, "nuvo: no display to open the game's window on\n");
    return 1;
  }
  // Must come before RunProgram, because the game loop takes its clock and messages from
  // CurrentBackend.
  platform::InstallBackend(std::move(backend));
  return RunProgram();
}
