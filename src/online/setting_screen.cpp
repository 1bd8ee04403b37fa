// The settings screen: language, music, effects, notices, the two display switches and the
// continue-offer switch, and the entry buttons of the service features. initSetting wires it
// once at start-up; afterwards it is only shown and hidden.

#include "online/setting_screen.h"

#include "platform/platform.h"

namespace {

using plat::record;
using plat::Value;

// Gives null when the screen is null, when it has no child of that name, or when the child is not
// a T, so one test of the result covers all three cases.
template <class T = plat::MovieClip>
std::shared_ptr<T> part(const plat::ClipRef& screen, std::string_view name) {
    return screen ? std::dynamic_pointer_cast<T>(screen->getChildByName(name)) : nullptr;
}

}  // namespace

// The two display flags are read before the panel is looked for, so they hold even when there is
// none. The handlers bound here capture the game as a plain pointer and run long after this
// returns, so the game must outlive the buttons.
void GameMain::initSetting() {
    auto mc = root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Setting"))
                    : nullptr;
    // The display switches apply from start-up, with or without the panel.
    _isPowerSafe = loadLocal("isPowerSafe").isSet();
    _isPowerSafe2 = loadLocal("isPowerSafe2").isSet();
    // The screens not built yet show their titles in the player's language meanwhile.
    showTitlesInLanguage({"Room", "Ranking", "Share", "ZukanPanel"});
    // From here on the panel exists. Without it settingScreen is not created and no handler is
    // bound, which is why the handlers below can use settingScreen without testing it.
    if (!mc) return;
    settingScreen = std::make_shared<SettingScreen>();
    SettingScreen& s = *settingScreen;
    s.mc = mc;
    // A toggle that is missing from the panel or is not a movie clip stays null here, so code that
    // sets a frame on one tests it first. FukidasiFollow is kept without a cast, as any display
    // object will do for scaling and hiding.
    s.BtnBGM = part(mc, "BtnBGM");
    s.BtnSE = part(mc, "BtnSE");
    s.BtnNotice = part(mc, "BtnNotice");
    s.BtnPowerSafe = part(mc, "BtnPowerSafe");
    s.BtnPowerSafe2 = part(mc, "BtnPowerSafe2");
    s.BtnContinue = part(mc, "BtnContinue");
    s.FukidasiFollow = mc->getChildByName("FukidasiFollow");

    if (_isIOS)
        for (const char* name : {"info_txt", "BtnInvitation"})
            if (auto o = mc->getChildByName(name)) o->visible = false;

    // Languages and stored states.
    for (const char* name :
         {"Title", "BtnInvitation", "BtnKisyuHen", "BtnHoten", "BtnRepairAll", "BtnFollow",
          "FukidasiFollow", "BtnRate", "BtnMail", "BtnShare", "BtnHelp"})
        setLang(part(mc, name));
    // A toggle's own frames are taken by its on and off states, so the language is set on its
    // label, the child Txt.
    for (const char* name : {"BtnNotice", "BtnPowerSafe", "BtnPowerSafe2", "BtnContinue"})
        if (auto toggle = part(mc, name)) setLang(part(toggle, "Txt"));
    if (auto lang = part(mc, "BtnLang")) setLang(part(lang, "Txt"));
    const std::pair<plat::ClipRef, const char*> toggles[] = {{s.BtnBGM, "isBGM"},
                                                             {s.BtnSE, "isSE"},
                                                             {s.BtnNotice, "isNotice"},
                                                             {s.BtnPowerSafe, "isPowerSafe"},
                                                             {s.BtnPowerSafe2, "isPowerSafe2"},
                                                             {s.BtnContinue, "isHideContinue"}};
    // A set key puts its toggle on frame 1, otherwise on frame 2. BtnContinue goes through the
    // loop too, but its meaning is reversed, so the line after must stay after: with
    // isHideContinue set, the loop picks frame 1 and that line then picks 2.
    for (auto& [toggle, key] : toggles)
        if (toggle) toggle->gotoAndStop(loadLocal(key).isSet() ? 1 : 2);
    // The continue switch shows the offer: frame 2 while it is switched off.
    if (s.BtnContinue) s.BtnContinue->gotoAndStop(loadLocal("isHideContinue").isSet() ? 2 : 1);

    GameMain* self = this;
    // This helper may capture by reference because it is used up before initSetting returns. The
    // steps given to it are run later by the buttons, so they capture self by value and must not
    // refer to locals such as mc or s.
    auto bind = [&](const char* name, auto&& step, bool isCancel = false) {
        Btn(mc->getChildByName(name), Value::fn(step), isCancel);
    };
    bind("BtnLang", [self] {
        const std::string msg =
            self->_isE ? "Do you want to change language\nEnglish to Japanese?\n<font "
                         "size='20'>(Restart of the application is required.)</font>"
                       : "<font size='24'>言語を日本語から英語に切り替えますか？</font><font "
                         "size='20'>\n\n※アプリの再起動が必要です。</font>";
        self->showDialog2(
            msg, Value::fn([self] {
                // The stored language is the opposite of the running one: "ja" while _isE is true,
                // "en" otherwise. _isE itself is left alone, so the running game keeps its
                // language until the restart.
                self->saveLocal("lang", self->_isE ? "ja" : "en");
                // A failed flush says so in its own dialog; the app restarts all the same.
                self->flushLocal();
                // The tween's target is an empty record, so nothing moves and it serves as a
                // half-second delay. reboot saves nothing itself, so the flush has to come before
                // it.
                self->T(Value(record()),
                        record({{"d", 0.5}, {"comp", Value::fn([self] { self->reboot(); })}}));
            }));
    });
    // changeLocal goes first and the flag is then read back from the store, so _isBGM follows the
    // stored setting. The other toggles that keep a flag use the same order.
    BtnChange(s.BtnBGM, Value::fn([self] {
                  SettingScreen& s = *self->settingScreen;
                  self->changeLocal("isBGM", s.BtnBGM);
                  self->_isBGM = self->loadLocal("isBGM").isSet();
                  if (self->_isBGM) {
                      self->VolumeAll(self->_volume);
                      self->startBGM("BGM_ranking", "BGM_ranking");
                  } else {
                      self->stopBGM(true);
                  }
              }));
    BtnChange(s.BtnSE, Value::fn([self] {
                  SettingScreen& s = *self->settingScreen;
                  self->changeLocal("isSE", s.BtnSE, false);
                  self->_isSE = self->loadLocal("isSE").isSet();
                  // Switching on restores the volume and then plays the select sound as a sample;
                  // switching off plays nothing here.
                  if (self->_isSE) {
                      self->VolumeAll(self->_volume);
                      self->SndSE(self->_SE_select);
                  }
              }));
    // No flag is cached for this one: the stored value, read after the change, decides whether the
    // local notifications are set up or all removed.
    BtnChange(s.BtnNotice, Value::fn([self] {
                  self->changeLocal("isNotice", self->settingScreen->BtnNotice);
                  if (self->loadLocal("isNotice").isSet())
                      self->initLocalNotification();
                  else
                      self->removeAllLocalNotification();
              }));
    // A set key means that damage text is hidden, so the toggle's "on" is the state with less on
    // screen.
    bind("BtnPowerSafe", [self] {
        self->changeLocal("isPowerSafe", self->settingScreen->BtnPowerSafe);
        self->_isPowerSafe = self->loadLocal("isPowerSafe").isSet();
        if (self->_isPowerSafe)
            self->showDialog1(self->_isE ? "DMG text is<font color='#FFFF00'>nunvisibled</font>!"
                                         : "ダメージテキストを\n<font "
                                           "color='#FFFF00'>非表示</font>にしました！");
        else
            self->showDialog1(
                self->_isE ? "DMG text is<font color='#FFFF00'>nvisibled</font> again!"
                           : "ダメージテキストを\n<font color='#FFFF00'>表示</font>しました！");
    });
    // A set key means small characters. The flag is refreshed before updateMainBtnAA is called, so
    // that call already finds the new size setting.
    bind("BtnPowerSafe2", [self] {
        self->changeLocal("isPowerSafe2", self->settingScreen->BtnPowerSafe2);
        self->_isPowerSafe2 = self->loadLocal("isPowerSafe2").isSet();
        self->updateMainBtnAA();
        if (self->_isPowerSafe2)
            self->showDialog1(
                self->_isE ? "Chara size to be <font color='#FFFF00'>tiny size!</font>!"
                           : "キャラサイズを\n<font color='#FFFF00'>小さく</font>しました！");
        else
            self->showDialog1(
                self->_isE ? "Chara size to be <font color='#FFFF00'>normal size!</font> again!"
                           : "キャラサイズを\n<font color='#FFFF00'>通常</font>にしました！");
    });
    bind("BtnContinue", [self] {
        // Worked out by hand, as a set key means frame 2 here, against frame 1 for the other
        // toggles. With nothing stored, the first press gives off = true, stores it and shows
        // frame 2; the next press gives false and frame 1.
        const bool off = !self->loadLocal("isHideContinue").isSet();
        self->saveLocal("isHideContinue", off);
        if (auto toggle = self->settingScreen->BtnContinue) toggle->gotoAndStop(off ? 2 : 1);
    });
    bind("BtnInvitation", [self] { self->onBtnInvitation(); });
    bind("BtnKisyuHen", [self] { self->onBtnKisyuHen(); });
    bind("BtnHoten", [self] { self->onBtnHoten(); });
    bind("BtnRepairAll", [self] { self->onBtnRepairAll(); });
    // The button and its bubble share one step. The bubble is hidden through its visible flag; its
    // tween loop is not stopped here.
    for (const char* name : {"BtnFollow", "FukidasiFollow"})
        bind(name, [self] {
            if (auto bubble = self->settingScreen->FukidasiFollow) bubble->visible = false;
            self->onFollow();
        });
    bind("BtnRate", [self] {
        self->SndVO("VO_pomrin_hyouka");
        self->showOtoiawasePreb();
        self->analiticsEvent("rate_on", self->getAnalitcsUID());
    });
    bind("BtnMail", [self] { self->showMailConfirm(); });
    // showShareConfirm gets no picture, so it captures the display tree during the call. The
    // header and this panel must therefore be hidden, and _p shown, before it, and put back only
    // after it. The share panel is still open when this step ends.
    bind("BtnShare", [self] {
        SettingScreen& s = *self->settingScreen;
        auto header = self->root2->getChildByName("iconBannerHeader");
        if (header) header->visible = false;
        s.mc->visible = false;
        if (self->_p) self->_p->visible = true;
        // The panel's picture is taken now, of the battle screen.
        self->showShareConfirm();
        if (self->_p) self->_p->visible = false;
        if (header) header->visible = true;
        s.mc->visible = true;
    });
    bind("BtnHelp", [self] { self->getURLRate(); });
    // Closing brings back the battle view: the footer banner, _p, the header and the game's music.
    // The music needs its own start, since switching BtnBGM on in this screen starts BGM_ranking.
    // The last argument marks this as the one cancel button of the panel.
    bind(
        "BtnClose",
        [self] {
            self->settingScreen->mc->visible = false;
            self->showFooterBanner();
            if (self->_p) self->_p->visible = true;
            if (auto header = self->root2->getChildByName("iconBannerHeader"))
                self->ResetMat(header);
            self->startGameBGM();
        },
        true);

    // Both a missing count and a count of 0 mean not followed yet. A stored 1 hides the bubble,
    // and its animation is then never started from here.
    const Value followCount = loadLocal("followCount");
    const bool followed = followCount.isSet() && followCount.toNumber() != 0;
    if (s.FukidasiFollow) {
        s.FukidasiFollow->visible = !followed;
        if (!followed) startFollowBubble();
    }
}

