#pragma once

// A small synthesiser for the game's sound effects: signals are arrays of
// doubles at one sample rate, built from oscillators, noise, envelopes and
// filters, then scaled to 16-bit samples without clipping.

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/AssetSink.h"
#include "tools/artgen/Rng.h"

namespace artgen::synth {

constexpr int kRate = 22050;

using Signal = std::vector<double>;

// Samples for a duration in seconds.
size_t Samples(double seconds);
double TimeOf(size_t sample);

// A harmonic source whose frequency follows hz(t): the sum of the first
// harmonics up to the Nyquist limit with amplitude 1 / n^tilt. tilt 1 gives
// a sawtooth, larger values a softer, more vocal tone.
Signal Harmonic(double seconds, const std::function<double(double)>& hz, double tilt, int maxHarmonics = 60);
Signal Sine(double seconds, const std::function<double(double)>& hz);
// White noise in -1..1.
Signal Noise(double seconds, Rng& rng);

// Multiplies by a piecewise-linear envelope through (time, level) points;
// before the first and after the last point the end levels hold.
void Envelope(Signal& s, std::initializer_list<std::pair<double, double>> points);
// Multiplies sample by sample by f(t).
void Shape(Signal& s, const std::function<double(double)>& f);

// One-pole filters at a cut-off in hertz.
void LowPass(Signal& s, double hz);
void HighPass(Signal& s, double hz);
// A two-pole resonator (band pass) whose centre may move over time.
Signal Resonator(const Signal& in, const std::function<double(double)>& hz, double bandwidthHz);

// dst += gain * src, from sample offset at; dst grows as needed.
void MixInto(Signal& dst, const Signal& src, double gain = 1.0, size_t at = 0);
// Scales the peak to level (0..1) and converts to 16-bit mono.
Sound ToSound(const Signal& s, double level = 0.85);

}  // namespace artgen::synth
