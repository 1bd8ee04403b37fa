/*
 * Builds the sound effects as mono buffers out of short notes, pitch sweeps and noise. The recipes
 * share one signature and are listed by name in the table at the end; the caller passes a recipe
 * its own name, which seeds the noise and, in the numbered families, says which step of the ladder
 * to play. A recipe starts from an empty or freshly rendered buffer, mixes further layers in at
 * offsets in seconds, and lets the buffer grow as needed. Where reverb is used it comes last, so
 * that it covers the layers mixed before it.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "instrument.h"

namespace snd {

namespace {

constexpr double R = kEffectRate;

// Rounds down to a whole sample, so 0.045 s is sample 1984. The conversion is to an unsigned type,
// so the time must not be negative.
std::size_t at(double seconds) {
    return static_cast<std::size_t>(seconds * R);
}

// ---- the instruments the effects share ----

Instrument bell(double decay = 0.3, double brightness = 1.6) {
    // An fmIndex above 0 makes renderSweep take its phase modulation branch, which ignores `wave`.
    // The ratio of 3.5 puts overtones between the harmonics, hence the metallic ring. The buffer
    // lasts gate plus release, not decay: bell(0.22) with a gate of 0.02 gives 0.02 + 0.11 = 0.13
    // s.
    Instrument i;
    i.fmIndex = brightness;
    i.fmRatio = 3.5;
    i.fmDecay = decay * 0.4;
    i.env = {0.002, decay, 0.0, decay * 0.5};
    return i;
}

Instrument marimba(double decay = 0.12) {
    Instrument i;
    // The whole ratio of 4 keeps the overtones in tune, and the 15 ms fmDecay confines them to the
    // strike.
    i.fmIndex = 1.2;
    i.fmRatio = 4;
    i.fmDecay = 0.015;
    i.env = {0.002, decay, 0.0, 0.03};
    return i;
}

// A cutoff of 0.2 times the rate or more (8820 Hz here) makes renderSweep skip the filter, which
// is how slot() gets an unfiltered sine with 20000.
Instrument blip(Wave w, double decay, double cutoff = 4000) {
    Instrument i;
    i.wave = w;
    i.cutoff = cutoff;
    i.env = {0.003, decay, 0.0, 0.02};
    return i;
}

Instrument chip(double cutoff = 3500, double sustain = 0.6) {
    Instrument i;
    i.wave = Wave::Square;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.35;
    i.cutoff = cutoff;
    i.env = {0.004, 0.08, sustain, 0.06};
    return i;
}

// Two saws 0.1 semitone apart beat slowly against one another. The filter starts at 1200 + 1800 =
// 3000 Hz and closes towards 1200, which gives the brassy onset.
Instrument brass() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.5;
    i.detune2 = 0.1;
    i.cutoff = 1200;
    i.cutoffBoost = 1800;
    i.cutoffDecay = 0.12;
    i.env = {0.02, 0.1, 0.7, 0.12};
    return i;
}

// Renders at velocity 1 and applies `gain` while mixing. Since mixInto grows `out`, an empty
// buffer is a valid start and notes may be added in any time order.
void note(Buffer& out, const Instrument& inst, double startSec, double midi, double gate,
          double gain = 1, std::uint64_t seed = 1) {
    mixInto(out, renderNote(inst, midi, gate, R, 1, seed), at(startSec), gain);
}

// Exponential glide from one pitch to another over `seconds`, then held.
PitchCurve glide(double fromHz, double toHz, double seconds) {
    // The captures are copies, because the curve is used after this call has returned. Equal times
    // give equal musical intervals: glide(1400, 500, 0.07) passes about 837 Hz at 0.035 s, the
    // geometric middle. Both pitches must be above 0 and `seconds` must not be 0.
    return [=](double t) {
        const double u = std::clamp(t / seconds, 0.0, 1.0);
        return fromHz * std::pow(toHz / fromHz, u);
    };
}

// ---- interface sounds ----

Buffer select(const std::string&) {
    Buffer b;
    // This buffer lasts 0.03 + 0.02 = 0.05 s and the next note enters at 0.045 s, so the two
    // overlap slightly and join without a gap. The step from 81 to 88 is a fifth up; cancel()
    // falls by the same interval with darker filters.
    note(b, blip(Wave::Triangle, 0.05), 0, 81, 0.03);
    note(b, blip(Wave::Triangle, 0.08), 0.045, 88, 0.04);
    return b;
}

Buffer cancel(const std::string&) {
    Buffer b;
    note(b, blip(Wave::Triangle, 0.05, 2500), 0, 76, 0.03);
    note(b, blip(Wave::Triangle, 0.09, 2000), 0.05, 69, 0.04);
    return b;
}

Buffer soubi(const std::string&) {
    Buffer b;
    const double notes[] = {79, 83, 86, 91};
    // Gains rise from 0.8 to 1.1. The last bell enters at 0.105 s, before the first ends at 0.13
    // s, so the four ring together as a chord.
    for (int k = 0; k < 4; ++k) note(b, bell(0.22), k * 0.035, notes[k], 0.02, 0.8 + 0.1 * k);
    addReverb(b, R, 0.18);
    return b;
}

Buffer page(const std::string& name) {
    return noiseBurst(R, hashName(name.c_str()), 0.16, 1400, 5200, 0.035, 0.04);
}

Buffer slot(const std::string& name) {
    Buffer b = renderNote(blip(Wave::Sine, 0.012, 20000), 94, 0.004, R);
    // The burst is 15 ms long and the tone 24 ms, so the click sits inside the tone and the buffer
    // keeps its length.
    mixInto(b, noiseBurst(R, hashName(name.c_str()), 0.015, 2500, 7000, 0.0005, 0.003), 0, 0.4);
    return b;
}

// ---- the three ladders ----

// Presses on the battle field: a soft wooden tap that climbs a pentatonic scale.
Buffer rensa(const std::string& name) {
    // The number after the last underscore counts from 1: "SE_rensa_3" gives step 2, degree 4 and
    // MIDI note 76. The clamp keeps the index inside the table for other numbers; a suffix that
    // isn't a number makes stoi throw.
    const int step = std::stoi(name.substr(name.rfind('_') + 1)) - 1;
    const double degrees[] = {0, 2, 4, 7, 9, 12, 14, 16};
    Buffer b;
    note(b, marimba(0.1), 0, 72 + degrees[std::clamp(step, 0, 7)], 0.02);
    return b;
}

// The coin: two quick notes a fourth apart, climbing the major scale entry by entry.
Buffer coin3(const std::string& name) {
    // Searching from the end skips the 3 inside "coin3" and takes two digits whole: "SE_coin3_10"
    // gives step 9, so the notes are 79 + 16 = 95 and 100.
    const int step = std::stoi(name.substr(name.rfind('_') + 1)) - 1;
    const double degrees[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    const double base = 79 + degrees[std::clamp(step, 0, 9)];
    Instrument i = blip(Wave::Pulse25, 0.16, 4200);
    i.wave2 = Wave::Sine;
    i.mix2 = 0.5;
    Buffer b;
    note(b, i, 0, base, 0.035, 0.8);
    note(b, i, 0.045, base + 5, 0.06);
    return b;
}

// Hits on the enemy: a thump with a burst of grit, a little different each time.
Buffer atk(const std::string& name) {
    // Skips the six characters of "SE_atk", so the prefix must keep that length. "SE_atk5" gives k
    // = 4: a kick tone of 1.1, noise from 1180 to 3950 Hz and a blip at note 84. The lower noise
    // edge moves with every k, so no two hits share a recipe.
    const int k = std::stoi(name.substr(6)) - 1;
    const std::uint64_t seed = hashName(name.c_str());
    Buffer b = kick(R, 1.1 + 0.07 * (k % 4), 0.12);
    mixInto(b, noiseBurst(R, seed, 0.09, 700 + 120 * k, 3800 + 150 * (k % 3), 0.001, 0.022), 0,
            0.9);
    note(b, blip(Wave::Triangle, 0.03, 5000), 0, 84 + (k % 2 ? 3 : 0), 0.005, 0.25);
    return b;
}

// ---- battle ----

Buffer shoot(const std::string&) {
    Instrument i = blip(Wave::Triangle, 0.06, 5000);
    // The glide lasts 0.07 s but the gate 0.06, so the pitch is still falling as the release
    // begins.
    return renderSweep(i, glide(1400, 500, 0.07), 0.06, R);
}

Buffer takaraUp(const std::string&) {
    Instrument i = chip(3000, 0.7);
    i.vibratoHz = 18;
    i.vibratoSemitones = 0.5;
    // With no delay the vibrato starts at once, though renderSweep still takes 0.2 s to bring it
    // to full depth.
    i.vibratoDelay = 0;
    Buffer b = renderSweep(i, glide(300, 1500, 0.25), 0.24, R);
    // The bell enters as the sweep is released, and its note (about 2093 Hz) lies above the
    // sweep's top of 1500 Hz, so it sounds like the arrival.
    note(b, bell(0.25), 0.24, 96, 0.02, 0.9);
    addReverb(b, R, 0.12);
    return b;
}

// A defeated enemy: a bright "pi-kyun" zap over a soft pop.
Buffer picyunShort(const std::string& name) {
    Instrument i = chip(5000, 0.8);
    i.wave2 = Wave::Sine;
    i.mix2 = 0.6;
    // Both branches give 2400 Hz at 0.035 s, so the pitch doesn't jump where they meet. The fall
    // covers three octaves to 300 Hz and ends at 0.225 s, within the release that follows the 0.2
    // s gate.
    auto curve = [](double t) {
        if (t < 0.035) return 1200 * std::pow(2.0, t / 0.035);
        return 2400 * std::pow(300.0 / 2400, std::min(1.0, (t - 0.035) / 0.19));
    };
    Buffer b = renderSweep(i, curve, 0.2, R, 0.7);
    mixInto(b, kick(R, 1.6, 0.1), 0, 0.7);
    mixInto(b, noiseBurst(R, hashName(name.c_str()), 0.12, 2000, 9000, 0.001, 0.03), 0, 0.3);
    return b;
}

Buffer bomBig(const std::string& name) {
    const std::uint64_t seed = hashName(name.c_str());
    Buffer b = kick(R, 0.7, 0.5);
    // Longer than the 0.5 s kick, so the rumble outlasts the thump and mixInto extends `b`.
    Buffer air(at(0.8));
    Rng rng(seed);
    Svf lp(Svf::Mode::Low);
    for (std::size_t n = 0; n < air.size(); ++n) {
        const double t = n / R;
        // The noise darkens as it fades: the cutoff drops from 1600 Hz to about 715 Hz after 0.12
        // s and on towards 200 Hz. The 4 ms ramp below starts the noise from silence.
        const double cut = 200 + 1400 * std::exp(-t / 0.12);
        air[n] = static_cast<float>(lp.process(static_cast<float>(rng.noise()), cut, 0.8, R) *
                                    std::exp(-t / 0.22) * std::min(1.0, t / 0.004));
    }
    mixInto(b, air, 0, 1.6);
    addReverb(b, R, 0.15, 0.06);
    return b;
}

Buffer jump(const std::string&) {
    Instrument i = blip(Wave::Sine, 0.18);
    i.env = {0.004, 0.2, 0.0, 0.03};
    i.vibratoHz = 22;
    i.vibratoSemitones = 0.4;
    // Full depth would come at 0.05 + 0.2 = 0.25 s, but the buffer ends at 0.23 s, so the wobble
    // is still growing when the sound stops.
    i.vibratoDelay = 0.05;
    return renderSweep(i, glide(250, 900, 0.15), 0.2, R);
}

Buffer boyoyon(const std::string&) {
    Instrument i = blip(Wave::Triangle, 0.42, 3000);
    i.env = {0.005, 0.45, 0.0, 0.05};
    // A spring: the pitch swings around 330 Hz eleven times a second, and the swing shrinks from a
    // nominal 4 semitones. Its first crest, near 0.023 s, reaches about 3.5.
    auto wobble = [](double t) {
        const double depth = 4 * std::exp(-t / 0.18);
        return 330 * std::pow(2.0, depth * std::sin(2 * kPi * 11 * t) / 12);
    };
    return renderSweep(i, wobble, 0.42, R);
}

Buffer heart(const std::string&) {
    Instrument i = blip(Wave::Sine, 0.07);
    // Gate and release give 0.04 s, and the second beat starts at 0.09 s, so 50 ms of silence
    // separates the two.
    Buffer b = renderSweep(i, glide(500, 800, 0.05), 0.02, R);
    mixInto(b, renderSweep(i, glide(700, 1100, 0.06), 0.04, R), at(0.09));
    return b;
}

Buffer run(const std::string& name) {
    Buffer b;
    Rng rng(hashName(name.c_str()));
    for (int k = 0; k < 9; ++k) {
        Buffer step = kick(R, k % 2 ? 2.2 : 2.6, 0.06);
        mixInto(step, noiseBurst(R, rng.next(), 0.05, 300, 2200, 0.002, 0.012), 0, 0.8);
        // The jitter of up to 10 ms is small against the 105 ms stride, so steps stay in order.
        // Gain falls from 1.0 to 0.44, as if the runner were moving away. The generator is drawn
        // for grit first and timing second; swapping them changes the sound.
        mixInto(b, step, at(k * 0.105 + rng.range(0, 0.01)), 1.0 - 0.07 * k);
    }
    return b;
}

// ---- skills and rewards ----

Buffer magic(const std::string&) {
    Buffer b;
    // In the loop k % 5 picks the scale note and k / 5, a whole-number division, counts octaves: k
    // = 7 gives 79 + 4 + 12 = 95.
    const double penta[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 14; ++k) {
        note(b, bell(0.18, 1.2), k * 0.024, 79 + penta[k % 5] + 12 * (k / 5), 0.01, 0.5 + 0.04 * k);
    }
    addReverb(b, R, 0.3, 0.05, 0.72);
    return b;
}

Buffer kaihuku(const std::string&) {
    Buffer b;
    Instrument i = bell(0.6, 0.6);
    // A whole ratio replaces the bell's 3.5, so the overtones are harmonic and the tone is softer.
    i.fmRatio = 2;
    i.vibratoHz = 6;
    i.vibratoSemitones = 0.15;
    const double notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) note(b, i, k * 0.08, notes[k], 0.05, 0.7);
    addReverb(b, R, 0.3, 0.05, 0.75);
    return b;
}

Buffer syarara(const std::string&) {
    Buffer b;
    const double penta[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 18; ++k) {
        // The first note has d = 17, which gives 84 + 4 + 36 - 12 = 112; the last has d = 0 and
        // lands on 72.
        const int d = 17 - k;  // down from the top
        note(b, bell(0.3, 1.0), k * 0.028, 84 + penta[d % 5] + 12 * (d / 5) - 12, 0.01,
             0.45 + 0.02 * (k % 4));
    }
    addReverb(b, R, 0.35, 0.05, 0.75);
    return b;
}

Buffer expTame(const std::string&) {
    Instrument i;
    i.wave = Wave::Saw;
    i.cutoff = 500;
    i.cutoffBoost = 0;
    i.env = {0.15, 0.1, 1.0, 0.08};
    auto rising = [](double t) { return 200 * std::pow(4.0, std::min(t / 0.95, 1.0)); };
    Buffer b = renderSweep(i, rising, 0.95, R);
    // The filter opens and a tremolo quickens as the charge builds.
    for (std::size_t n = 0; n < b.size(); ++n) {
        const double t = n / R;
        // The sine's argument grows with the square of time, so its rate is 6 + 18t: 6 Hz at the
        // start and about 23 Hz at 0.95 s. The loop changes level alone, by 0.5 to 1 for the
        // tremolo and by a rising ramp that starts at one half.
        const double trem = 0.75 + 0.25 * std::sin(2 * kPi * (6 * t + 9 * t * t));
        b[n] = static_cast<float>(b[n] * trem * (0.5 + 0.5 * t));
    }
    // Follows the same curve at four times the frequency, so it stays two octaves above the saw.
    // It is added after the loop and so stays free of the tremolo.
    Buffer shine = renderSweep(
        blip(Wave::Sine, 1.0),
        [](double t) { return 800 * std::pow(4.0, std::min(t / 0.95, 1.0)); }, 0.9, R, 0.3);
    mixInto(b, shine, 0);
    return b;
}

Buffer zolvetta(const std::string& name) {
    Instrument i = blip(Wave::Sine, 0.6);
    i.env = {0.05, 0.6, 0.0, 0.1};
    // The buffer ends at 0.4 s, before the 0.5 s glide is done, so the pitch gets to about 963 Hz
    // and not to 1200.
    Buffer b = renderSweep(i, glide(400, 1200, 0.5), 0.3, R);
    for (std::size_t n = 0; n < b.size(); ++n) {
        b[n] = static_cast<float>(b[n] * (0.7 + 0.3 * std::sin(2 * kPi * 14 * n / R)));
    }
    Rng rng(hashName(name.c_str()));
    for (int k = 0; k < 6; ++k)
        note(b, bell(0.15), 0.08 * k + rng.range(0, 0.03), 91 + rng.below(8), 0.01, 0.35);
    addReverb(b, R, 0.3);
    return b;
}

Buffer zolvettaHit(const std::string& name) {
    Buffer b = kick(R, 0.8, 0.4);
    mixInto(b, noiseBurst(R, hashName(name.c_str()), 0.3, 300, 3000, 0.002, 0.08), 0, 0.8);
    const double chord[] = {72, 79, 84, 88};
    // The chord comes 10 ms after the thump, which leaves the hit's attack clear.
    for (double m : chord) note(b, bell(0.5, 1.4), 0.01, m, 0.02, 0.35);
    addReverb(b, R, 0.3, 0.06);
    return b;
}

Buffer regi(const std::string& name) {
    Buffer b;
    Rng rng(hashName(name.c_str()));
    // Five clicks within 56 ms make the drawer's rattle, and the two bells follow at 0.08 and 0.16
    // s.
    for (int k = 0; k < 5; ++k) {
        mixInto(b, noiseBurst(R, rng.next(), 0.03, 3000, 9000, 0.001, 0.008), at(k * 0.014), 0.5);
    }
    note(b, bell(0.35, 2.0), 0.08, 88, 0.02);
    note(b, bell(0.45, 2.0), 0.16, 93, 0.02);
    addReverb(b, R, 0.15);
    return b;
}

Buffer coin2(const std::string& name) {
    Buffer b;
    Rng rng(hashName(name.c_str()));
    const double penta[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 12; ++k) {
        Instrument i = blip(Wave::Pulse25, 0.14, 4200);
        i.wave2 = Wave::Sine;
        i.mix2 = 0.5;
        const double m = 84 + penta[rng.below(5)];
        // Jitter stays below the 50 ms spacing, so the coins keep their order while their gain
        // falls from 1.0 to 0.45.
        const double t = k * 0.05 + rng.range(0, 0.02);
        note(b, i, t, m, 0.03, 1.0 - 0.05 * k);
        note(b, i, t + 0.04, m + 5, 0.04, 1.0 - 0.05 * k);
    }
    addReverb(b, R, 0.12);
    return b;
}

// ---- fanfares ----

Buffer oneUp(const std::string&) {
    Buffer b;
    Instrument lead = chip(3800, 0.7);
    const double run[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) note(b, lead, k * 0.065, run[k], 0.05, 0.8);
    // A copy, so that the vibrato set below stays off the four run-up notes, which use `lead`.
    Instrument held = lead;
    held.vibratoHz = 6;
    held.vibratoSemitones = 0.2;
    held.vibratoDelay = 0.1;
    note(b, held, 0.26, 96, 0.35, 0.8);
    Instrument under = blip(Wave::Triangle, 0.5);
    under.env = {0.01, 0.3, 0.5, 0.1};
    note(b, under, 0.26, 88, 0.35, 0.6);
    note(b, under, 0.26, 84, 0.35, 0.5);
    note(b, bell(0.3), 0.26, 103, 0.02, 0.3);
    addReverb(b, R, 0.15);
    return b;
}

Buffer clear(const std::string& name) {
    Buffer b;
    Instrument lead = brass();
    const struct {
        // Start in seconds, MIDI note and gate. A brass note rings 0.12 s past its gate, so
        // neighbouring notes overlap.
        double t, m, g;
    } tune[] = {{0, 67, 0.09},    {0.12, 72, 0.09}, {0.24, 76, 0.09},
                {0.36, 79, 0.22}, {0.62, 76, 0.09}, {0.74, 79, 0.7}};
    for (const auto& n : tune) note(b, lead, n.t, n.m, n.g, 0.8);
    Instrument pad = blip(Wave::Triangle, 0.8, 2500);
    pad.env = {0.05, 0.3, 0.6, 0.3};
    for (double m : {60.0, 64.0, 67.0}) note(b, pad, 0.74, m, 0.7, 0.4);
    // The hiss swells for 0.3 s from 0.5 s on, so it peaks at 0.8 s, just after the final chord
    // enters at 0.74 s.
    mixInto(b, noiseBurst(R, hashName(name.c_str()), 0.9, 5000, 12000, 0.3, 0.25), at(0.5), 0.12);
    note(b, bell(0.4), 0.74, 91, 0.02, 0.3);
    addReverb(b, R, 0.22);
    return b;
}

// A cheer: a short brass "hooray" over a patter of hand claps.
Buffer cheer(const std::string& name) {
    Buffer b;
    Rng rng(hashName(name.c_str()));
    for (int k = 0; k < 22; ++k) {
        const double t = rng.range(0.05, 0.8);
        // Claps are loudest in the middle: gain factor 1.0 at 0.425 s and about 0.35 at either end
        // of the range. They come in random time order, which mixing by addition permits.
        const double swell = std::sin(kPi * std::min(t / 0.85, 1.0)) * 0.8 + 0.2;
        mixInto(b, clap(R, rng.next()), at(t), 0.16 * swell);
    }
    Instrument lead = brass();
    note(b, lead, 0.0, 72, 0.1, 0.6);
    note(b, lead, 0.12, 76, 0.1, 0.6);
    for (double m : {79.0, 84.0, 88.0}) note(b, lead, 0.24, m, 0.6, 0.45);
    addReverb(b, R, 0.2);
    return b;
}

}  // namespace

// A name is also the output file's name, and recipes that hash or parse it change their sound when
// it changes.
std::vector<Recipe> effectRecipes() {
    std::vector<Recipe> r = {
        {"SE_select", select},
        {"SE_cancel", cancel},
        {"SE_soubi", soubi},
        {"SE_page", page},
        {"SE_slot", slot},
        {"SE_shoot", shoot},
        {"SE_takara_up", takaraUp},
        {"SE_picyun_short", picyunShort},
        {"SE_bom_big", bomBig},
        {"SE_jump", jump},
        {"SE_boyoyon", boyoyon},
        {"SE_heart", heart},
        {"SE_run", run},
        {"SE_magic", magic},
        {"SE_kaihuku", kaihuku},
        {"SE_syarara", syarara},
        {"SE_exp_tame", expTame},
        {"SE_zolvetta", zolvetta},
        {"SE_zolvetta_hit", zolvettaHit},
        {"SE_regi", regi},
        {"SE_coin2", coin2},
        {"SE_1up", oneUp},
        {"SE_clear", clear},
        {"SE_cheer", cheer},
    };
    // The counts match what the recipes can tell apart: rensa() has 8 degrees in its table and
    // coin3() has 10.
    for (int k = 1; k <= 8; ++k) r.push_back({"SE_atk" + std::to_string(k), atk});
    for (int k = 1; k <= 8; ++k) r.push_back({"SE_rensa_" + std::to_string(k), rensa});
    for (int k = 1; k <= 10; ++k) r.push_back({"SE_coin3_" + std::to_string(k), coin3});
    return r;
}

}  // namespace snd
