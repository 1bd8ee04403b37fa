#pragma once
// The state of the server login and of the ranking send.

#include "app/GameMain.h"

struct GameMain::Login {
    // Set once an answer, live or cached, has been handled in this start.
    bool isHandled = false;
    // The strip above the game area (also root2's "iconBannerHeader"), a child of the game
    // object: made empty at y -82 before the request goes out.
    ClipRef iconBannerHeader;
    // The strip's rows while icons show: y -80 above the game area, remembered for ResetMat.
    static constexpr double kHiddenY = -82;
    static constexpr double kIconY = -80;
    // While the news dialog is open the strip sits inside the game area, above the dialog.
    static constexpr double kNewsY = 200;
    // Slots are this far apart; there are six.
    static constexpr double kSlotStep = 106;
    static constexpr int kSlots = 6;
    // Pictures above this many PNG bytes are shown but not kept (the store is written whole).
    static constexpr std::size_t kMaxCachedPictureBytes = 1 << 20;
    // Larger news fonts are brought down to this size.
    static constexpr int kMaxNewsFontSize = 120;
};

struct GameMain::RankingSend {
    // Fresh sends keep at least this much app-running time apart (ms); the shorter limit holds
    // in the device's local hours 23 and 0.
    static constexpr double kLimitMs = 25000;
    static constexpr double kLateLimitMs = 10000;
    // A failed send is tried again twice: after 5 + 4 x count seconds (9 s, then 13 s).
    static constexpr int kMaxRetries = 2;
    // The marker of a confirmed send in the server's answer.
    static constexpr const char* kSuccess = "success_qoru";
};
