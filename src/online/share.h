#pragma once
// The share panel's state: the panel, its preview and what the latest opening asked for.

#include "app/GameMain.h"
#include "platform/display.h"

struct GameMain::SharePanel {
    plat::ClipRef mc;                   // MC_root's Share, drawn about the stage's centre
    std::shared_ptr<plat::Bitmap> bmp;  // the preview of the screenshot, while open
    Value callBack;                     // the opening's callback: whether a share was made
    std::int32_t tweetCompCount = 0;    // _tweetCompCount when the panel opened
    bool isInit = false;                // the buttons are bound (once per run)
    bool isOpen = false;
    // The opening's options.
    bool isResume = true;
    bool isRemBmd = true;
    bool isCopyAA = false;
    bool isOkWebView = true;
    // A share button of the panel is sharing: showShare leaves resuming the game to it.
    bool isPanelShare = false;
    // Counts openings, so that a screenshot that comes in late serves only its own opening.
    std::uint64_t opening = 0;
};
