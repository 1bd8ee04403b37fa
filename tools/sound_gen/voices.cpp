// Voices: each one a quick cheerful babble of the syllables in its name, sung by a small
// formant synthesiser (a buzzing source shaped by three vowel resonances). The characters each
// have a pitch of their own, and the syllables of each word climb a pentatonic contour picked
// from the name, so no two voices sound alike.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "effects.h"
#include "instrument.h"

namespace snd {

namespace {

constexpr double R = kEffectRate;

struct Formants {
    double f1, f2, f3;
};

// A small, bright voice: adult vowel resonances raised by a third.
Formants vowel(char v) {
    Formants f;
    switch (v) {
        case 'a':
            f = {850, 1400, 2800};
            break;
        case 'i':
            f = {330, 2400, 3200};
            break;
        case 'u':
            f = {380, 1300, 2600};
            break;
        case 'e':
            f = {520, 2000, 2800};
            break;
        default:
            f = {500, 950, 2700};
            break;  // 'o'
    }
    // The third resonance is raised by only a quarter, so 'a' comes out as 1105, 1820 and 3500 Hz.
    // kNasal doesn't pass through here and is used as it stands.
    return {f.f1 * 1.3, f.f2 * 1.3, f.f3 * 1.25};
}
constexpr Formants kNasal = {300, 1500, 2700};

// One stretch of the voice with the settings it moves toward.
struct Segment {
    double seconds;
    double voice;    // level of the buzzing source
    double noise;    // level of the hiss
    // Zero means no preference: speak() then leaves the hiss filter where it was, so a hiss that
    // is still fading doesn't slide in colour.
    double noiseHz;  // where the hiss sits
    Formants formants;
    double pitchFrom, pitchTo;  // semitones relative to the character's pitch
};

struct Syllable {
    std::string onset;
    char vowel = 'a';
    bool longVowel = false;
    bool nasalCoda = false;
};

bool isVowel(char c) {
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

// Splits the word at its vowels: consonants pile up in onset until a vowel completes the syllable,
// so "gacya" gives g+a and cy+a. A 7 is spelled "na", while other digits and underscores vanish,
// which makes "time_extend" one run of letters. Consonants left over after the last vowel are
// dropped, so "bom" is sung as "bo". A word without vowels gives an empty list.
std::vector<Syllable> syllables(const std::string& word) {
    std::string w;
    for (char c : word) {
        if (c == '7') {
            w += "na";
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    std::vector<Syllable> out;
    std::string onset;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (isVowel(c)) {
            // "kyouka" takes this branch at its first u and becomes a long "kyo" followed by "ka".
            // Other vowel pairs, such as the "ai" in "zirai", start a new syllable with an empty
            // onset.
            if (!out.empty() && onset.empty() &&
                (c == out.back().vowel || (c == 'u' && out.back().vowel == 'o'))) {
                out.back().longVowel = true;
                continue;
            }
            out.push_back({onset, c});
            onset.clear();
        } else if (c == 'n' && !out.empty() && onset.empty() &&
                   (i + 1 == w.size() || !isVowel(w[i + 1]))) {
            // In "ranking" both n's close their syllables, since k and g follow them. In "bonus" a
            // vowel follows, so the n becomes the onset of "nu" instead.
            out.back().nasalCoda = true;
        } else {
            onset += c;
        }
    }
    return out;
}

// The first letter alone picks the sound, so "xt" is just the hiss of x; a final y can add a
// glide. Stops and hisses already aim at the coming vowel's resonances, so the filters are on
// their way before the vowel begins.
void addOnset(std::vector<Segment>& segs, const std::string& onset, const Formants& next,
              double pitch) {
    if (onset.empty()) return;
    const char c = onset[0];
    auto voiced = [&](double s, double level, Formants f) {
        segs.push_back({s, level, 0, 0, f, pitch, pitch});
    };
    switch (c) {
        case 'p':
        case 'b':
        case 't':
        case 'd':
        case 'k':
        case 'g':
        case 'c':
        case 'q': {
            const bool soft = c == 'p' || c == 'b';
            // A stop is 14 ms of closure and then a 10 ms burst. With the 4 ms smoothing in
            // speak(), the closure lets the previous sound fall to about 3% (exp(-3.5)), which
            // sets the burst apart.
            segs.push_back({0.014, 0, 0, 0, next, pitch, pitch});
            segs.push_back({0.01, c == 'b' || c == 'd' || c == 'g' ? 0.3 : 0.0, 0.7,
                            soft ? 1500.0 : 4200.0, next, pitch, pitch});
            break;
        }
        case 's':
        case 'z':
        case 'x':
        case 'j':
        case 'f':
        case 'h':
        case 'v': {
            const double hz = c == 's' || c == 'z' ? 6500 : c == 'h' || c == 'f' ? 2600 : 3800;
            const double buzz = c == 'z' || c == 'j' || c == 'v' ? 0.3 : 0.0;
            segs.push_back({c == 'h' ? 0.03 : 0.045, buzz, 0.6, hz, next, pitch, pitch});
            break;
        }
        case 'm':
        case 'n':
            voiced(0.035, 0.55, kNasal);
            break;
        case 'r':
        case 'l':
            voiced(0.016, 0.35, Formants{400, 1500, 2500});
            break;
        case 'y':
            voiced(0.03, 0.8, vowel('i'));
            break;
        case 'w':
            voiced(0.03, 0.8, vowel('u'));
            break;
        default:
            break;
    }
    // A second consonant, as in "hy", "ky" or "sy", glides in from 'i'.
    if (onset.size() > 1 && onset.back() == 'y') voiced(0.025, 0.8, vowel('i'));
}

struct Character {
    double hz;  // the speaking pitch
    double syllableSeconds;
};

Character characterOf(const std::string& name) {
    if (name.rfind("VO_murelko", 0) == 0) return {430, 0.095};
    if (name.rfind("VO_pomxurin", 0) == 0) return {640, 0.085};
    if (name.rfind("VO_syan", 0) == 0) return {720, 0.16};
    if (name.rfind("VO_warning", 0) == 0) return {470, 0.12};
    return {560, 0.08};  // the mascot
}

// Works in two passes: the syllables become a list of target segments, then one loop renders them,
// carrying the oscillator, filters and smoothed values across segment borders so that the joins
// stay gradual. The name needs at least three characters, or substr throws. Its hash seeds both
// generators, which ties the result to the name.
Buffer speak(const std::string& name) {
    const Character who = characterOf(name);
    // The word: after the character's name when there is one, else the name itself.
    std::string word = name.substr(3);
    const std::size_t cut = word.find('_');
    if (cut != std::string::npos) word = word.substr(cut + 1);
    std::vector<Syllable> syl = syllables(word);
    if (syl.size() > 5) syl.resize(5);

    Rng rng(hashName(name.c_str()));
    const double penta[] = {0, 2, 4, 7, 9, 12};
    std::vector<Segment> segs;
    const bool warning = name == "VO_warning";
    for (std::size_t k = 0; k < syl.size(); ++k) {
        const bool last = k + 1 == syl.size();
        double pitch = penta[rng.below(4)] + (last ? 3 : 0);
        // "warning" splits into "wa" at +5 and "rnin" at -2 semitones. The random pitch above is
        // drawn anyway, so the later draws keep their place in the sequence.
        if (warning) pitch = k % 2 ? -2 : 5;  // a siren-like up and down
        const Formants f = vowel(syl[k].vowel);
        addOnset(segs, syl[k].onset, f, pitch);
        // For the mascot, the long "kyo" of "kyouka" lasts 0.08 * 1.6 = 0.128 s and the final "ka"
        // 0.08 * 1.7 = 0.136 s. A syllable that is both long and last gets both factors.
        double len = who.syllableSeconds * (syl[k].longVowel ? 1.6 : 1.0) * (last ? 1.7 : 1.0);
        // Each syllable chirps upward; the last one leaps.
        const double rise = last ? 4 + rng.below(3) : 1 + rng.below(2);
        segs.push_back({len, 1, 0.03, 3000, f, pitch, pitch + rise});
        if (syl[k].nasalCoda) segs.push_back({0.05, 0.6, 0, 0, kNasal, pitch + rise, pitch + rise});
    }
    // These 60 ms of silence let the last sound die away with its resonances held. They also
    // guarantee one segment when there are no syllables, which the reads of segs[0] below rely on.
    segs.push_back({0.06, 0, 0, 0, segs.empty() ? vowel('a') : segs.back().formants, 0, 0});

    double total = 0;
    for (const auto& s : segs) total += s.seconds;
    Buffer out(static_cast<std::size_t>(total * R) + 1);
    Osc source(Wave::Saw, 3);
    Rng hiss(hashName(name.c_str()) ^ 0x55);
    Svf b1(Svf::Mode::Band), b2(Svf::Mode::Band), b3(Svf::Mode::Band), nb(Svf::Mode::Band);
    // Levels start from zero, but the resonances start at the first segment's values, so the voice
    // doesn't open with a sweep.
    double voice = 0, noise = 0, noiseHz = 3000, f1 = segs[0].formants.f1, f2 = segs[0].formants.f2,
           f3 = segs[0].formants.f3;
    std::size_t n = 0;
    for (const auto& s : segs) {
        const std::size_t len = static_cast<std::size_t>(s.seconds * R);
        for (std::size_t i = 0; i < len && n < out.size(); ++i, ++n) {
            const double u = static_cast<double>(i) / len;
            // One-pole smoothing: each sample closes a fixed share of the gap to the target, about
            // 63% in 4 ms for levels and in 12 ms for resonances.
            const double a = 1 - std::exp(-1 / (0.004 * R));
            const double b = 1 - std::exp(-1 / (0.012 * R));
            voice += (s.voice - voice) * a;
            noise += (s.noise - noise) * a;
            if (s.noiseHz > 0) noiseHz += (s.noiseHz - noiseHz) * b;
            f1 += (s.formants.f1 - f1) * b;
            f2 += (s.formants.f2 - f2) * b;
            f3 += (s.formants.f3 - f3) * b;
            // Pitch runs in a straight line through the segment, unlike the smoothed values. The
            // vibrato, a quarter semitone either way, uses time since the start of the sound, so
            // its phase doesn't restart at segment borders.
            const double semis = s.pitchFrom + (s.pitchTo - s.pitchFrom) * u;
            const double t = n / R;
            const double hz =
                who.hz * std::pow(2.0, (semis + 0.25 * std::sin(2 * kPi * 5.5 * t)) / 12);
            const double src = source.next(hz, R) + hiss.noise() * 0.08;
            // Centre over a fixed width of 90 Hz gives the sharpness, about 12 for 'a'; dividing
            // by the same figure offsets the stronger peak of a sharper filter.
            double v = b1.process(static_cast<float>(src), f1, f1 / 90, R) / (f1 / 90);
            v += 0.7 * b2.process(static_cast<float>(src), f2, f2 / 130, R) / (f2 / 130);
            v += 0.35 * b3.process(static_cast<float>(src), f3, f3 / 200, R) / (f3 / 200);
            const double h = nb.process(static_cast<float>(hiss.noise()), noiseHz, 2, R);
            out[n] = static_cast<float>(v * voice + h * noise);
        }
    }
    fadeEdges(out, R, 0.004, 0.03);
    return out;
}

}  // namespace

// Every entry shares speak(), which works from the name alone, so renaming one changes its sound.
std::vector<Recipe> voiceRecipes() {
    const char* names[] = {
        "VO_murelko",
        "VO_pomxurin",
        "VO_syan",
        "VO_warning",
        "VO_pomrin_777",
        "VO_pomrin_Homing",
        "VO_pomrin_PowUP",
        "VO_pomrin_SpeedUP",
        "VO_pomrin_bom",
        "VO_pomrin_exp",
        "VO_pomrin_exp_bonus",
        "VO_pomrin_gacya",
        "VO_pomrin_gameover",
        "VO_pomrin_hansya",
        "VO_pomrin_hyaxtukiyakou",
        "VO_pomrin_hyouka",
        "VO_pomrin_kaihuku",
        "VO_pomrin_kyouka",
        "VO_pomrin_namesetting",
        "VO_pomrin_ranking",
        "VO_pomrin_rensya",
        "VO_pomrin_room",
        "VO_pomrin_taiatari",
        "VO_pomrin_time_extend",
        "VO_pomrin_tweet",
        "VO_pomrin_zirai",
        "VO_pomrin_zolvetta",
        "VO_pomrin_zukan",
    };
    std::vector<Recipe> r;
    for (const char* n : names) r.push_back({n, speak});
    return r;
}

}  // namespace snd
