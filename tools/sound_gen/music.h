#pragma once
// Music: looping tunes composed from a few choices per track (key, mode, tempo, chords,
// instruments, groove) and a seed for the melody. A tune has sixteen bars in the form A A' B A,
// so it is easy on the ear, and it is rendered as a circle: what rings on after the last bar is
// heard under the first, and the loop has no seam.

#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

constexpr double kMusicRate = 22050;

enum class Lead { Flute, Pluck, Bell, Chip, Pulse, Brass, Organ };
enum class Bass { Halves, Walking, OomPah, Octaves, Eighths };
enum class Backing { Pad, Arpeggio, Offbeat, Stabs };
enum class Groove { Calm, Light, Pop, Drive };

struct Tune {
    std::string name;
    int root;               // MIDI number of the key note around the middle of the keyboard
    std::vector<int> mode;  // the scale, seven semitone offsets from the root
    double bpm;
    std::vector<int> chordsA;  // four chords (scale degrees from 0) for the A bars
    std::vector<int> chordsB;  // four for the B bars
    Lead lead;
    Bass bass;
    Backing backing;
    Groove groove;
    double swing = 0;      // 0 straight, up to about 0.3
    double density = 0.5;  // how busy the melody is
};

std::vector<Tune> tunes();

// The whole loop, mono, at kMusicRate, levelled to one loudness.
Buffer renderTune(const Tune& tune);

}  // namespace snd
