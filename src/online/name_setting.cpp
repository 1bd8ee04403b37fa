// The name screen: the first boot opens it before the battle starts, the ranking screen's name
// button later. The name it stores under "userName" is sent to the server and shown in the
// rankings, the room and the share texts; every HTML place escapes it.

#include "online/name_setting.h"

#include "platform/platform.h"

namespace {

using plat::Value;

}  // namespace

bool GameMain::isNameSettingShowing() const {
    return nameScreen && nameScreen->mc && nameScreen->mc->visible &&
           nameScreen->mc->parent() != nullptr;
}

void GameMain::showNameSetting(bool, Value callBack, bool) {
    auto mc = root2
                  ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("NameSetting"))
                  : nullptr;
    if (!mc) {
        // No screen to show (a library without it): the caller goes on as if it had closed.
        callBack();
        return;
    }
    if (!nameScreen) nameScreen = std::make_shared<NameScreen>();
    NameScreen& n = *nameScreen;
    n.callBack = callBack;
    if (!n.isInit) {
        n.mc = mc;
        n.Title = mc->getChildByName("Title");
        n.Title2 = mc->getChildByName("Title2");
        n.Comp = mc->getChildByName("Comp");
        n.input_txt = std::dynamic_pointer_cast<plat::TextField>(mc->getChildByName("input_txt"));
        n.inputBg = mc->getChildByName("inputBg");
        n.BtnOK = mc->getChildByName("BtnOK");
        n.BtnCancel = std::dynamic_pointer_cast<plat::MovieClip>(mc->getChildByName("BtnCancel"));
        n.BtnClose = mc->getChildByName("BtnClose");
    }
    // The done state moves OK to the centre; every opening puts it back where it was drawn.
    InitMat2(n.BtnOK);
    if (!n.isInit) {
        n.isInit = true;
        initNameSetting();
    }
    mc->visible = true;
    root2->setChildIndex(mc.get(), root2->numChildren() - 1);
    for (auto& shown : {n.Title, DisplayRef(n.BtnCancel), DisplayRef(n.input_txt), n.inputBg})
        if (shown) shown->visible = true;
    if (n.Comp) n.Comp->visible = false;
    if (n.input_txt) {
        n.input_txt->setText(getValidName(loadLocal(_userName).toText()));
        P.stage().setFocus(n.input_txt.get());
    }
    setLang(n.Title);
    SndVO("VO_pomrin_namesetting");
}

void GameMain::initNameSetting() {
    if (!nameScreen) return;
    NameScreen& n = *nameScreen;
    for (auto& clip : {n.Title, n.Title2, n.Comp, n.BtnOK}) setLang(clip);
    if (_isE && n.BtnCancel)
        if (auto label =
                std::dynamic_pointer_cast<plat::TextField>(n.BtnCancel->getChildByName("_txt")))
            label->setText("Later");
    GameMain* self = this;
    Btn(n.BtnOK, Value::fn([self] {
            NameScreen& s = *self->nameScreen;
            if (s.Comp && s.Comp->visible) {
                self->closeNameSetting();
                return;
            }
            const std::string name = self->getValidName(s.input_txt ? s.input_txt->text() : "");
            if (self->RemBlank(name).empty()) {
                self->showDialog1(self->_isE ? "Please input your name"
                                             : "名前を入力してください。");
                return;
            }
            // Spaces inside and around the name stay as typed.
            self->saveLocal(self->_userName, name);
            if (s.input_txt) s.input_txt->setText(name);
            if (s.Comp) s.Comp->visible = true;
            for (auto& hidden :
                 {s.Title, DisplayRef(s.input_txt), s.inputBg, DisplayRef(s.BtnCancel)})
                if (hidden) hidden->visible = false;
            if (s.BtnOK) s.BtnOK->x = 0;
            self->SndSE("SE_cheer");
            self->flushLocal();
        }));
    for (auto& close : {DisplayRef(n.BtnCancel), n.BtnClose})
        Btn(close, Value::fn([self] { self->closeNameSetting(); }), true);
}

void GameMain::closeNameSetting() {
    if (!nameScreen) return;
    NameScreen& n = *nameScreen;
    if (n.mc) n.mc->visible = false;
    if (P.stage().focus() == n.input_txt.get()) P.stage().setFocus(nullptr);
    Value callBack = n.callBack;
    n.callBack = plat::Null{};
    if (callBack.isSet()) callBack();
}
