// Least forms of operations that other parts of the game own; see
// services/GameMain_service_seams.inc.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameMain.h"

void GameMain::showRewardVideoAdMob(Value onReward, Value onFail) {
    _callBack_video_OK = onReward;
    _callBack_video_NG = onFail;
    showRewardVideoAdverts();
}

void GameMain::showRewardVideo() {
    showMovieLoader(30);
    auto* self = this;
    showRewardVideoAdMob(Value::fn([self] {
                             self->endLoader();
                             self->addLocal("gem", 1);
                             self->updateGemTxt();
                         }),
                         Value::fn([self] { self->callBackRewardMoieError(); }));
}

void GameMain::showMovieLoader(double sec, int) {
    auto* self = this;
    showLoader(_isMobile ? sec : 5, Value::fn([self] { self->callBackRewardMoieError(); }),
               plat::Null{}, "", true);
}

void GameMain::callBackRewardMoieError() {
    endLoader();
    _callBack_video_NG = plat::Null{};
    showFooterBanner();
}
