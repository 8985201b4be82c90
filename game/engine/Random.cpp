/*
 * Keeps one file-level integer and advances it with a division-based recurrence that stays inside
 * 32 bits. RandomRange and RandomFloat draw through Random(), so both move the same state, and
 * neither draws when its range is empty.
 */
#include "game/engine/Random.h"

namespace {

int32_t state = 0;

constexpr int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = 127773;  // kModulus / kMultiplier
constexpr int32_t kRemainder = 2836;   // kModulus % kMultiplier

}  // namespace

void ResetRandom() { state = 0; }

int32_t RandomState() { return state; }

void SetRandomState(int32_t value) { state = value; }

void Seed(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  // Unsigned arithmetic gives the same wrapped product without signed overflow.
  const uint32_t product = (static_cast<uint32_t>(c) + 1) * (static_cast<uint32_t>(d) + 1) *
                           (static_cast<uint32_t>(e) + 1) * static_cast<uint32_t>(a) * static_cast<uint32_t>(b);
  state = static_cast<int32_t>(product);
}

int32_t Random() {
  // Schrage's method: 16807 * state mod M without overflowing 32 bits.
  const int32_t q = state / kQuotient;
  const int32_t r = state % kQuotient;
  state = kMultiplier * r - kRemainder * q;
  // A negative difference is brought back by one modulus: state 127773 gives q = 1 and r = 0, so
  // -2836 becomes 2147480811, which is 16807 * 127773.
  if (state <= 0) state += kModulus;
  return state;
}

int32_t RandomRange(int32_t a, int32_t b) {
  if (a >= b) return a;
  // 64 bits, because b - a + 1 can exceed an int32_t: the full range spans 2^32 values.
  const int64_t span = static_cast<int64_t>(b) - a + 1;
  return static_cast<int32_t>(a + Random() % span);
}

float RandomFloat(float a, float b) {
  if (b <= a) return a;
  const float value = a + static_cast<float>(Random()) * (b - a) * (1.0f / 2147483648.0f);
  // Rounding in the float sum may land just above b.
  return value > b ? b : value;
}
