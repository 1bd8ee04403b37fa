#pragma once
// The rewarded video's state: the one open request.

#include "app/GameMain.h"

struct GameMain::RewardMovie {
    bool isOpen = false;      // a request waits for its end
    bool isStarted = false;   // its video started playing: the loader no longer gives up
    bool gaveUp = false;      // the loader gave up: a reward that still comes pays nothing
    bool hadWebView = false;  // the web view was on the stage when the request opened
};
