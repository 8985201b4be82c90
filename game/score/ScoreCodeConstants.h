#pragma once

// The fixed constants of the score code, shared by the game that writes the
// code and the score site that decodes it. Changing any of them invalidates
// every code already handed out, so they are chosen once.
//
// They are picked so that every character of a code is an ASCII letter: the
// code then travels in a web address and in an HTML page without escaping.
// The unit tests walk every possible check sum to keep that promise.

#include <array>
#include <cstdint>

namespace score_code {

// F: the result is kept to the cent. A power of ten, so the site can print
// the scaled result back as a decimal number.
constexpr int32_t kScoreFactor = 100;

// T: the substitute of each decimal digit. The ten values are distinct (so a
// character decodes to one digit) and lie within 0..19, so that with the
// position addends below every score character is a letter, and no two differ
// by a multiple of the fold modulus (a changed digit always changes its check).
constexpr std::array<uint8_t, 10> kDigitTable = {14, 3, 9, 17, 0, 11, 6, 19, 2, 15};

// A0..A8: position addends. 65..71 keep T[d] + A within 'A'..'Z', 97..103
// within 'a'..'z'. Each check group (1,3,8), (0,5,7), (2,4,6) sums to 235,
// so all three check sums share one range.
constexpr std::array<uint8_t, 9> kPositionAddend = {98, 66, 71, 100, 65, 67, 99, 70, 69};

// K: with the addends above, every check sum lands in 32..89, never a
// negative signed byte, so the fold always applies.
constexpr uint8_t kCheckConstant = 53;

// M and L: a check character is the sum folded into 0..25, plus 'A'; a
// machine character is its decimal digit plus 'A' ('A'..'J').
constexpr uint8_t kFoldModulus = 26;
constexpr uint8_t kCharOffset = 'A';

}  // namespace score_code
