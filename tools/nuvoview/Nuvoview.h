#pragma once

#include <ostream>
#include <string>
#include <vector>

// The nuvoview command line: browse the game's pictures, animations and
// sounds in the game's own window, or render one of them without a window
// into a picture file. args are the words after the program's name.
// Returns the exit status: 0 done, 1 failed (the reason is on err), 2 the
// command line was wrong.
int RunNuvoview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
