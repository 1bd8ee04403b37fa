#pragma once
// The name screen's state: the clip, its parts and the one pending callback.

#include "app/GameMain.h"
#include "platform/display.h"

struct GameMain::NameScreen {
    plat::ClipRef mc;                // MC_root's NameSetting
    plat::DisplayRef Title, Title2;  // the captions of the editing state
    plat::DisplayRef Comp;           // the caption of the done state
    plat::TextFieldRef input_txt;    // the name field (at most 12 characters)
    plat::DisplayRef inputBg;        // the field's box, shown and hidden with it
    plat::DisplayRef BtnOK, BtnClose;
    plat::ClipRef BtnCancel;              // its label `_txt` reads "Later" in English
    bool isInit = false;                  // buttons bound (at the first opening)
    plat::Value callBack = plat::Null{};  // run once when the screen closes; the latest wins
};
