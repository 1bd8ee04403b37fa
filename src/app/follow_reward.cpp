// The reward for following the game's page, paid on the first return after the follow.

#include "app/GameMain.h"

void GameMain::checkFollowReward() {
    // 1: the player pressed the follow button; 2: the reward has been paid.
    if (!loadLocal("followCount").looseEquals(plat::Value(1))) return;
    saveLocal("followCount", 2);
    const double gems = addLocal(_gem_key, 1);
    flushLocal();

    const std::string count =
        plat::numberToText(gems - 1) + "→" + _FONT_YELLOW + plat::numberToText(gems) + _FONT_CLOSE;
    const std::string message =
        _isE ? "Thank you for your follow!\nPresent for you 1 Pomrin-gem!\nPomrin-gem：" + count
             : "フォローありがとうございます！\nぽむりん玉1個プレゼント★\nぽむりん玉：" + count +
                   "個";
    GameMain* self = this;
    const plat::Value voice = plat::Value::fn([self] { self->SndSE("VO_murelko"); });
    showDialog1(message, voice, voice);
    SndSE("SE_cheer");
}
