// nuvopack: makes, lists, extracts and checks the game's pack "Nuvo.dat".
#include <iostream>
#include <string>
#include <vector>

#include "tools/nuvopack/Nuvopack.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunNuvopack(args, std::cout, std::cerr);
}
