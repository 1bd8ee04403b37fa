// sound_gen: writes every effect, voice and music track of the game into a folder.
//
//   sound_gen <folder> [name...]
//
// Effects become 44.1 kHz 16-bit mono WAV files and voices 44.1 kHz mono OGG Vorbis, all at one
// loudness with their peaks well below full scale; music becomes looping OGG Vorbis. OGG goes
// through oggenc (Debian package vorbis-tools). With names, only those are made.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "effects.h"
#include "music.h"
#include "wav.h"

namespace {

constexpr double kEffectLoudnessDb = -18;  // loudest 50 ms, weighted
constexpr double kEffectPeak = 0.5;        // -6 dBFS
constexpr double kTailDb = 42;             // reverb tails end this far under the peak
constexpr int kVoiceQuality = 3;
constexpr int kMusicQuality = -1;  // about 17 kbit/s mono: soft synth music needs no more

unsigned serialOf(const std::string& name) {
    return static_cast<unsigned>(snd::hashName(name.c_str()) & 0x7FFFFFFF);
}

double db(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [name...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::set<std::string> only(argv + 2, argv + argc);
    auto wanted = [&](const std::string& n) { return only.empty() || only.count(n) > 0; };

    try {
        auto level = [](snd::Buffer& b) {
            snd::trimTail(b, snd::kEffectRate, kTailDb);
            snd::fadeEdges(b, snd::kEffectRate);
            snd::normalise(b, snd::kEffectRate, kEffectLoudnessDb, kEffectPeak);
        };
        auto report = [](const std::string& name, const snd::Buffer& b) {
            std::printf("%-26s %5.2f s  peak %6.1f dB  loud %6.1f dB\n", name.c_str(),
                        b.size() / snd::kEffectRate, db(snd::peak(b)),
                        snd::shortLoudnessDb(b, snd::kEffectRate));
        };
        for (const auto& r : snd::effectRecipes()) {
            if (!wanted(r.name)) continue;
            snd::Buffer b = r.make(r.name);
            level(b);
            snd::writeWav((folder / (r.name + ".wav")).string(), b,
                          static_cast<int>(snd::kEffectRate));
            report(r.name, b);
        }
        // Voices are longer than most effects; as OGG they take a fifth of the room.
        for (const auto& r : snd::voiceRecipes()) {
            if (!wanted(r.name)) continue;
            snd::Buffer b = r.make(r.name);
            level(b);
            const std::string wav = (folder / (r.name + ".tmp.wav")).string();
            snd::writeWav(wav, b, static_cast<int>(snd::kEffectRate));
            snd::encodeOgg(wav, (folder / (r.name + ".ogg")).string(), kVoiceQuality,
                           serialOf(r.name));
            std::filesystem::remove(wav);
            report(r.name, b);
        }
        for (const auto& t : snd::tunes()) {
            if (!wanted(t.name)) continue;
            const snd::Buffer b = snd::renderTune(t);
            const std::string wav = (folder / (t.name + ".tmp.wav")).string();
            snd::writeWav(wav, b, static_cast<int>(snd::kMusicRate));
            snd::encodeOgg(wav, (folder / (t.name + ".ogg")).string(), kMusicQuality,
                           serialOf(t.name));
            std::filesystem::remove(wav);
            std::printf("%-26s %5.1f s  peak %6.1f dB\n", t.name.c_str(),
                        b.size() / snd::kMusicRate, db(snd::peak(b)));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_gen: %s\n", e.what());
        return 1;
    }
    return 0;
}
