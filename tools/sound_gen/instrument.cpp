/*
 * Renders single sounds, sample by sample, into new mono buffers. Pitched sounds go through
 * renderSweep, where oscillators or phase modulation feed a low-pass filter and then the envelope;
 * renderNote calls it with a constant curve. Percussion is made from sines and filtered noise
 * under decaying envelopes, and clap is assembled from noiseBurst. Oscillators, filters and random
 * generators live within one call, so calls don't influence each other and the seed decides the
 * noise.
 */
#include "instrument.h"

#include <algorithm>

namespace snd {

Buffer renderSweep(const Instrument& inst, const PitchCurve& hz, double gate, double rate,
                   double velocity, std::uint64_t seed) {
    // Covers the release as well as the gate; the extra sample keeps the buffer from being empty.
    // A gate of 0.5 s with a release of 0.25 s at 44100 gives 33076 samples.
    const std::size_t n = static_cast<std::size_t>(inst.env.length(gate) * rate) + 1;
    Buffer out(n, 0.0f);
    // The second seed is derived from the first (1 becomes 10), so that two noise waves don't run
    // in step and simply add up.
    Osc a(inst.wave, seed), b(inst.wave2, seed * 7 + 3);
    Svf filter(Svf::Mode::Low);
    // A detune of 0.1 semitone gives a ratio of about 1.0058, which at 440 Hz beats some 2.5 times
    // a second.
    const double ratio2 = std::pow(2.0, inst.detune2 / 12.0 + inst.octave2);
    double carrier = 0, modulator = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double f = hz(t);
        if (inst.pitchDrop != 0) {
            // A drop of 12 starts an octave above the note and is down to about 4.4 semitones
            // after one pitchDropTime.
            f *= std::pow(2.0, inst.pitchDrop * std::exp(-t / inst.pitchDropTime) / 12);
        }
        if (inst.vibratoHz > 0 && t > inst.vibratoDelay) {
            // Depth grows over 0.2 s once the delay has passed, so the pitch doesn't lurch when
            // vibrato sets in.
            const double depth =
                inst.vibratoSemitones * std::min(1.0, (t - inst.vibratoDelay) / 0.2);
            f *= std::pow(2.0, depth * std::sin(2 * kPi * inst.vibratoHz * t) / 12);
        }
        double v;
        if (inst.fmIndex > 0) {
            // Phase modulation of a sine by a sine at fmRatio times its pitch; the index
            // falls away, so the note starts bright and mellows.
            carrier += f / rate;
            modulator += f * inst.fmRatio / rate;
            // Phase is summed step by step because the pitch may change between samples. Dropping
            // whole cycles doesn't alter the sine and keeps the numbers small and precise.
            carrier -= std::floor(carrier);
            modulator -= std::floor(modulator);
            const double index = inst.fmIndex * std::exp(-t / inst.fmDecay);
            v = std::sin(2 * kPi * carrier + index * std::sin(2 * kPi * modulator));
        } else {
            v = a.next(f, rate);
        }
        if (inst.mix2 > 0) v = v * (1 - inst.mix2) + b.next(f * ratio2, rate) * inst.mix2;
        const double cut = inst.cutoff + inst.cutoffBoost * std::exp(-t / inst.cutoffDecay);
        // At or above a fifth of the rate the sample passes unfiltered, as with the default cutoff
        // of 12000 at 44100. While a cutoff boost decays, a note can start unfiltered and enter
        // the filter later.
        if (cut < rate * 0.2) v = filter.process(static_cast<float>(v), cut, inst.q, rate);
        out[i] = static_cast<float>(v * inst.env.level(t, gate) * velocity * inst.gain);
    }
    return out;
}

Buffer renderNote(const Instrument& inst, double midi, double gate, double rate, double velocity,
                  std::uint64_t seed) {
    const double hz = midiToHz(midi);
    return renderSweep(
        inst, [hz](double) { return hz; }, gate, rate, velocity, seed);
}

Buffer kick(double rate, double tone, double length) {
    const std::size_t n = static_cast<std::size_t>(length * rate);
    Buffer out(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        // The pitch falls from 158 to 48 Hz, times `tone`, with a time constant of 30 ms.
        const double f = (48 + 110 * std::exp(-t / 0.03)) * tone;
        phase += f / rate;
        // Decay scales with `length`, so the buffer ends at about 6% of full level whatever the
        // length.
        const double env = std::exp(-t / (length * 0.35)) * std::min(1.0, t / 0.002);
        out[i] = static_cast<float>(std::sin(2 * kPi * phase) * env);
    }
    return out;
}

Buffer snare(double rate, std::uint64_t seed, double brightness, double length) {
    const std::size_t n = static_cast<std::size_t>(length * rate);
    Buffer out(n);
    Rng rng(seed);
    Svf band(Svf::Mode::Band);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        phase += 190 / rate;
        const double body = std::sin(2 * kPi * phase) * std::exp(-t / 0.03) * 0.5;
        const double air =
            band.process(static_cast<float>(rng.noise()), 3200 * brightness, 0.9, rate) *
            std::exp(-t / (length * 0.3));
        out[i] = static_cast<float>((body + air * 1.4) * std::min(1.0, t / 0.001));
    }
    return out;
}

Buffer hat(double rate, std::uint64_t seed, double length) {
    const std::size_t n = static_cast<std::size_t>(length * rate);
    Buffer out(n);
    Rng rng(seed);
    Svf high(Svf::Mode::High);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        const double v = high.process(static_cast<float>(rng.noise()), 7000, 0.8, rate);
        out[i] = static_cast<float>(v * std::exp(-t / (length * 0.3)));
    }
    return out;
}

Buffer clap(double rate, std::uint64_t seed) {
    Buffer out;
    Rng rng(seed);
    // Hands that don't quite meet: two short bursts at 0 and 11 ms, then a louder, longer one at
    // 22 ms.
    for (int k = 0; k < 3; ++k) {
        Buffer b = noiseBurst(rate, rng.next(), k == 2 ? 0.12 : 0.02, 900, 2600, 0.001,
                              k == 2 ? 0.035 : 0.006);
        mixInto(out, b, static_cast<std::size_t>(k * 0.011 * rate), k == 2 ? 1.0 : 0.7);
    }
    return out;
}

Buffer noiseBurst(double rate, std::uint64_t seed, double length, double lowHz, double highHz,
                  double attack, double decay) {
    const std::size_t n = static_cast<std::size_t>(length * rate);
    Buffer out(n);
    Rng rng(seed);
    Svf lo(Svf::Mode::Low), hi(Svf::Mode::High);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        double v = lo.process(static_cast<float>(rng.noise()), highHz, 0.7, rate);
        v = hi.process(static_cast<float>(v), lowHz, 0.7, rate);
        // Rises linearly until `attack`, then decays; max() holds the decay at 1 during the rise.
        // An attack of 0 skips the ramp and with it a division by zero. `length` merely cuts the
        // sound off, so it should be several times `decay`.
        const double env = (attack > 0 ? std::min(1.0, t / attack) : 1.0) *
                           std::exp(-std::max(0.0, t - attack) / decay);
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

}  // namespace snd
