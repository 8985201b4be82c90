#pragma once

// The command line of the scoresite program.

#include <string>
#include <variant>
#include <vector>

// Where the installed game puts its headless player and its data.
extern const char* const kDefaultReplayer;
extern const char* const kDefaultGamePack;

struct ServeOptions {
  std::string databasePath;
  std::string host;
  int port = 0;  // 0: any free port
  // Scores are stored only once their replay, played by replayer on the
  // release's gamePack, has shown them.
  bool verify = false;
  std::string replayer = kDefaultReplayer;
  std::string gamePack = kDefaultGamePack;
  // The address space each replay may take.
  size_t replayMemoryMiB = 1024;
};

// The whole address space of a process (128 TiB): a replayer built with the
// address sanitizer reserves over 16 TiB for its shadow memory.
constexpr size_t kMaxReplayMemoryMiB = size_t{128} << 20;

struct HelpRequest {};

// A mistake on the command line, already phrased for the operator.
struct CommandLineError {
  std::string message;
};

using Command = std::variant<ServeOptions, HelpRequest, CommandLineError>;

// args without the program name: "serve --db FILE --listen ADDR:PORT
// [--verify [--replayer PATH] [--game-pack FILE]]" or "--help". Options with a
// value also take the form --db=FILE.
Command ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;
