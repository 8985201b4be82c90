// The farmers' work (sweeping, taking and putting down hay and straw) and
// the random sounds of the farm ("wav\Random01" on).
#include <cmath>
#include <cstdio>

#include "tools/artgen/AssetManifest.h"
#include "tools/artgen/sounds/SoundFamilies.h"
#include "tools/artgen/sounds/Synth.h"

namespace artgen {

namespace {

using namespace synth;

// Many tiny noise grains at random moments: the crackle of dry stalks.
Signal Crackle(double seconds, double grainsPerSecond, double centreHz, Rng& rng) {
  Signal out(Samples(seconds), 0.0);
  // A rate times a duration, truncated: the 0.45 s at 900 grains per second used by Stalks gives
  // 405 grains, which may overlap and add up.
  const int grains = static_cast<int>(seconds * grainsPerSecond);
  for (int g = 0; g < grains; ++g) {
    const size_t at = static_cast<size_t>(rng.Range(0, static_cast<double>(out.size())));
    const size_t length = Samples(rng.Range(0.001, 0.005));
    const double amplitude = rng.Range(0.2, 1.0);
    // The second condition cuts off a grain that starts near the end, so the signal keeps its
    // length. The noise draws stop there too, which shifts the random sequence for whatever uses
    // rng next.
    for (size_t i = 0; i < length && at + i < out.size(); ++i)
      out[at + i] += amplitude * rng.Range(-1, 1) * (1 - static_cast<double>(i) / length);
  }
  return Resonator(
      out, [centreHz](double) { return centreHz; }, centreHz * 0.9);
}

Signal Thud(double hz, double seconds) {
  Signal s = Sine(seconds, [hz](double t) { return hz * (1 - 0.3 * t / 0.2); });
  Shape(s, [](double t) { return std::exp(-t * 28); });
  return s;
}

// Noise through a resonator whose centre slides evenly from fromHz to toHz. The level peaks at 45%
// of the length, so a 0.26 s stroke is loudest at 0.117 s.
Signal Swish(double seconds, double fromHz, double toHz, Rng& rng) {
  Signal noise = Noise(seconds, rng);
  Signal s = Resonator(
      noise, [=](double t) { return fromHz + (toHz - fromHz) * t / seconds; }, 1800);
  Envelope(s, {{0, 0}, {seconds * 0.45, 1}, {seconds, 0}});
  return s;
}

Signal Broom() {
  Rng rng(31);
  Signal out;
  MixInto(out, Swish(0.26, 1400, 3600, rng), 1.0, 0);
  // The first stroke ends at 0.26 s, which leaves 0.08 s of silence before this one. Both draw on
  // the same rng, so their noise differs.
  MixInto(out, Swish(0.22, 1600, 3200, rng), 0.8, Samples(0.34));
  return out;
}

// Taking stalks onto a fork (a rustle growing) or dropping them (a soft
// thud, then the rustle settling); straw is lighter and crisper than hay.
Signal Stalks(bool drop, double centreHz, double weight, uint64_t seed) {
  Rng rng(seed);
  Signal rustle = Crackle(0.45, 900, centreHz, rng);
  Signal air = Noise(0.45, rng);
  LowPass(air, 900);
  // Both signals last 0.45 s, so mixing does not lengthen the rustle and the envelopes below still
  // end exactly on its last sample.
  MixInto(rustle, air, 0.25);
  if (drop) {
    Envelope(rustle, {{0, 0}, {0.03, 1}, {0.45, 0}});
    Signal out = Thud(85, 0.25);
    // Only the thud is scaled. ToSound later normalises the whole sound, so weight really sets the
    // thud against the rustle, and it has no effect when drop is false.
    for (double& v : out) v *= weight;
    // The rustle starts 0.02 s after the thud and outlasts it, so out grows from 0.25 s to 0.47 s.
    MixInto(out, rustle, 1.0, Samples(0.02));
    return out;
  }
  Envelope(rustle, {{0, 0}, {0.3, 1}, {0.45, 0}});
  return rustle;
}

// ---- random farm sounds ----

Signal Birds() {
  Rng rng(41);
  Signal out;
  double at = 0;
  for (int i = 0; i < 6; ++i) {
    const double length = rng.Range(0.06, 0.12), from = rng.Range(2600, 3400), to = rng.Range(3600, 4600);
    // A rising sweep with a warble of 300 Hz either way, about 29 times a second. The highest
    // possible pitch, 4900 Hz, stays below the limit above which Harmonic drops a tone.
    Signal chirp = Sine(length, [=](double t) { return from + (to - from) * t / length + 300 * std::sin(t * 180); });
    Envelope(chirp, {{0, 0}, {0.01, 1}, {length, 0}});
    MixInto(out, chirp, rng.Range(0.5, 1.0), Samples(at));
    at += length + rng.Range(0.04, 0.25);
  }
  return out;
}

// A voiced call: pitch contour through (time, hertz) points, two formants.
Signal Call(std::initializer_list<std::pair<double, double>> contour, double f1, double f2, double tilt) {
  const std::vector<std::pair<double, double>> p(contour);
  // The last point's time is also the length of the call. Points must be in rising time order, the
  // first at 0. For the dog's {0, 420}, {0.05, 460} the pitch at 0.025 s is 440 Hz.
  const double seconds = p.back().first;
  auto pitch = [p](double t) {
    for (size_t k = 1; k < p.size(); ++k)
      if (t <= p[k].first)
        return p[k - 1].second + (p[k].second - p[k - 1].second) * (t - p[k - 1].first) / (p[k].first - p[k - 1].first);
    return p.back().second;
  };
  Signal source = Harmonic(seconds, pitch, tilt);
  Signal out = Resonator(
      source, [f1](double) { return f1; }, 250);
  // Both formants filter the same untouched source side by side and are added. Chaining the two
  // resonators instead would leave little but their overlap.
  MixInto(out,
          Resonator(
              source, [f2](double) { return f2; }, 400),
          0.6);
  return out;
}

Signal Rooster() {
  Signal out;
  const double starts[] = {0, 0.22, 0.42};
  const double pitches[] = {520, 700, 640};
  // Each syllable lasts 0.16 s, so the starts leave gaps of 0.06 s and 0.04 s. The third ends at
  // 0.58 s, just before the long last call at 0.62 s.
  for (int i = 0; i < 3; ++i) {
    Signal syllable = Call({{0, pitches[i]}, {0.16, pitches[i] * 1.05}}, 900, 2100, 1.1);
    Envelope(syllable, {{0, 0}, {0.02, 1}, {0.14, 0.9}, {0.16, 0}});
    MixInto(out, syllable, 1.0, Samples(starts[i]));
  }
  Signal last = Call({{0, 820}, {0.3, 900}, {0.8, 700}}, 950, 2300, 1.1);
  Envelope(last, {{0, 0}, {0.03, 1}, {0.6, 0.8}, {0.8, 0}});
  MixInto(out, last, 1.0, Samples(0.62));
  return out;
}

Signal Dog() {
  Rng rng(43);
  Signal out;
  for (int i = 0; i < 2; ++i) {
    Signal bark = Call({{0, 420}, {0.05, 460}, {0.18, 300}}, 750, 1650, 1.0);
    Signal rasp = Noise(0.18, rng);
    LowPass(rasp, 2500);
    MixInto(bark, rasp, 0.12);
    // Shaping comes after mixing, so the rasp swells and fades together with the voice.
    Envelope(bark, {{0, 0}, {0.015, 1}, {0.08, 0.8}, {0.18, 0}});
    MixInto(out, bark, 1.0, Samples(i * 0.38));
  }
  return out;
}

Signal Hens() {
  Rng rng(44);
  Signal out;
  double at = 0;
  for (int i = 0; i < 5; ++i) {
    // The fifth cluck is the long one, and its pitch rises to 520 Hz where the short ones fall to
    // 320 Hz.
    const double length = i == 4 ? 0.35 : 0.08;
    Signal cluck = Call({{0, 380}, {length, i == 4 ? 520.0 : 320.0}}, 1100, 2400, 1.3);
    Envelope(cluck, {{0, 0}, {0.008, 1}, {length, 0}});
    MixInto(out, cluck, 1.0, Samples(at));
    at += length + rng.Range(0.08, 0.2);
  }
  return out;
}

Signal Cowbell() {
  Signal out;
  for (int strike = 0; strike < 2; ++strike) {
    Signal bell;
    const double partials[][2] = {{540, 1.0}, {812, 0.6}, {1190, 0.45}, {1730, 0.25}};
    for (const auto& partial : partials) {
      // Plain variables: clang before 16 cannot capture a structured binding.
      const double hz = partial[0], gain = partial[1];
      Signal p = Sine(1.1, [hz](double) { return hz; });
      // Higher partials die away faster: 540 Hz decays at 3.4 per second, 1730 Hz at about 5.4.
      // The second strike, at 0.5 s, therefore sounds over the tail of the first.
      Shape(p, [hz](double t) { return std::exp(-t * (2.5 + hz / 600)); });
      MixInto(bell, p, gain);
    }
    MixInto(out, bell, strike == 0 ? 1.0 : 0.7, Samples(strike * 0.5));
  }
  return out;
}

Signal Fly() {
  Signal buzz = Harmonic(
      1.4, [](double t) { return 190 + 25 * std::sin(t * 9) + 10 * std::sin(t * 23); }, 1.0);
  Signal out = Resonator(
      buzz, [](double t) { return 500 + 150 * std::sin(t * 4); }, 400);
  Envelope(out, {{0, 0}, {0.25, 0.8}, {0.7, 1}, {1.1, 0.6}, {1.4, 0}});
  return out;
}

}  // namespace

void AddFarmSounds(AssetSink& sink) {
  sink.Sound("wav\\FattorePulisce", ToSound(Broom(), 0.6));
  sink.Sound("wav\\PrendiFieno", ToSound(Stalks(false, 2200, 1.0, 32), 0.6));
  sink.Sound("wav\\PosaFieno", ToSound(Stalks(true, 2000, 0.6, 33), 0.6));
  sink.Sound("wav\\PrendiPaglia", ToSound(Stalks(false, 3600, 1.0, 34), 0.55));
  sink.Sound("wav\\PosaPaglia", ToSound(Stalks(true, 3300, 0.3, 35), 0.55));

  // The position here decides the file number: Birds becomes Random01 and Fly Random06. The
  // assertion below makes a change to the list or to kRandomSoundCount alone fail to compile.
  const Signal random[] = {Birds(), Rooster(), Dog(), Hens(), Cowbell(), Fly()};
  static_assert(std::size(random) == kRandomSoundCount);
  for (int k = 0; k < kRandomSoundCount; ++k) {
    char name[24];
    std::snprintf(name, sizeof name, "wav\\Random%02i", k + 1);
    sink.Sound(name, ToSound(random[k], 0.5));
  }
}

}  // namespace artgen
