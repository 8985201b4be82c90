#pragma once

// The artgen command line.

#include <ostream>
#include <string>
#include <vector>

namespace artgen {

// args are the words after the program's name. Returns the exit status: 0
// done, 1 failed (the reasons are on err), 2 the command line was wrong.
int RunArtgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace artgen
