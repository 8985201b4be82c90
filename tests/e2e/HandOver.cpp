// handover: what the game's send-score command does, without the rest of the
// game: writes "Score.dat" in the current folder for the given result and
// machine, then starts the score sender from there.
//
// Usage: handover <best daily gain> <volume serial>
// Exits 0 once the sender has started, 1 when it could not be, 2 on a bad
// command line.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "game/shell/ExternalLaunches.h"
#include "game/shell/Game.h"

namespace {

// The whole text as one number of value's type.
template <typename Number>
bool Parse(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv) {
  ResetGame();
  if (argc != 3 || !Parse(argv[1], game.bestDailyGain) || !Parse(argv[2], game.volumeSerial)) {
    std::fprintf(stderr, "usage: handover <best daily gain> <volume serial>\n");
    return 2;
  }
  game.WriteScoreFile();
  return StartScoreSender() ? 0 : 1;
}
