// The front end's sounds: the buttons' hover tock, a short tune for the
// title and a bell.
#include <cmath>

#include "tools/artgen/FrontEndNames.h"
#include "tools/artgen/sounds/SoundFamilies.h"
#include "tools/artgen/sounds/Synth.h"

namespace artgen {

namespace {

using namespace synth;

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives
// 880 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Signal Tock() {
  Signal s = Sine(0.08, [](double t) { return 950 - 2000 * t; });
  Shape(s, [](double t) { return std::exp(-t * 70); });
  return s;
}

// An accordion-like reed: two slightly detuned buzzy tones, softened.
Signal Reed(int note, double seconds) {
  const double hz = Midi(note);
  // The first tone wavers by 0.4% about five times a second, while the second stays 0.6% sharp.
  // Their shifting distance makes the beating of a reed.
  Signal s = Harmonic(
      seconds, [hz](double t) { return hz * (1 + 0.004 * std::sin(t * 33)); }, 1.2, 24);
  MixInto(s,
          Harmonic(
              seconds, [hz](double) { return hz * 1.006; }, 1.2, 24),
          0.8);
  LowPass(s, 2600);
  // The points stay in order only if seconds is at least 0.07. The shortest note of the tune, half
  // a beat, lasts 0.2 s.
  Envelope(s, {{0, 0}, {0.02, 1}, {seconds - 0.05, 0.85}, {seconds, 0}});
  return s;
}

Signal Pluck(int note, double seconds) {
  const double hz = Midi(note);
  Signal s = Harmonic(
      seconds, [hz](double) { return hz; }, 1.8, 8);
  Shape(s, [](double t) { return std::exp(-t * 4); });
  // The decay above still leaves about a fifth of the level after 0.4 s, so this short fade at
  // each end prevents clicks.
  Envelope(s, {{0, 0}, {0.005, 1}, {seconds - 0.03, 1}, {seconds, 0}});
  return s;
}

Signal Tune() {
  constexpr double kBeat = 0.4;
  struct Note {
    int midi;
    double beats;
  };
  static constexpr Note kMelody[] = {{67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 0.5}, {76, 0.5}, {72, 0.5},
                                     {74, 1.0}, {77, 0.5}, {74, 0.5}, {71, 0.5}, {67, 0.5}, {72, 2.0}};
  static constexpr Note kBass[] = {{48, 1}, {55, 1}, {43, 1}, {55, 1}, {43, 1}, {50, 1}, {48, 2}};
  Signal out;
  double at = 0;
  for (const Note& n : kMelody) {
    MixInto(out, Reed(n.midi, n.beats * kBeat), 0.6, Samples(at));
    at += n.beats * kBeat;
  }
  // Back to the start, so that the bass is added under the melody. Each part adds up to 8 beats,
  // 3.2 s, and they end together; keep the sums equal when changing notes.
  at = 0;
  for (const Note& n : kBass) {
    MixInto(out, Pluck(n.midi, n.beats * kBeat), 0.8, Samples(at));
    at += n.beats * kBeat;
  }
  return out;
}

Signal Bell() {
  Signal out;
  const double partials[][2] = {{1.0, 1.0}, {2.0, 0.5}, {2.76, 0.35}, {5.4, 0.15}};
  for (const auto& partial : partials) {
    // Plain variables: clang before 16 cannot capture a structured binding.
    const double ratio = partial[0], gain = partial[1];
    const double hz = 880 * ratio;
    Signal p = Sine(1.6, [hz](double) { return hz; });
    // The decay rate grows with the ratio, so the high partials colour the strike and the
    // fundamental rings on.
    Shape(p, [ratio](double t) { return std::exp(-t * 1.8 * ratio); });
    MixInto(out, p, gain);
  }
  // Only a 4 ms attack: after the last point the level holds at 1 and the decay above does the
  // rest.
  Envelope(out, {{0, 0}, {0.004, 1}});
  return out;
}

}  // namespace

void AddFrontEndSounds(AssetSink& sink) {
  // The names are picked by position, so reordering kSounds would swap the tune and the bell
  // without an error. The assertion checks only the counts.
  static_assert(std::size(frontend::kButtonSounds) == 1 && std::size(frontend::kSounds) == 2);
  sink.Sound(std::string("wav\\Intro\\") + frontend::kButtonSounds[0], ToSound(Tock(), 0.5));
  sink.Sound(std::string("wav\\") + frontend::kSounds[0], ToSound(Tune(), 0.8));
  sink.Sound(std::string("wav\\") + frontend::kSounds[1], ToSound(Bell(), 0.6));
}

}  // namespace artgen
