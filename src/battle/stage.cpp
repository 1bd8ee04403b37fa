// Stages: which stage is a boss stage.

#include <cmath>

#include "battle/battle.h"

bool GameMain::isBoss(double k) {
    if (loadLocal("isRetire").isSet()) return false;
    const double stage = loadLocal(_stageNo_key).toNumber() + k;
    return std::isfinite(stage) && std::fmod(stage, 6) == 0;
}
