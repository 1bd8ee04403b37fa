/*
 * Composes a 16-bar tune from its settings and renders it as a loop. One generator seeded from the
 * tune's name is handed first to the melody and then to the drums, so an extra draw in the melody
 * also changes the drum noise; bass and backing draw nothing. The parts add their notes to one
 * buffer of fixed length, in which whatever rings past the end wraps to the beginning. Reverb
 * follows once the parts are in, and loudness is set last so that it counts the reverb too.
 */
#include "music.h"

#include <algorithm>
#include <cmath>

#include "instrument.h"

namespace snd {

namespace {

constexpr double R = kMusicRate;
constexpr int kStepsPerBar = 8;  // eighth notes
constexpr int kBars = 16;

struct Event {
    int step;  // from the start of the tune, in eighths
    int length;
    double midi;
    double velocity;
};

// Scale degrees: 0 is the key note, 7 the octave above, negative numbers go below.
double degreeToMidi(const Tune& t, int degree) {
    // Rounds down rather than towards zero, so that degrees below the key work: -1 gives octave -1
    // and scale index 6, where whole-number division would leave an index of -1.
    const int octave = static_cast<int>(std::floor(degree / 7.0));
    const int inScale = degree - octave * 7;
    return t.root + 12 * octave + t.mode[inScale];
}

// Lists the degrees from lo to hi, in rising order, that belong to the triad on `chord`. For chord
// 4 between 4 and 15 these are 4, 6, 8, 11, 13 and 15.
std::vector<int> chordTones(int chord, int lo, int hi) {
    std::vector<int> out;
    for (int d = lo; d <= hi; ++d) {
        // The second modulo makes the remainder non-negative when d lies below the chord.
        const int rel = ((d - chord) % 7 + 7) % 7;
        if (rel == 0 || rel == 2 || rel == 4) out.push_back(d);
    }
    return out;
}

// Needs a non-empty list, which a span of seven degrees or more from chordTones ensures. On a tie
// the earlier option wins, so with a rising list it is the lower note.
int nearest(const std::vector<int>& options, double target) {
    int best = options.front();
    for (int o : options) {
        if (std::fabs(o - target) < std::fabs(best - target)) best = o;
    }
    return best;
}

// ---- composing the melody ----

std::vector<bool> motifRhythm(Rng& rng, double density) {
    // Two bars of on/off flags. The first step is set, so a phrase has a note on its downbeat.
    std::vector<bool> on(2 * kStepsPerBar, false);
    on[0] = true;
    for (int s = 1; s < 2 * kStepsPerBar; ++s) {
        // Half-bar beats are likeliest, then the other quarters, then the offbeats. A density of
        // 0.6 gives chances of about 0.82, 0.56 and 0.31; the cap of 0.95 leaves room for a rest
        // at high density.
        const double p = s % 4 == 0 ? 0.8 : s % 2 == 0 ? 0.55 : 0.3;
        on[s] = rng.uniform() < std::min(0.95, p * density * 1.7);
    }
    return on;
}

// One four-bar phrase over `chords`. The first two bars follow the motif, the third repeats
// its rhythm with new notes, the fourth comes to rest on a chord tone near `rest`.
std::vector<Event> phrase(const Tune& t, Rng& rng, const std::vector<bool>& motif,
                          const std::vector<int>& chords, int firstBar, int startDegree,
                          double rest, int lo, int hi) {
    std::vector<Event> out;
    std::vector<int> onsets;
    for (int bar = 0; bar < 3; ++bar) {
        for (int s = 0; s < kStepsPerBar; ++s) {
            // bar % 2 makes the third bar reuse the first bar's rhythm.
            if (motif[(bar % 2) * kStepsPerBar + s]) onsets.push_back(bar * kStepsPerBar + s);
        }
    }
    const int cadence = 3 * kStepsPerBar;
    // The motif may already have a note on this step, which is why duplicates are removed below.
    // Two onsets on one step would give a note of length 0.
    if (rng.uniform() < 0.5) onsets.push_back(cadence - 1);  // a pickup into the last bar
    onsets.push_back(cadence);
    std::sort(onsets.begin(), onsets.end());
    onsets.erase(std::unique(onsets.begin(), onsets.end()), onsets.end());

    int cur = startDegree;
    int dir = rng.uniform() < 0.5 ? 1 : -1;
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        const int s = onsets[i];
        const int bar = s / kStepsPerBar;
        // The chord list must not be empty, as its size is the divisor.
        const int chord = chords[bar % chords.size()];
        const bool last = s == cadence;
        if (last) {
            cur = nearest(chordTones(chord, lo, hi), rest);
        } else if (s % 4 == 0) {
            // Strong beats land on the chord, a short way along the contour.
            const double target = cur + dir * (1 + rng.below(2));
            cur = nearest(chordTones(chord, lo, hi), target);
        } else {
            // Of the weaker notes about 15% repeat, 20% turn round and step, and 65% step on in
            // the same direction.
            const double r = rng.uniform();
            if (r < 0.15) {
                // repeat the note
            } else {
                if (r > 0.8) dir = -dir;
                cur += dir;
            }
        }
        // Turning at the edges comes before the clamp, so the next step leads back into the range
        // instead of sticking to its limit.
        if (cur <= lo) dir = 1;
        if (cur >= hi) dir = -1;
        cur = std::clamp(cur, lo, hi);
        const int next = i + 1 < onsets.size() ? onsets[i + 1] : 4 * kStepsPerBar;
        // The final note fills seven of the bar's eight eighths and leaves one to breathe. Others
        // last until the next onset, but for no more than four eighths.
        const int length = last ? kStepsPerBar - 1 : std::min(next - s, 4);
        const double velocity = (s % 4 == 0 ? 1.0 : 0.8) + rng.range(-0.05, 0.05);
        out.push_back({firstBar * kStepsPerBar + s, length, degreeToMidi(t, cur), velocity});
    }
    return out;
}

// Returns copies moved later by `bars`. `fromStep` counts within a four-bar phrase and drops the
// events before it; the default keeps the phrase whole.
std::vector<Event> shifted(std::vector<Event> events, int bars, int fromStep = 0) {
    std::vector<Event> out;
    for (auto e : events) {
        if (e.step % (4 * kStepsPerBar) < fromStep) continue;
        e.step += bars * kStepsPerBar;
        out.push_back(e);
    }
    return out;
}

std::vector<Event> melody(const Tune& t, Rng& rng) {
    const int lo = 4, hi = 15;
    const std::vector<bool> motifA = motifRhythm(rng, t.density);
    const std::vector<bool> motifB = motifRhythm(rng, t.density * 0.9);
    // A rests on the key note's neighbour chord tone, A' and the return on the key note.
    std::vector<Event> a = phrase(t, rng, motifA, t.chordsA, 0, 9, 11, lo, hi);
    // Takes the same motif and chords as the first phrase, but starts at bar 4 and rests near
    // degree 7, the key note an octave up.
    std::vector<Event> a2 = phrase(t, rng, motifA, t.chordsA, 4, 9, 7, lo, hi);
    // A' begins as A did; only its second half is new.
    std::vector<Event> tune;
    for (const auto& e : a) tune.push_back(e);
    // Bars 4 and 5 repeat bars 0 and 1, and bars 6 and 7 come from a2. Splitting both at step 48
    // keeps the two sources from overlapping.
    for (const auto& e : shifted(a, 4)) {
        if (e.step < 6 * kStepsPerBar) tune.push_back(e);
    }
    for (const auto& e : a2) {
        if (e.step >= 6 * kStepsPerBar) tune.push_back(e);
    }
    // The contrasting phrase fills bars 8 to 11 with its own rhythm and chords, in a range two
    // degrees higher.
    std::vector<Event> b = phrase(t, rng, motifB, t.chordsB, 8, 11, 8, lo + 2, hi + 2);
    tune.insert(tune.end(), b.begin(), b.end());
    // The last phrase is A' again, so the tune comes home before it starts over.
    std::vector<Event> home;
    // Copies bars 4 to 7 to bars 12 to 15, so step 32 becomes step 96. The copies gather in a
    // separate list because adding to `tune` inside this loop could invalidate its iterators.
    for (const auto& e : tune) {
        if (e.step >= 4 * kStepsPerBar && e.step < 8 * kStepsPerBar) {
            home.push_back(e);
            home.back().step += 8 * kStepsPerBar;
        }
    }
    tune.insert(tune.end(), home.begin(), home.end());
    return tune;
}

// Bars 8 to 11 use chordsB and the rest chordsA, matching the phrases in melody(). Both lists need
// at least four chords, since the index runs from 0 to 3.
int chordAt(const Tune& t, int bar) {
    const bool b = bar >= 8 && bar < 12;
    const auto& chords = b ? t.chordsB : t.chordsA;
    return chords[bar % 4];
}

// ---- instruments ----

Instrument leadInstrument(Lead lead) {
    // Fields a case doesn't set keep their defaults. Pluck, Bell and Brass are also the base of
    // the backing instruments, so a change to them is heard in both parts.
    Instrument i;
    switch (lead) {
        case Lead::Flute:
            i.wave2 = Wave::Triangle;
            i.mix2 = 0.3;
            i.env = {0.04, 0.2, 0.7, 0.12};
            i.vibratoHz = 5;
            i.vibratoSemitones = 0.18;
            i.vibratoDelay = 0.2;
            i.cutoff = 5000;
            break;
        case Lead::Pluck:
            i.fmIndex = 1.2;
            i.fmRatio = 4;
            i.fmDecay = 0.02;
            i.env = {0.002, 0.35, 0.0, 0.05};
            break;
        case Lead::Bell:
            i.fmIndex = 1.5;
            i.fmRatio = 2;
            i.fmDecay = 0.25;
            i.env = {0.003, 0.7, 0.2, 0.2};
            break;
        case Lead::Chip:
            i.wave = Wave::Square;
            i.wave2 = Wave::Triangle;
            i.mix2 = 0.45;
            i.cutoff = 2600;
            i.env = {0.005, 0.12, 0.55, 0.06};
            i.vibratoHz = 6;
            i.vibratoSemitones = 0.12;
            i.vibratoDelay = 0.18;
            break;
        case Lead::Pulse:
            i.wave = Wave::Pulse25;
            i.wave2 = Wave::Sine;
            i.mix2 = 0.4;
            i.cutoff = 2400;
            i.env = {0.005, 0.1, 0.5, 0.05};
            break;
        case Lead::Brass:
            i.wave = Wave::Saw;
            i.wave2 = Wave::Saw;
            i.mix2 = 0.5;
            i.detune2 = 0.12;
            i.cutoff = 1300;
            i.cutoffBoost = 1400;
            i.cutoffDecay = 0.1;
            i.env = {0.015, 0.15, 0.65, 0.08};
            break;
        case Lead::Organ:
            i.wave = Wave::Square;
            i.wave2 = Wave::Sine;
            // Puts the sine an octave above the square, like a second organ stop.
            i.octave2 = 1;
            i.mix2 = 0.45;
            i.cutoff = 2200;
            i.env = {0.01, 0.1, 0.85, 0.05};
            break;
    }
    return i;
}

Instrument bassInstrument(Groove g) {
    Instrument i;
    i.wave = g == Groove::Drive ? Wave::Saw : Wave::Triangle;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.5;
    i.cutoff = g == Groove::Drive ? 700 : 900;
    // The filter opens at each note: from 1600 down to 700 Hz for Drive, from 1200 down to 900 Hz
    // for the others.
    i.cutoffBoost = g == Groove::Drive ? 900 : 300;
    i.cutoffDecay = 0.06;
    i.env = {0.006, 0.25, 0.6, 0.05};
    return i;
}

// ---- laying out the parts ----

struct Score {
    // Sized once by renderTune before any part is laid; its length is the length of the loop.
    Buffer out;
    double stepSeconds;
    double swing;

