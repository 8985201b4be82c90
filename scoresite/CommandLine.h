#pragma once

// The command line of the scoresite program.

#include <string>
#include <variant>
#include <vector>

struct ServeOptions {
  std::string databasePath;
  std::string host;
  int port = 0;  // 0: any free port
};

struct HelpRequest {};

// A mistake on the command line, already phrased for the operator.
struct CommandLineError {
  std::string message;
};

using Command = std::variant<ServeOptions, HelpRequest, CommandLineError>;

// args without the program name: "serve --db FILE --listen ADDR:PORT" or
// "--help". Options also take the form --db=FILE.
Command ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;
