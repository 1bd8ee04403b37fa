#pragma once
// The state of the strengthening screen: the screen's children, found once by initKyouka, and the
// running experience count.

#include "app/GameMain.h"

struct GameMain::Kyouka {
    // The screen and the children the game writes.
    ClipRef mc;                      // MC_root's Kyouka
    plat::TextFieldRef exp_txt;      // the experience counter
    DisplayRef IconExp;              // its icon
    ClipRef BtnTap, BtnAuto;         // kind 1 and kind 2
    plat::TextFieldRef info_txt;     // damage per hit of both kinds
    plat::TextFieldRef sinkaLv_txt;  // the evolution level
    DisplayRef gaugeBody;            // Gauge.Body: full at horizontal scale kGaugeFull
    ClipRef Chara;                   // the character frame, its design size remembered
    DisplayRef charaMask;            // Chara.Body.Body.Mask, the vertical fill
    ClipRef chara;                   // the character picture in Chara

    // The record the running experience count tweens; replaced (and the old one's tween
    // cancelled) by every write of the counter.
    plat::ObjectRef expCount;

    // The bar's horizontal scale when full.
    static constexpr double kGaugeFull = 1.423828;
    // Every purchase adds this much evolution experience.
    static constexpr double kEvoStep = 20;
};
