// artgen: makes the game's whole asset set from code.
#include <cairo/cairo.h>
#include <fontconfig/fontconfig.h>

#include <iostream>

#include "tools/artgen/ArtgenCli.h"

int main(int argc, char** argv) {
  const int status = artgen::RunArtgen(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  // Cairo and fontconfig keep their font caches for the whole run; give them
  // back, so that leak checkers see only our own memory.
  cairo_debug_reset_static_data();
  FcFini();
  return status;
}
