#pragma once
// The state of the settings screen's service chains (invitation, transfer, repair).

#include <memory>

#include "app/GameMain.h"
#include "platform/display.h"

struct GameMain::TransferState {
    // The loader the latest service request put up: its answer takes down this one only, not
    // a loader another screen has put up since.
    std::weak_ptr<plat::MovieClip> loader;
};
