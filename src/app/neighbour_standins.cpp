// Least forms of the battle, progression and online operations that start-up calls, until
// those parts of the game are built: enough for start-up to reach its end and for a first
// boot's name screen to open and close.

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::initGame() {
    _p2 = _p;
    if (_p2) _p2->visible = true;
}

void GameMain::initKyouka() {}
void GameMain::initGacha() {}
void GameMain::initSetting() {}
void GameMain::initLogin() {}
void GameMain::checkRepairAllData(bool, plat::Value) {}
void GameMain::showShareConfirm() {}
void GameMain::startGameBGM() {}

void GameMain::showNameSetting(bool, plat::Value callBack, bool) {
    auto screen = root2 ? std::dynamic_pointer_cast<plat::DisplayContainer>(
                              root2->getChildByName("NameSetting"))
                        : nullptr;
    if (!screen) {
        callBack();
        return;
    }
    screen->visible = true;
    auto ok = screen->findByPath("BtnOK");
    if (!ok) return;
    // The screen keeps only the latest opening's callback and runs it once when it closes.
    auto pending = std::make_shared<plat::Value>(callBack);
    plat::DisplayContainer* raw = screen.get();
    ok->removeEventListeners(plat::events::Click);
    ok->addEventListener(plat::events::Click, [raw, pending](plat::Event&) {
        raw->visible = false;
        plat::Value cb = *pending;
        *pending = plat::Null{};
        cb();
    });
}
