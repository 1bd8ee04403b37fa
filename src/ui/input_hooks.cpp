// The touch state and the three input hooks. Presses and releases anywhere on the stage reach
// the stage listeners, also those that land on buttons (events go to the target, then its
// ancestors, then the stage).

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::addInputHookListeners(plat::DisplayObject& frameSource) {
    // The game object outlives the stage's listeners for the whole run.
    GameMain* self = this;
    P.stage().addEventListener(plat::events::MouseDown, [self](plat::Event& e) {
        self->_isDown = true;
        // A copy: the hook may replace itself while it runs.
        plat::Value hook = self->_mouseDown;
        if (hook.isSet()) hook(e.stageX, e.stageY);
    });
    P.stage().addEventListener(plat::events::MouseUp, [self](plat::Event& e) {
        self->_isDown = false;
        plat::Value hook = self->_mouseUp;
        if (hook.isSet()) hook(e.stageX, e.stageY);
    });
    frameSource.addEventListener(plat::events::EnterFrame, [self](plat::Event&) {
        plat::Value hook = self->_enterFrame;
        if (hook.isSet()) hook();
    });
}

void GameMain::initEventCom() {
    if (root2) addInputHookListeners(*root2);
}
