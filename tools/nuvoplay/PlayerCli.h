#pragma once

// nuvoplay's command line.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Reads the options and the scenario and plays it; returns the exit status.
int RunNuvoplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
