// nuvoview: browses the game's pictures, animations and sounds in the game's
// own window, or renders one of them without a window into a picture file.
#include <iostream>
#include <string>
#include <vector>

#include "platform/sdl/SdlBackend.h"
#include "tools/nuvoview/Nuvoview.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunNuvoview(args, std::cout, std::cerr, platform::MakeSdlBackend);
}
