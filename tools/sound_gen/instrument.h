#pragma once
// Instruments: how one note sounds. A note is rendered on its own into a buffer that the caller
// mixes where it belongs; effects pass a pitch curve instead of a fixed pitch.

#include <functional>

#include "dsp.h"

namespace snd {

struct Instrument {
    Wave wave = Wave::Sine;
    Wave wave2 = Wave::Sine;  // a second oscillator, mixed in by `mix2`
    double mix2 = 0;
    double detune2 = 0;  // semitones
    double octave2 = 0;  // octaves above the first
    Adsr env;
    double cutoff = 12000;   // low-pass; the envelope below opens it at the start of a note
    double cutoffBoost = 0;  // Hz added at the start, decaying with `cutoffDecay`
    double cutoffDecay = 0.1;
    double q = 0.7;
    double fmIndex = 0;  // frequency modulation of a sine: bells and electric pianos
    double fmRatio = 2;
    double fmDecay = 0.3;
    double vibratoHz = 0, vibratoSemitones = 0, vibratoDelay = 0.15;
    double pitchDrop = 0;  // semitones above the note at the start, falling away fast
    double pitchDropTime = 0.015;
    double gain = 1;
};

using PitchCurve = std::function<double(double t)>;  // Hz at time t in seconds

// A note of a fixed pitch (in MIDI numbers), held for `gate` seconds, then released.
Buffer renderNote(const Instrument& inst, double midi, double gate, double rate,
                  double velocity = 1, std::uint64_t seed = 1);
// A sound whose pitch follows a curve, held for `gate` seconds.
Buffer renderSweep(const Instrument& inst, const PitchCurve& hz, double gate, double rate,
                   double velocity = 1, std::uint64_t seed = 1);

// Soft percussion.
Buffer kick(double rate, double tone = 1, double length = 0.28);
Buffer snare(double rate, std::uint64_t seed, double brightness = 1, double length = 0.16);
Buffer hat(double rate, std::uint64_t seed, double length = 0.035);
Buffer clap(double rate, std::uint64_t seed);
// Filtered noise with a shape: swishes, rustles and the air of explosions.
Buffer noiseBurst(double rate, std::uint64_t seed, double length, double lowHz, double highHz,
                  double attack, double decay);

}  // namespace snd
