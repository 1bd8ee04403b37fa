#pragma once
// The sound effects (SE_) and voices (VO_): each a short recipe of notes, sweeps and noise.

#include <string>
#include <vector>

#include "dsp.h"

namespace snd {

constexpr double kEffectRate = 44100;

struct Recipe {
    std::string name;
    Buffer (*make)(const std::string& name);
};

// Every effect the game plays, made dry and unscaled; the caller evens out their loudness.
std::vector<Recipe> effectRecipes();
// Every voice: a cheerful chirp of syllables taken from the voice's name.
std::vector<Recipe> voiceRecipes();

}  // namespace snd
