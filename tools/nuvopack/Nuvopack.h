#pragma once

#include <ostream>
#include <string>
#include <vector>

// The nuvopack command line: build, list, extract and verify packs.
// args are the words after the program's name. Returns the exit status:
// 0 done, 1 failed (the reason is on err), 2 the command line was wrong.
int RunNuvopack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
