// Boot step and completion step.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

// Runs between the second and third groups of initStartValues. It may read what the first two
// groups set, but not the third group's values, which are assigned only after it returns.
void GameMain::initBootLoader() {
    if (_isAndroid && _realID.empty()) _realID = P.device().androidId();
    initAdMob();
    initNotifications();
    initAnalytics();
    // Only the direct children: what the editor drew on the game object itself.
    exeChild(
        *this, [](plat::DisplayObject& c) { c.visible = false; }, 0);
    initComTxt();
    initNative();
    // Music is still off here (the setting is read later), so this plays nothing.
    startBGM("BGM_ranking");
    auto* self = this;
    // Comes last because onCompBoot builds the whole UI on what is set up above.
    loadAllLocalSwf(plat::Value::fn([self] { self->onCompBoot(); }));
}

// True only when width over height, times 1000 and rounded, is exactly 608. 1080 x 1776 gives
// 608.1 and matches; 1080 x 1920 gives 562.5 and does not. The cast keeps the division from being
// a whole-number one, which would give 0 for any portrait screen.
bool GameMain::needsScreenShift(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return false;
    return std::lround(static_cast<double>(pixelWidth) / pixelHeight * 1000.0) == 608;
}

void GameMain::onCompBoot() {
    // A second call must do nothing: it would put another root clip on the game and run initCom
    // again, which raises bootCount.
    if (_isEnd_onCompBoot) return;
    _isEnd_onCompBoot = true;

    root2 = P.library().createClip("MC_root");
    addChild(root2);
    root2->visible = true;

    // Moved before dx and dy are taken, so the stored position includes the 40.
    if (needsScreenShift(P.device().screenPixelWidth(), P.device().screenPixelHeight())) y += 40;
    dx = x;
    dy = y;

    _p = std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Game2"));
    initCache();
    initEventCom();

    if (auto share = root2->getChildByName("BtnShare")) {
        auto* self = this;
        Btn(share, plat::Value::fn([self] { self->showShareConfirm(); }));
        InitMat(share);
    }

    // Must be set before initCom, which builds the book from it. Dividing by 6.0 keeps the
    // fraction for ceil: 13 cards give 2.17, rounded up to 3, plus 1 makes 4 pages.
    ZukanData::_allZukanPageCount =
        static_cast<int>(std::ceil(ZukanData::_allCharaCount / 6.0)) + 1;

    initSuper();
    initCom();
    initTab();
    initSetting();
    if (auto setting = root2->getChildByName("Setting")) setting->visible = false;

    // initCom has already counted this boot, so a first boot reads 1 here and goes to the name
    // screen. There initGame waits for the screen's callback, while the calls below the branch do
    // not.
    plat::Value bootCount = _so_data ? _so_data->get("bootCount") : plat::Value();
    if (bootCount.toNumber() > 1) {
        initGame();
    } else {
        auto* self = this;
        showNameSetting(
            false, plat::Value::fn([self] {
                self->SndVO("VO_pomxurin");
                self->initGame();
                self->showDialog1(self->_isE
                                      ? "If you tap and powUP,\nYou can defeat AA monsters!\nAim "
                                        "<font color='#FFFF00'>10,000 enemy collection!!</font>"
                                      : "タップと強化で、ぽむりん敵を倒してね！<font "
                                        "color='#FFFF00'>目指せ、図鑑1万キャラ！</font>");
            }));
    }
    initKyouka();
    initGacha();
    // A store file that could not be read was kept aside; say so once, above everything.
    noticeDamagedLocalStore();
}

// Uses root2 without a check, so it may run only after onCompBoot has created the clip.
void GameMain::initSuper() {
    if (_isEnd_initSuper) return;
    _isEnd_initSuper = true;
    if (auto tab = root2->getChildByName("Tab")) tab->visible = true;
    if (auto share = root2->getChildByName("BtnShare")) share->visible = true;
}

void GameMain::updateAvatarBodyFrame() {}

void GameMain::trace2(const plat::Value&) {}
