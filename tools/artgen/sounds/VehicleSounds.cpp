// The milk vehicles: an engine that pulls away and fades (played when the
// vehicle leaves or arrives) and a horn for each: the three-wheeler's thin
// double beep, the van's two-tone horn and the lorry's deep air horn.
#include <cmath>

#include "tools/artgen/sounds/SoundFamilies.h"
#include "tools/artgen/sounds/Synth.h"

namespace artgen {

namespace {

using namespace synth;

struct Engine {
  const char* name;
  double seconds;
  double idleHz, topHz;  // firing rate at the start and at full speed
  double tilt;           // lower: buzzier
  double lowPassHz;
  double clatter;  // diesel knock, 0..1
  uint64_t seed;
};

constexpr Engine kEngines[] = {
    {"Ape", 2.6, 70, 118, 0.75, 3200, 0.15, 21},
    {"Furgone", 2.8, 38, 72, 1.0, 1600, 0.1, 22},
    {"Camion", 3.2, 24, 42, 0.9, 900, 0.6, 23},
};

Signal EngineSound(const Engine& e) {
  const double d = e.seconds;
  auto rate = [&](double t) {
    const double u = std::min(1.0, t / (0.7 * d));
    return e.idleHz + (e.topHz - e.idleHz) * u * u * (3 - 2 * u);
  };
  Signal out = Harmonic(d, rate, e.tilt, 80);
  // Knock: noise bursts on each firing.
  Rng rng(e.seed);
  Signal knock = Noise(d, rng);
  double phase = 0;
  for (size_t i = 0; i < knock.size(); ++i) {
    phase += rate(TimeOf(i)) / kRate;
    knock[i] *= std::pow(0.5 + 0.5 * std::cos(2 * M_PI * phase), 12);
  }
  HighPass(knock, 300);
  MixInto(out, knock, 2.5 * e.clatter);
  LowPass(out, e.lowPassHz);
  LowPass(out, e.lowPassHz * 1.5);
  HighPass(out, 40);
  Envelope(out, {{0, 0}, {0.25, 0.9}, {0.5 * d, 1.0}, {d - 0.9, 0.8}, {d, 0}});
  return out;
}

// Notes in hertz sounded together, beeped count times.
Signal Horn(std::initializer_list<double> chord, double beep, double gap, int count, double bandHz) {
  Signal out;
  for (int n = 0; n < count; ++n) {
    Signal tone;
    for (double hz : chord)
      MixInto(tone,
              Harmonic(
                  beep, [hz](double) { return hz; }, 1.1, 30),
              1.0);
    Signal shaped = Resonator(
        tone, [bandHz](double) { return bandHz; }, bandHz * 0.8);
    MixInto(shaped, tone, 0.15);
    Envelope(shaped, {{0, 0}, {0.012, 1}, {beep - 0.04, 0.95}, {beep, 0}});
    MixInto(out, shaped, 1.0, Samples(n * (beep + gap)));
  }
  return out;
}

}  // namespace

void AddVehicleSounds(AssetSink& sink) {
  for (const Engine& engine : kEngines)
    sink.Sound(std::string("wav\\") + engine.name, ToSound(EngineSound(engine), 0.7));
  sink.Sound("wav\\Ape_Clacson", ToSound(Horn({470}, 0.16, 0.08, 2, 1400), 0.75));
  sink.Sound("wav\\Furgone_Clacson", ToSound(Horn({392, 494}, 0.42, 0, 1, 900), 0.8));
  sink.Sound("wav\\Camion_Clacson", ToSound(Horn({175, 220, 262}, 0.95, 0, 1, 520), 0.85));
}

}  // namespace artgen
