#pragma once

// Reading and removing the score code the game leaves in "Score.dat", and
// the replay of the match it leaves beside it in "Score.rpl".

#include <cstddef>
#include <filesystem>
#include <string>

namespace site {

// The file the game leaves its score code in, in the folder both programs
// run in.
constexpr char kScoreFileName[] = "Score.dat";

// A score code is exactly this many printable characters, with no line end.
constexpr size_t kScoreCodeLength = 22;

struct ScoreFileRead {
  std::string code;     // empty when there is no usable code
  std::string problem;  // why a file that was there gave no code; empty otherwise
};

// Takes the score code out of "Score.dat" in folder: reads it and deletes the
// file, so a code is offered once. A missing file is normal and gives no code
// and no problem; an empty, unreadable or malformed one gives no code either.
// Anything that is not a plain file is left alone.
ScoreFileRead TakeScoreFile(const std::filesystem::path& folder);

// The replay of the match the score comes from, left beside the score file.
constexpr char kReplayFileName[] = "Score.rpl";

// A replay is far smaller than this; a larger file is not sent.
constexpr size_t kMaxReplayBytes = size_t{4} << 20;

struct ReplayFileRead {
  std::string bytes;    // empty when there is no usable replay
  std::string problem;  // why a file that was there gave no replay; empty otherwise
};

// Takes the replay out of "Score.rpl" in folder as TakeScoreFile takes the
// code: read and deleted; a missing one is normal, one longer than
// kMaxReplayBytes gives no replay.
ReplayFileRead TakeReplayFile(const std::filesystem::path& folder);

}  // namespace site
