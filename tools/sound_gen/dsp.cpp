/*
 * Signal building blocks for generated sound: a seeded random source, oscillators, filters, an
 * envelope, and operations on whole buffers. Osc, Svf and Biquad carry state from sample to
 * sample, so each voice or channel needs its own object and samples must arrive in order. The
 * envelope is a pure function of time. The buffer functions work in place and take the sample rate
 * as an argument; some of them change the buffer's length. normalise builds on shortLoudnessDb and
 * peak, trimTail on peak and fadeEdges.
 */
#include "dsp.h"

#include <algorithm>

namespace snd {

// An xorshift step followed by a multiplication. The state must not be zero, because zero maps to
// itself and would yield zeros forever.
std::uint64_t Rng::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
}

double Rng::uniform() {
    // The top 53 bits fill a double's precision exactly; scaled by 2^-53 they give values from 0
    // up to but not including 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::uint64_t hashName(const char* text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* p = text; *p; ++p) {
        // Going through unsigned char gives bytes above 127 the same hash whether char is signed
        // or not.
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractions give pitches
// between the keys.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

namespace {

// The polyBLEP correction around a discontinuity at phase 0.
double blep(double t, double dt) {
    // The correction acts within one sample on either side of the jump: it runs from -1 up to 0
    // after it and from 0 up to 1 before it. With dt at 0 neither branch is taken, so nothing is
    // divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float Osc::next(double hz, double rate) {
    // The cap stays below half the sample rate and keeps the two correction ranges in blep from
    // overlapping.
    const double dt = std::clamp(hz / rate, 0.0, 0.49);
    double out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2 * kPi * phase_);
            break;
        case Wave::Saw:
            // The saw falls from 1 to -1 at the wrap; subtracting the correction brings both sides
            // to 0 there.
            out = 2 * phase_ - 1 - blep(phase_, dt);
            break;
        case Wave::Square:
        case Wave::Pulse25:
        case Wave::Triangle: {
            const double width = wave_ == Wave::Pulse25 ? 0.25 : 0.5;
            double sq = phase_ < width ? 1.0 : -1.0;
            sq += blep(phase_, dt);
            // The falling edge lies at `width`, so the phase is shifted to put it at 0: with width
            // 0.25, phase 0.30 becomes 0.05.
            sq -= blep(std::fmod(phase_ + 1 - width, 1.0), dt);
            if (wave_ != Wave::Triangle) {
                out = sq;
                break;
            }
            // A leaky integral of the square is a band-limited triangle.
            tri_ = dt * sq * 4 + (1 - dt * 0.05) * tri_;
            // Half a cycle adds up dt to 0.5, and the factor 4 turns that into a swing of about 2
            // at any pitch. The small leak lets an offset die away.
            out = tri_;
            break;
        }
        case Wave::Noise:
            out = rng_.noise();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
    return static_cast<float>(out);
}

float Svf::process(float x, double cutoffHz, double q, double rate) {
    // Two passes per sample keep the filter stable up to high cut-offs.
    const double f = 2 * std::sin(kPi * std::clamp(cutoffHz, 10.0, rate * 0.22) / (rate * 2));
    // The floor on q limits the damping to 2 and avoids a division by zero.
    const double damp = 1.0 / std::max(q, 0.5);
    double high = 0;
    for (int i = 0; i < 2; ++i) {
        low_ += f * band_;
        high = x - low_ - damp * band_;
        band_ += f * high;
    }
    switch (mode_) {
        case Mode::Low:
            return static_cast<float>(low_);
        case Mode::High:
            return static_cast<float>(high);
        case Mode::Band:
            return static_cast<float>(band_);
    }
    return 0;
}

// All coefficients are divided by a0 here, so process needs no division. The three b values sum to
// zero, which removes a constant offset.
Biquad Biquad::highPass(double hz, double q, double rate) {
    Biquad b;
    const double w = 2 * kPi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b.b0_ = (1 + c) / 2 / a0;
    b.b1_ = -(1 + c) / a0;
    b.b2_ = (1 + c) / 2 / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

Biquad Biquad::highShelf(double hz, double gainDb, double rate) {
    Biquad b;
    // A is the square root of the amplitude gain, hence 40 instead of 20. Low frequencies keep
    // gain 1 and the highest reach A squared, about 1.58 for 4 dB.
    const double A = std::pow(10.0, gainDb / 40), w = 2 * kPi * hz / rate;
    const double c = std::cos(w), alpha = std::sin(w) / 2 * std::sqrt(2.0);
    const double sa = 2 * std::sqrt(A) * alpha;
    const double a0 = (A + 1) - (A - 1) * c + sa;
    b.b0_ = A * ((A + 1) + (A - 1) * c + sa) / a0;
    b.b1_ = -2 * A * ((A - 1) + (A + 1) * c) / a0;
    b.b2_ = A * ((A + 1) + (A - 1) * c - sa) / a0;
    b.a1_ = 2 * ((A - 1) - (A + 1) * c) / a0;
    b.a2_ = ((A + 1) - (A - 1) * c - sa) / a0;
    return b;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value is shifted first; the other way round, both slots would hold the new sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

// `gate` is how long the note is held. With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 lies
// halfway through the decay and gives 0.75.
double Adsr::level(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    // The release starts from the level reached at the gate, even in mid-attack, so there is no
    // jump. Its curve is squared: halfway through, a quarter remains.
    const double from = held(gate);
    const double u = t - gate;
    if (release <= 0 || u >= release) return 0;
    return from * (1 - u / release) * (1 - u / release);
}

// Four parallel combs feed two allpass stages in series, and the result is added to the unchanged
// dry signal. `feedback` must stay below 1 for the echoes to die out. Without `circular` the
// buffer grows by twelve room lengths, so 0.05 s adds 0.6 s.
void addReverb(Buffer& buf, double rate, double wet, double roomSeconds, double feedback,
               bool circular) {
    if (wet <= 0 || buf.empty()) return;
    const double combTimes[] = {1.0, 1.13, 1.27, 1.41};
    const double allpassTimes[] = {0.005, 0.0017};
    const std::size_t n = buf.size();
    // A circular buffer runs through twice, so the tail of its end rings into its start.
    const std::size_t passes = circular ? 2 : 1;
    if (!circular) buf.resize(n + static_cast<std::size_t>(rate * roomSeconds * 12), 0.0f);
    const std::size_t len = buf.size();
    Buffer out(len, 0.0f);
    for (double ct : combTimes) {
        const std::size_t d =
            std::max<std::size_t>(1, static_cast<std::size_t>(roomSeconds * ct * rate));
        std::vector<double> line(d, 0.0);
        std::size_t pos = 0;
        double damp = 0;
        for (std::size_t pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < len; ++i) {
                const double y = line[pos];
                damp = 0.6 * y + 0.4 * damp;  // high frequencies die first, like a real room
                line[pos] = buf[i] + damp * feedback;
                pos = (pos + 1) % d;
                // Only the last pass is heard; in a circular buffer the first one just fills the
                // delay line. The factor 0.25 averages the four combs.
                if (pass + 1 == passes) out[i] += static_cast<float>(y * 0.25);
            }
        }
    }
    for (double at : allpassTimes) {
        const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(at * rate));
        std::vector<double> line(d, 0.0);
        std::size_t pos = 0;
        Buffer in = out;
        for (std::size_t pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < len; ++i) {
                const double delayed = line[pos];
                const double v = in[i] + delayed * 0.5;
                line[pos] = v;
                pos = (pos + 1) % d;
                if (pass + 1 == passes) out[i] = static_cast<float>(delayed - v * 0.5);
            }
        }
    }
    for (std::size_t i = 0; i < len; ++i) buf[i] = static_cast<float>(buf[i] + out[i] * wet);
}

