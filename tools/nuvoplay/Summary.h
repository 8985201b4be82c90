#pragma once

// The headless player's summary of a running game: one line of JSON that
// tests and scripts compare.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class HeadlessBackend;
}

// FNV-1a over the frame's pixels, each taken as four bytes, lowest first.
uint64_t FrameHash(const std::vector<uint32_t>& pixels);

// The clock, the money, the milk, the counts, the score, the draw list's
// size and how much of it shows in the view, the hash of the last presented
// frame, the creatures, and the pointer's placing, selection and marks, as
// one line of JSON without the line end.
std::string SummaryLine(const platform::HeadlessBackend& backend);
