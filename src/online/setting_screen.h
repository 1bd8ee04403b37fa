#pragma once
// The settings screen's state: the panel and the parts the game writes after wiring.

#include "app/GameMain.h"
#include "platform/display.h"

struct GameMain::SettingScreen {
    plat::ClipRef mc;                           // MC_root's Setting
    plat::ClipRef BtnBGM, BtnSE, BtnNotice;     // toggles: frame 1 on, 2 off
    plat::ClipRef BtnPowerSafe, BtnPowerSafe2;  // the display switches
    plat::ClipRef BtnContinue;                  // frame 2 while the continue offer is off
    plat::DisplayRef FukidasiFollow;            // the follow bubble, until the first follow
};
