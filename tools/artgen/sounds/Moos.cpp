// Moos: a voiced source whose pitch rises and falls, shaped by the formants
// of an "mmm-ooo-aah". Calves are high and short, the bull low, long and
// rough; the three breeds differ in pitch, length and brightness.
#include <cmath>

#include "tools/artgen/sounds/SoundFamilies.h"
#include "tools/artgen/sounds/Synth.h"

namespace artgen {

namespace {

using namespace synth;

struct MooVoice {
  const char* name;
  double seconds;
  double startHz, peakHz, endHz;
  double formantScale;  // smaller animals have shorter throats: higher formants
  double roughness;     // 0..1: a growl at half the pitch
  double brightness;    // spectral tilt of the source: lower is brighter
  uint64_t seed;
};

constexpr MooVoice kVoices[] = {
    {"Muggito_Vitellino", 0.8, 260, 340, 250, 1.35, 0.0, 1.3, 11},
    {"Muggito_Vitello", 1.1, 180, 232, 165, 1.18, 0.05, 1.35, 12},
    {"Muggito_Toro", 1.8, 78, 104, 70, 0.82, 0.45, 1.2, 13},
    {"Muggito_Bruna", 1.5, 122, 156, 112, 0.95, 0.12, 1.45, 14},
    {"Muggito_Jersey", 1.25, 148, 186, 138, 1.05, 0.06, 1.3, 15},
    {"Muggito_Frisona", 1.7, 112, 142, 100, 0.92, 0.15, 1.5, 16},
};

// Slow random wander in -1..1, the same for a given seed.
std::function<double(double)> Wander(uint64_t seed, double rateHz) {
  Rng rng(seed);
  std::vector<double> knots(64);
  for (double& k : knots) k = rng.Range(-1, 1);
  return [knots, rateHz](double t) {
    const double x = t * rateHz;
    const size_t i = static_cast<size_t>(x) % (knots.size() - 1);
    const double u = x - std::floor(x), smooth = u * u * (3 - 2 * u);
    return knots[i] + (knots[i + 1] - knots[i]) * smooth;
  };
}

Signal Moo(const MooVoice& v) {
  const double d = v.seconds;
  const auto jitter = Wander(v.seed, 6.0);
  auto pitch = [&](double t) {
    const double u = t / d;
    const double contour = u < 0.35 ? v.startHz + (v.peakHz - v.startHz) * std::sin(u / 0.35 * M_PI / 2)
                                    : v.peakHz + (v.endHz - v.peakHz) * (u - 0.35) / 0.65;
    return contour * (1 + 0.015 * std::sin(2 * M_PI * 5.2 * t) + 0.02 * jitter(t));
  };
  Signal source = Harmonic(d, pitch, v.brightness);
  if (v.roughness > 0) {  // a growl: the source pulses at half its pitch
    double phase = 0;
    for (size_t i = 0; i < source.size(); ++i) {
      phase += pitch(TimeOf(i)) / 2 / kRate;
      source[i] *= 1 + v.roughness * std::sin(2 * M_PI * phase);
    }
  }
  Rng rng(v.seed * 31);
  Signal breath = Noise(d, rng);
  LowPass(breath, 1800);
  MixInto(source, breath, 0.35);

  // Vowel: closed lips ("mm") opening into "oo" and "aah", closing at the end.
  const double k = v.formantScale;
  auto open = [d](double t) {
    const double u = t / d;
    return u < 0.2 ? u / 0.2 : u > 0.8 ? std::max(0.0, (1 - u) / 0.2) : 1.0;
  };
  Signal out;
  MixInto(out,
          Resonator(
              source, [&](double t) { return k * (320 + 420 * open(t)); }, 120),
          1.0);
  MixInto(out,
          Resonator(
              source, [&](double t) { return k * (850 + 300 * open(t)); }, 160),
          0.5);
  MixInto(out,
          Resonator(
              source, [&](double) { return k * 2450; }, 260),
          0.18);
  Envelope(out, {{0, 0}, {0.06, 0.45}, {0.22 * d, 1.0}, {0.7 * d, 0.9}, {d, 0}});
  return out;
}

}  // namespace

void AddMoos(AssetSink& sink) {
  for (const MooVoice& voice : kVoices) sink.Sound(std::string("wav\\") + voice.name, ToSound(Moo(voice), 0.85));
}

}  // namespace artgen