void mixInto(Buffer& dst, const Buffer& src, std::size_t at, double gain, bool circular) {
    if (circular) {
        if (dst.empty()) return;
        for (std::size_t i = 0; i < src.size(); ++i) {
            // Positions wrap round: 4 samples placed at 8 in a buffer of 10 land on 8, 9, 0 and 1.
            dst[(at + i) % dst.size()] += static_cast<float>(src[i] * gain);
        }
        return;
    }
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void fadeEdges(Buffer& buf, double rate, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(buf.size(), static_cast<std::size_t>(inSeconds * rate));
    const std::size_t out = std::min(buf.size(), static_cast<std::size_t>(outSeconds * rate));
    // The outermost sample becomes exactly 0. A fade of no length skips its loop, and with it the
    // division.
    for (std::size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / out;
}

void trimTail(Buffer& buf, double rate, double belowPeakDb) {
    // 60 dB below the peak means a thousandth of it. For pure silence the threshold is 0, no
    // sample lies below it, and the length stays.
    const double threshold = peak(buf) * std::pow(10.0, -belowPeakDb / 20);
    std::size_t end = buf.size();
    while (end > 0 && std::fabs(buf[end - 1]) < threshold) --end;
    // Keep a little after the last audible sample, faded to nothing.
    end = std::min(buf.size(), end + static_cast<std::size_t>(rate * 0.01));
    buf.resize(end);
    fadeEdges(buf, rate, 0, std::min(0.03, end / rate * 0.2));
}

double peak(const Buffer& buf) {
    double p = 0;
    for (float v : buf) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double shortLoudnessDb(const Buffer& buf, double rate) {
    Biquad rumble = Biquad::highPass(60, 0.5, rate);
    Biquad presence = Biquad::highShelf(1500, 4, rate);
    std::vector<double> sq(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double w = presence.process(rumble.process(buf[i]));
        sq[i] = w * w;
    }
    const std::size_t win = static_cast<std::size_t>(rate * 0.05);
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < sq.size(); ++i) {
        sum += sq[i];
        if (i >= win) sum -= sq[i - win];
        // Dividing by the full window even at the start treats the time before the sound as
        // silence, so a very short click scores lower than a sustained tone of equal height.
        best = std::max(best, sum / win);
    }
    // The floor keeps the logarithm finite: silence or an empty buffer gives -120 dB.
    return 10 * std::log10(std::max(best, 1e-12));
}

void normalise(Buffer& buf, double rate, double targetDb, double peakLimit) {
    const double now = shortLoudnessDb(buf, rate);
    double gain = std::pow(10.0, (targetDb - now) / 20);
    const double p = peak(buf);
    // The peak limit wins over the loudness target: peak 0.5 with gain 3 would reach 1.5, so a
    // limit of 0.95 cuts the gain to 1.9 and the sound stays quieter than asked.
    if (p * gain > peakLimit) gain = peakLimit / p;
    for (float& v : buf) v = static_cast<float>(v * gain);
}

}  // namespace snd