    // Swing delays the odd eighths by a fraction of an eighth: with 0.2, step 5 sounds at 5.2.
    // Half steps move with the eighth they belong to, so 7.5 becomes 7.7.
    std::size_t sampleAt(double step) const {
        const double whole = std::floor(step);
        const double frac = step - whole;
        const bool odd = static_cast<long>(whole) % 2 == 1;
        const double t = (whole + frac + (odd ? swing : 0)) * stepSeconds;
        return static_cast<std::size_t>(t * R);
    }
    void put(const Buffer& b, double step, double gain) {
        // Circular mixing keeps the buffer's length, so a note ringing past the last bar is heard
        // under the first.
        mixInto(out, b, sampleAt(step), gain, true);
    }
};

void layMelody(Score& sc, const Tune& t, Rng& rng) {
    const Instrument inst = leadInstrument(t.lead);
    // A note stops a little before the next step, so that repeated pitches are heard as separate
    // notes.
    const double gate = sc.stepSeconds * 0.88;
    // Collects the delayed copies at 0.09 against 0.30 for the notes, so the echo sounds at 30% of
    // their level.
    Buffer echo(sc.out.size(), 0.0f);
    for (const auto& e : melody(t, rng)) {
        Buffer n = renderNote(inst, e.midi, gate * e.length, R, e.velocity, rng.next());
        sc.put(n, e.step, 0.30);
        mixInto(echo, n, sc.sampleAt(e.step + 3), 0.09, true);  // a soft echo three eighths on
    }
    mixInto(sc.out, echo, 0, 1, true);
}

void layBass(Score& sc, const Tune& t) {
    const Instrument inst = bassInstrument(t.groove);
    // Drops two octaves, then folds by octaves into 36 to 50, so 33 becomes 45. That span is wider
    // than an octave, so the second loop can't push a note back above 50.
    auto bassMidi = [&](int degree) {
        double m = degreeToMidi(t, degree) - 24;
        while (m > 50) m -= 12;
        while (m < 36) m += 12;
        return m;
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const int c = chordAt(t, bar);
        // The last bar looks ahead to bar 0, so a walking bass leads back into the start of the
        // loop.
        const int next = chordAt(t, (bar + 1) % kBars);
        const double root = bassMidi(c), fifth = bassMidi(c + 4), third = bassMidi(c + 2);
        const int s0 = bar * kStepsPerBar;
        // Takes a step within the bar and a length in eighths; the gate covers 85% of that length.
        auto n = [&](int step, double midi, int len, double vel = 1) {
            sc.put(renderNote(inst, midi, sc.stepSeconds * len * 0.85, R, vel), s0 + step, 0.36);
        };
        switch (t.bass) {
            case Bass::Halves:
                n(0, root, 4);
                n(4, bar % 2 ? fifth : root, 4, 0.85);
                break;
            case Bass::Walking:
                n(0, root, 2);
                n(2, third, 2, 0.85);
                n(4, fifth, 2, 0.9);
                // One semitone under the next root, applied after folding, so it can reach 35.
                n(6, bassMidi(next) - 1, 2, 0.8);  // leading into the next chord from below
                break;
            case Bass::OomPah:
                for (int k = 0; k < 4; ++k) n(k * 2, k % 2 ? fifth : root, 1, k % 2 ? 0.75 : 1);
                break;
            case Bass::Octaves:
                for (int k = 0; k < 8; ++k) n(k, root + (k % 2 ? 12 : 0), 1, k % 2 ? 0.7 : 1);
                break;
            case Bass::Eighths:
                for (int k = 0; k < 8; ++k) n(k, k >= 6 ? fifth : root, 1, k % 2 ? 0.75 : 1);
                break;
        }
    }
}

void layBacking(Score& sc, const Tune& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int c = chordAt(t, bar);
        std::vector<double> tones;
        for (int k : {0, 2, 4}) {
            // Folds the triad into the range from three semitones below the key note to ten above:
            // with a root of 60, 74 becomes 62. Chords thus stay in one register instead of
            // jumping with their roots.
            double m = degreeToMidi(t, c + k);
            while (m < t.root - 3) m += 12;
            while (m > t.root + 10) m -= 12;
            tones.push_back(m);
        }
        // Folding can turn the chord over, and the arpeggio relies on index 0 being the lowest
        // tone and 2 the highest.
        std::sort(tones.begin(), tones.end());
        const int s0 = bar * kStepsPerBar;
        switch (t.backing) {
            case Backing::Pad: {
                Instrument pad;
                pad.wave = Wave::Triangle;
                pad.wave2 = Wave::Sine;
                pad.mix2 = 0.5;
                pad.detune2 = 0.08;
                pad.cutoff = 1800;
                pad.env = {0.25, 0.5, 0.7, 0.4};
                for (double m : tones) {
                    // 7.2 eighths plus a release of 0.4 s let the pads blend across the bar line
                    // at usual tempos.
                    sc.put(renderNote(pad, m, sc.stepSeconds * 7.2, R), s0, 0.07);
                }
                break;
            }
            case Backing::Arpeggio: {
                Instrument pl = leadInstrument(Lead::Pluck);
                pl.env = {0.002, 0.2, 0.0, 0.05};
                const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
                for (int k = 0; k < 8; ++k) {
                    // The chord's top tone, at k = 2 and 6, goes up an octave to form the peak of
                    // the figure.
                    const double m = tones[order[k]] + (k == 2 || k == 6 ? 12 : 0);
                    sc.put(renderNote(pl, m, sc.stepSeconds * 0.8, R, k % 2 ? 0.7 : 1), s0 + k,
                           0.09);
                }
                break;
            }
            case Backing::Offbeat: {
                Instrument ep = leadInstrument(Lead::Bell);
                ep.env = {0.003, 0.2, 0.1, 0.06};
                ep.fmIndex = 0.9;
                // The odd eighths are the ones swing delays, so these chords follow it.
                for (int k = 1; k < 8; k += 2) {
                    for (double m : tones) {
                        sc.put(renderNote(ep, m, sc.stepSeconds * 0.5, R), s0 + k, 0.045);
                    }
                }
                break;
            }
            case Backing::Stabs: {
                Instrument st = leadInstrument(Lead::Brass);
                st.env = {0.008, 0.12, 0.3, 0.06};
                // Hits at 0, 3 and 6 split the bar 3 + 3 + 2, a syncopated push.
                for (int k : {0, 3, 6}) {
                    for (double m : tones) {
                        sc.put(renderNote(st, m, sc.stepSeconds * 0.7, R), s0 + k, 0.05);
                    }
                }
                break;
            }
        }
    }
}

