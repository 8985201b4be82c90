#pragma once

// Runs a command-line tool's entry point in the tests and keeps what it wrote.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// What one run of a command-line tool's entry point gave: its exit status and
// everything it wrote to its two streams.
struct ToolOutcome {
  int status;
  std::string out;
  std::string err;
};

// run is a tool's entry point: int (const std::vector<std::string>&, std::ostream& out, std::ostream& err).
template <typename Entry>
ToolOutcome RunTool(Entry run, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = run(args, out, err);
  return {status, out.str(), err.str()};
}
