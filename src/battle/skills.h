#pragma once
// The skills' state: what the strip, the running displays and the auto tap keep between
// frames. Everything else a skill needs lives on its button (isValid, isDoing) or on the
// objects it puts on the battle field.

#include <array>
#include <cmath>

#include "app/GameMain.h"

struct GameMain::Skills {
    // The strip has been built and its refreshes run (the set-up runs once per run).
    bool built = false;
    // Display frames each button's refresh has seen; it works on every tenth.
    std::array<std::uint32_t, 14> refreshFrames{};
    // Game-clock start of the newest auto tap (ms); a newer firing replaces it, so only the
    // newest one's time decides when the shots and the pulse end.
    double autoTapStartMs = NAN;
    // Tap shots the auto tap has fired this run.
    std::uint64_t autoTapShots = 0;
};