void layDrums(Score& sc, const Tune& t, Rng& rng) {
    // The kick uses no noise, so one rendering serves the whole tune. Snares and hats draw a new
    // seed per hit, which makes their order of calls part of the sound.
    const Buffer k = kick(R, t.groove == Groove::Drive ? 1.1 : 1.0);
    for (int bar = 0; bar < kBars; ++bar) {
        const int s0 = bar * kStepsPerBar;
        // True for bars 7 and 15, the last bar of each half.
        const bool fill = bar % 8 == 7;
        auto sn = [&](double step, double gain) {
            sc.put(snare(R, rng.next(), t.groove == Groove::Calm ? 0.6 : 1.0), s0 + step, gain);
        };
        auto ht = [&](double step, double gain) { sc.put(hat(R, rng.next()), s0 + step, gain); };
        switch (t.groove) {
            case Groove::Calm:
                sc.put(k, s0, 0.28);
                if (bar % 2) sc.put(k, s0 + 5, 0.16);
                sn(4, 0.05);
                for (int s = 1; s < 8; s += 2) ht(s, 0.035);
                break;
            case Groove::Light:
                sc.put(k, s0, 0.3);
                sc.put(k, s0 + 5, 0.2);
                sn(2, 0.07);
                sn(6, 0.07);
                for (int s = 0; s < 8; ++s) ht(s, s % 2 ? 0.04 : 0.025);
                break;
            case Groove::Pop:
                sc.put(k, s0, 0.32);
                sc.put(k, s0 + 3, 0.2);
                sc.put(k, s0 + 4, 0.3);
                sn(2, 0.09);
                sn(6, 0.09);
                for (int s = 0; s < 8; ++s) ht(s, s % 2 ? 0.045 : 0.03);
                break;
            case Groove::Drive:
                for (int s = 0; s < 8; s += 2) sc.put(k, s0 + s, 0.3);
                sn(2, 0.1);
                sn(6, 0.1);
                // Sixteen half steps make sixteenth notes, with the louder ones on the eighths.
                for (int s = 0; s < 16; ++s) ht(s * 0.5, s % 2 ? 0.025 : 0.04);
                if (bar % 4 == 0) {
                    sc.put(noiseBurst(R, rng.next(), 1.2, 4000, 12000, 0.002, 0.35), s0, 0.04);
                }
                break;
        }
        if (fill) {
            // Four sixteenths over the last two eighths, rising from 0.06 to 0.075, on top of the
            // groove's own hits.
            for (double s : {6.0, 6.5, 7.0, 7.5}) sn(s, 0.06 + 0.01 * (s - 6));
        }
    }
}

