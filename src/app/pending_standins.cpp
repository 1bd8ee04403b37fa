// Least forms of shared services that start-up calls, until each is built for real. Whoever
// builds one deletes its body here and its line in app/GameMain_pending.inc.

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::exeChild(plat::DisplayContainer& parent,
                        const std::function<void(plat::DisplayObject&)>& fn, int depth) {
    auto kids = parent.children();
    for (auto& c : kids) {
        fn(*c);
        if (depth > 0)
            if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(c))
                exeChild(*box, fn, depth - 1);
    }
}

void GameMain::initEventCom() {
    auto* self = this;
    P.stage().addEventListener(plat::events::MouseDown, [self](plat::Event& e) {
        self->_isDown = true;
        self->_mouseDown(plat::Value(e.stageX), plat::Value(e.stageY));
    });
    P.stage().addEventListener(plat::events::MouseUp, [self](plat::Event& e) {
        self->_isDown = false;
        self->_mouseUp(plat::Value(e.stageX), plat::Value(e.stageY));
    });
    root2->addEventListener(plat::events::EnterFrame, [self](plat::Event&) { self->_enterFrame(); });
}

void GameMain::InitMat(plat::DisplayObject& mc) {
    mc.set("_x", mc.x);
    mc.set("_y", mc.y);
    mc.set("_sx", mc.scaleX);
    mc.set("_sy", mc.scaleY);
    mc.set("_r", mc.rotation);
    mc.set("_a", mc.alpha);
}

void GameMain::Btn(const plat::DisplayRef& mc, plat::Value callBack) {
    auto* loop = &P.loop();
    mc->addEventListener(plat::events::MouseDown, [loop, callBack](plat::Event&) {
        loop->setTimeout([callBack] { callBack(); }, 180);
    });
}

void GameMain::showDialog1(const std::string&, plat::Value) {}
void GameMain::initComTxt() {}

void GameMain::initNative() {}

void GameMain::initCom() {
    double count = _so_data->get("bootCount").toNumber();
    _so_data->set("bootCount", std::isnan(count) ? 1.0 : count + 1);
}

void GameMain::initTab() {}
void GameMain::initCache() {}
void GameMain::initAdMob() {}
void GameMain::initNotifications() {}
void GameMain::initAnalytics() {}
std::string GameMain::getAppVersion() { return "1.0.0"; }
std::shared_ptr<plat::WebView> GameMain::newWebView() { return nullptr; }

std::shared_ptr<plat::Store> GameMain::openLocalStore(const std::string&) { return nullptr; }
plat::ObjectRef GameMain::localStoreData(const std::shared_ptr<plat::Store>&) const {
    return plat::record();
}
