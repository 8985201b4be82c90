/*
 * Builds sounds in memory as lists of samples and turns them into 16-bit audio at the end.
 * Harmonic and Noise create signals, Shape and the one-pole filters change them in place, and
 * Resonator returns a new signal, so one source can feed several resonators. Time-varying
 * functions receive seconds from the start of their own signal, not from its place in a mix.
 * MixInto layers and sequences the parts, and ToSound comes last because it sets the final
 * loudness.
 */
#include "tools/artgen/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace artgen::synth {

// Truncates, so 0.45 s gives 9922 samples; negative durations give none.
size_t Samples(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }
double TimeOf(size_t sample) { return static_cast<double>(sample) / kRate; }

Signal Harmonic(double seconds, const std::function<double(double)>& hz, double tilt, int maxHarmonics) {
  Signal s(Samples(seconds));
  std::vector<double> amplitude(static_cast<size_t>(maxHarmonics) + 1);
  for (int n = 1; n <= maxHarmonics; ++n) amplitude[n] = 1.0 / std::pow(n, tilt);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double f = hz(TimeOf(i));
    // Adding up the phase step by step lets the frequency change without a jump in the wave;
    // computing it as f times t would click or bend the pitch.
    phase += f / kRate;
    phase -= std::floor(phase);
    // sin(n x) by the recurrence sin(n x) = 2 cos(x) sin((n - 1) x) - sin((n - 2) x).
    const double x = 2 * M_PI * phase, twoCos = 2 * std::cos(x);
    double previous = 0, current = std::sin(x), v = 0;
    // Harmonics at or above 9922.5 Hz are left out, as they would come close to folding back as
    // false tones. At 784 Hz twelve remain. The test runs for each sample because the pitch may
    // move.
    for (int n = 1; n <= maxHarmonics && n * f < kRate * 0.45; ++n) {
      v += amplitude[n] * current;
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
    }
    s[i] = v;
  }
  return s;
}

Signal Sine(double seconds, const std::function<double(double)>& hz) { return Harmonic(seconds, hz, 1.0, 1); }

Signal Noise(double seconds, Rng& rng) {
  Signal s(Samples(seconds));
  for (double& v : s) v = rng.Range(-1, 1);
  return s;
}

void Envelope(Signal& s, std::initializer_list<std::pair<double, double>> points) {
  const std::vector<std::pair<double, double>> p(points);
  Shape(s, [&p](double t) {
    if (t <= p.front().first) return p.front().second;
    for (size_t k = 1; k < p.size(); ++k)
      if (t <= p[k].first) {
        // The lower bound avoids a division by zero when two points share a time.
        const double u = (t - p[k - 1].first) / std::max(1e-9, p[k].first - p[k - 1].first);
        return p[k - 1].second + (p[k].second - p[k - 1].second) * u;
      }
    return p.back().second;
  });
}

void Shape(Signal& s, const std::function<double(double)>& f) {
  for (size_t i = 0; i < s.size(); ++i) s[i] *= f(TimeOf(i));
}

void LowPass(Signal& s, double hz) {
  const double a = 1 - std::exp(-2 * M_PI * hz / kRate);
  double y = 0;
  for (double& v : s) v = y += a * (v - y);
}

void HighPass(Signal& s, double hz) {
  Signal low = s;
  LowPass(low, hz);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

Signal Resonator(const Signal& in, const std::function<double(double)>& hz, double bandwidthHz) {
  Signal out(in.size());
  // A positive bandwidth keeps r below 1, so the feedback dies away; a wider band gives a smaller
  // r and a shorter ring.
  const double r = std::exp(-M_PI * bandwidthHz / kRate);
  double y1 = 0, y2 = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    const double w = 2 * M_PI * hz(TimeOf(i)) / kRate;
    // Gain (1 - r) keeps the peak near 1 across centre frequencies.
    const double y = (1 - r) * in[i] + 2 * r * std::cos(w) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    out[i] = y;
  }
  return out;
}

void MixInto(Signal& dst, const Signal& src, double gain, size_t at) {
  // Gaps are filled with silence. With at above 0, src must not be dst itself, since growing dst
  // would also extend the loop below.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

Sound ToSound(const Signal& s, double level) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  // A silent or empty signal has no peak to divide by and stays silent.
  const double scale = peak > 0 ? level * 32767.0 / peak : 0.0;
  Sound sound;
  sound.sampleRate = kRate;
  sound.samples.reserve(s.size());
  for (double v : s)
    sound.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0))));
  return sound;
}

}  // namespace artgen::synth
