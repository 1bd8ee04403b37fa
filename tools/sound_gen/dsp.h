#pragma once
// The small synthesiser behind our sounds: oscillators, envelopes, filters, a reverb and the
// mixing of notes into a mono buffer. Everything is deterministic, so that a run makes the same
// files every time.

#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// A deterministic noise and choice source (xorshift64*).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n > 0 ? static_cast<int>(uniform() * n) : 0; }
    double noise() { return uniform() * 2 - 1; }  // white noise in [-1, 1)

  private:
    std::uint64_t s_;
};

std::uint64_t hashName(const char* text);

double midiToHz(double midi);

enum class Wave { Sine, Triangle, Square, Pulse25, Saw, Noise };

// One oscillator with band-limited edges (polyBLEP), so bright waves stay free of aliasing hiss.
class Osc {
  public:
    explicit Osc(Wave w, std::uint64_t seed = 1) : wave_(w), rng_(seed) {}
    float next(double hz, double rate);
    void setPhase(double p) { phase_ = p; }

  private:
    Wave wave_;
    double phase_ = 0;
    double tri_ = 0;
    Rng rng_;
};

// Resonant low-pass / high-pass / band-pass (Chamberlin state-variable filter, oversampled).
class Svf {
  public:
    enum class Mode { Low, High, Band };
    explicit Svf(Mode m) : mode_(m) {}
    float process(float x, double cutoffHz, double q, double rate);

  private:
    Mode mode_;
    double low_ = 0, band_ = 0;
};

// Biquad in direct form I, for fixed tone shaping (shelves and weighting).
class Biquad {
  public:
    static Biquad highPass(double hz, double q, double rate);
    static Biquad highShelf(double hz, double gainDb, double rate);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack / decay / sustain / release in seconds; `gate` is how long the note is held.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.0, release = 0.05;
    double level(double t, double gate) const;
    double length(double gate) const { return gate + release; }
};

// A small Schroeder reverb; `wet` of 0 leaves the sound dry.
void addReverb(Buffer& buf, double rate, double wet, double roomSeconds = 0.05,
               double feedback = 0.7, bool circular = false);

// Adds `src` into `dst` from `at` on, scaled by `gain`; grows `dst` when needed, or wraps
// around when `circular` is set (a loop whose tail rings into its own beginning).
void mixInto(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1,
             bool circular = false);

// Short fades at both ends, so that no sound starts or stops with a click.
void fadeEdges(Buffer& buf, double rate, double inSeconds = 0.002, double outSeconds = 0.01);

// Cuts the tail once it has fallen `belowPeakDb` under the peak, with a short fade.
void trimTail(Buffer& buf, double rate, double belowPeakDb = 54);

double peak(const Buffer& buf);

// Loudness as the ear takes it for short sounds: the loudest 50 ms window of the signal after a
// K-style weighting (rumble cut, presence lifted), in dB relative to full scale.
double shortLoudnessDb(const Buffer& buf, double rate);

// Scales to the target loudness, but never lets the peak above `peakLimit`.
void normalise(Buffer& buf, double rate, double targetDb, double peakLimit);

}  // namespace snd