// Each round ends by calling this method again, so one call keeps the bubble going. By its delays
// and durations a round takes 0.2 + 0.8 + 3 + 0.8 + 2 = 6.8 s. The test at the top is made anew
// each round and ends the loop once the screen or its bubble is gone.
void GameMain::startFollowBubble() {
    if (!settingScreen || !settingScreen->FukidasiFollow) return;
    DisplayRef bubble = settingScreen->FukidasiFollow;
    bubble->scaleX = bubble->scaleY = 0;
    GameMain* self = this;
    // In over 0.8 s after 0.2 s, a flash, out over 0.8 s from 4 s, and again 2 s later.
    auto pause = Value::fn([self] {
        self->T(Value(record()),
                record({{"d", 2}, {"comp", Value::fn([self] { self->startFollowBubble(); })}}));
    });
    // The steps are built in the reverse of their running order, because each captures the next
    // one by value: pause must exist before out, and out before the first tween.
    auto out = Value::fn([self, bubble, pause] {
        self->Flash(bubble);
        self->T(Value(plat::ObjectRef(bubble)),
                record({{"s", 0}, {"t", 0.8}, {"d", 3}, {"tr", "easeInBack"}, {"comp", pause}}));
    });
    T(Value(plat::ObjectRef(bubble)), record({{"s", 1},
                                              {"t", 0.8},
                                              {"d", 0.2},
                                              {"tr", "easeOutBack"},
                                              {"be", record({{"s", 1.2}})},
                                              {"comp", out}}));
}

// A set exeBackupCount ends it with a message, before any repair is started.
void GameMain::onBtnRepairAll() {
    if (loadLocal("exeBackupCount").isSet()) {
        showDialog1(_isE ? "This app is already data recovery."
                         : "このアプリはすでにデータ復旧されています。");
        return;
    }
    // A missing name and an empty one are treated alike: both go to reLoadAllBackUp, and any other
    // text is handed to checkRepairAllData.
    const Value url = loadLocal("allRepairFIleName");
    if (!url.isSet() || url.toText().empty())
        reLoadAllBackUp();
    else
        checkRepairAllData(true, url);
}
