#pragma once

// The score as the player sees it. The play screen's points are this many
// times the best daily gain; the score code carries the gain itself (scaled
// by its factor), and the score site prints the points again from it.

#include <cstdint>

#include "game/score/ScoreCodeConstants.h"

constexpr int64_t kPointsPerGain = 50;

// The points of a scaled result read from a score code, to the nearest whole
// point (halves away from zero): the number the game showed when it wrote
// the code, its gains being whole units.
constexpr int64_t PointsOfScaledScore(int32_t scaledScore) {
  const int64_t product = int64_t{scaledScore} * kPointsPerGain;
  const int64_t half = score_code::kScoreFactor / 2;
  return (product < 0 ? product - half : product + half) / score_code::kScoreFactor;
}