double rmsDb(const Buffer& b) {
    double sum = 0;
    for (float v : b) sum += static_cast<double>(v) * v;
    // The divisor of at least 1 covers an empty buffer, and the floor of 1e-12 turns silence into
    // -120 dB rather than minus infinity.
    return 10 * std::log10(std::max(sum / std::max<std::size_t>(b.size(), 1), 1e-12));
}

}  // namespace

Buffer renderTune(const Tune& tune) {
    Rng rng(hashName(tune.name.c_str()));
    Score sc;
    // An eighth is half a beat, hence 30 and not 60: 120 bpm gives 0.25 s, and the 128 steps last
    // 32 s. The tempo must be above 0.
    sc.stepSeconds = 30.0 / tune.bpm;
    sc.swing = tune.swing;
    sc.out.assign(static_cast<std::size_t>(kBars * kStepsPerBar * sc.stepSeconds * R), 0.0f);
    layMelody(sc, tune, rng);
    layBass(sc, tune);
    layBacking(sc, tune);
    layDrums(sc, tune, rng);
    // Also circular, so the reverb of the last bar carries into the first and the loop has no
    // audible seam.
    addReverb(sc.out, R, 0.18, 0.045, 0.72, true);
    // One loudness for every track, a little under the effects.
    const double gain = std::pow(10.0, (-21.0 - rmsDb(sc.out)) / 20);
    // A mix at -15 dB, for example, needs -6 dB and is multiplied by about 0.5.
    for (float& v : sc.out) v = static_cast<float>(v * gain);
    const double p = peak(sc.out);
    // Scales the whole track instead of clipping its peaks, so a tune with sharp peaks ends up
    // quieter than -21 dB.
    if (p > 0.8) {
        for (float& v : sc.out) v = static_cast<float>(v * 0.8 / p);
    }
    return sc.out;
}

}  // namespace snd
