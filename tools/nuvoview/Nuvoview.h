#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Backend.h"

// Makes the backend of a real window; it gives nullptr when there is no display.
using WindowBackendMaker = std::unique_ptr<platform::Backend> (*)();

// The nuvoview command line: browse the game's pictures, animations and
// sounds in the game's own window, or render one of them without a window
// into a picture file. args are the words after the program's name.
// Returns the exit status: 0 done, 1 failed (the reason is on err), 2 the
// command line was wrong. makeWindow opens the window of a browsing run (the
// program passes the SDL backend's maker); a run with --headless never calls it.
int RunNuvoview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                WindowBackendMaker makeWindow);
