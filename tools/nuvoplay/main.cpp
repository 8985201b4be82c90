// nuvoplay: plays the game headless from a scenario, for tests, scripts and
// balance runs.
#include <iostream>
#include <string>
#include <vector>

#include "tools/nuvoplay/PlayerCli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunNuvoplay(args, std::cin, std::cout, std::cerr);
}
