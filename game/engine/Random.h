#pragma once

#include <cstdint>

// The game's one pseudo-random generator: Park-Miller minimal standard
// (state * 16807 mod 2^31-1). Every draw advances the one global state, so
// the order of draws decides which match a seed reproduces.

// state = (c + 1) * (d + 1) * (e + 1) * a * b, wrapped to 32 bits.
void Seed(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);

// The state of a fresh process: 0 until the first Seed.
void ResetRandom();

// The generator's state, which a replay keeps to go on from it.
int32_t RandomState();
void SetRandomState(int32_t value);

// The next value, 1 .. 2147483646.
int32_t Random();

// a + Random() mod (b - a + 1), both ends included; a when a >= b.
int32_t RandomRange(int32_t a, int32_t b);

// a + Random() * (b - a) / 2^31, at most b; a (and no draw) when b <= a.
float RandomFloat(float a, float b);
