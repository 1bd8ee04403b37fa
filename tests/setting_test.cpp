// The settings screen, opened from the battle's settings button: every switch, the language
// change and its restart, the restore button, the share and close buttons, the follow bubble,
// and the display switches' effect on the battle.

#include <gtest/gtest.h>

#include "harness/dialog_probe.h"
#include "harness/harness.h"
#include "platform/notify.h"

namespace {

using test::dialogHtml;
using test::heard;
using test::takePlayed;

using test::onDisk;

plat::ClipRef clip(test::Harness& h, const std::string& path) {
    return std::dynamic_pointer_cast<plat::MovieClip>(h.find(path));
}

// Taps the OK button of the open dialog and lets it close.
void answerDialog(test::Harness& h) {
    auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(h.game().dialog);
    ASSERT_TRUE(d);
    auto ok = d->findByPath("Body.BtnOK");
    ASSERT_TRUE(ok);
    auto b = ok->getBounds(nullptr);
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
    h.advance(1000);
}

class Settings : public ::testing::Test {
  public:
    explicit Settings(test::HarnessOptions o = {}) : h(o) {
        h.closeFirstBootScreens();
        open();
    }
    void open() {
        EXPECT_TRUE(h.tapOn("Game2.BtnSetting"));
        h.advance(200);
        EXPECT_TRUE(h.find("Setting")->visible);
    }
    void press(const std::string& button, double ms = 200) {
        ASSERT_TRUE(h.tapOn("Setting." + button)) << button;
        h.advance(ms);
    }
    bool stored(const char* key) { return h.game().loadLocal(key).isSet(); }
    // Whether a hit now writes its damage text (every popup is drawn from the one shared
    // text field, then copied to a picture).
    bool hitShowsDamage() {
        h.game()._com_txt->setHtmlText("");
        h.game()._enemy_hp = 1e12;  // the hit must not end the enemy
        h.game().attackTap(nullptr);
        return h.game()._com_txt->htmlText().find("DMG") != std::string::npos;
    }
    test::Harness h;
};

TEST_F(Settings, MusicEffectsAndNoticesActAtOnceOnThePress) {
    ASSERT_TRUE(h.game()._isBGM);
    EXPECT_EQ(clip(h, "Setting.BtnBGM")->currentFrame(), 1);
    takePlayed(h);
    // Switches act on the press itself, with no delay.
    h.press(h.find("Setting.BtnBGM")->getBounds(nullptr).x + 20,
            h.find("Setting.BtnBGM")->getBounds(nullptr).y + 20);
    EXPECT_FALSE(h.game()._isBGM);
    EXPECT_FALSE(stored("isBGM"));
    EXPECT_EQ(clip(h, "Setting.BtnBGM")->currentFrame(), 2);
    EXPECT_EQ(h.platform().sound().musicName(), "");
    EXPECT_TRUE(heard(takePlayed(h), "SE_cancel"));
    h.release(h.find("Setting.BtnBGM")->getBounds(nullptr).x + 20,
              h.find("Setting.BtnBGM")->getBounds(nullptr).y + 20);
    press("BtnBGM");
    EXPECT_TRUE(h.game()._isBGM);
    EXPECT_EQ(h.platform().sound().musicName(), "BGM_ranking");

    takePlayed(h);
    press("BtnSE");
    EXPECT_FALSE(h.game()._isSE);
    const auto off = takePlayed(h);
    EXPECT_FALSE(heard(off, "SE_select") || heard(off, "SE_cancel"))
        << "switching effects off is silent";
    press("BtnSE");
    EXPECT_TRUE(h.game()._isSE);
    EXPECT_TRUE(heard(takePlayed(h), "SE_select"));

    ASSERT_TRUE(stored("isNotice"));
    press("BtnNotice");
    EXPECT_FALSE(stored("isNotice"));
    EXPECT_TRUE(h.platform().notifications().scheduled().empty());
    press("BtnNotice");
    EXPECT_TRUE(stored("isNotice"));
    EXPECT_FALSE(h.platform().notifications().scheduled().empty());
}

TEST_F(Settings, DisplaySwitchesSayWhatTheyDoAndTheBattleHonoursThem) {
    struct Case {
        const char* button;
        const char* key;
        const char* onText;
        const char* offText;
    };
    const Case cases[] = {
        {"BtnPowerSafe", "isPowerSafe", "非表示", "表示</font>しました"},
        {"BtnPowerSafe2", "isPowerSafe2", "小さく", "通常"},
    };
    auto shooter = [&] { return h.find("Game2.BtnMain.Body.chara"); };
    ASSERT_TRUE(shooter());
    const double fitted = shooter()->scaleX;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_TRUE(stored(c.key));
        EXPECT_EQ(clip(h, std::string("Setting.") + c.button)->currentFrame(), 1);
        EXPECT_NE(dialogHtml(h.game()).find(c.onText), std::string::npos) << dialogHtml(h.game());
        answerDialog(h);
    }
    EXPECT_TRUE(h.game()._isPowerSafe);
    EXPECT_TRUE(h.game()._isPowerSafe2);
    EXPECT_NEAR(shooter()->scaleX, fitted * 0.7, 1e-9) << "the shooter is drawn at 70 %";

    // No damage text rises from a hit while the switch is on; one does once it is off.
    press("BtnClose");
    EXPECT_FALSE(hitShowsDamage());
    for (const auto& c : cases) {
        open();
        press(c.button);
        EXPECT_FALSE(stored(c.key));
        EXPECT_NE(dialogHtml(h.game()).find(c.offText), std::string::npos) << dialogHtml(h.game());
        answerDialog(h);
        press("BtnClose");
    }
    EXPECT_NEAR(shooter()->scaleX, fitted, 1e-9);
    EXPECT_TRUE(hitShowsDamage());
}

TEST_F(Settings, TheContinueSwitchChangesItsClipAndNothingElse) {
    EXPECT_EQ(clip(h, "Setting.BtnContinue")->currentFrame(), 1);
    press("BtnContinue");
    EXPECT_TRUE(stored("isHideContinue"));
    EXPECT_EQ(clip(h, "Setting.BtnContinue")->currentFrame(), 2);
    EXPECT_FALSE(h.game().dialog);
    press("BtnContinue");
    EXPECT_FALSE(h.game().loadLocal("isHideContinue").isSet());
    EXPECT_TRUE(h.game().loadLocal("isHideContinue").isBool()) << "stored false, not removed";
    EXPECT_EQ(clip(h, "Setting.BtnContinue")->currentFrame(), 1);
}

TEST_F(Settings, ASecondRestoreOnlySaysItWasDone) {
    h.game().saveLocal("exeBackupCount", 1);
    press("BtnRepairAll");
    EXPECT_NE(dialogHtml(h.game()).find("データ復旧されています"), std::string::npos);
}

TEST_F(Settings, CloseShowsTheBattleAndShareKeepsThePanelUnderTheSharePanel) {
    press("BtnShare");
    EXPECT_TRUE(h.find("Setting")->visible);
    EXPECT_FALSE(h.find("Game2")->visible);
    auto share = h.find("Share");
    EXPECT_TRUE(share->visible);
    EXPECT_GT(h.game().root2->getChildIndex(share.get()),
              h.game().root2->getChildIndex(h.find("Setting").get()));
    // The panel's screenshot is of the battle screen, taken as the button was pressed.
    EXPECT_TRUE(h.find("Share.bmp"));
    ASSERT_TRUE(h.tapOn("Share.BtnClose"));
    h.advance(200);
    press("BtnClose");
    EXPECT_FALSE(h.find("Setting")->visible);
    EXPECT_TRUE(h.find("Game2")->visible);
}

TEST_F(Settings, TheFollowBubbleCyclesEverySixPointEightSeconds) {
    auto bubble = h.find("Setting.FukidasiFollow");
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->visible);
    // Find a cycle start (scale 0 after a pause), then check its shape.
    auto scaleAt = [&](double ms) {
        h.advance(ms);
        return bubble->scaleX;
    };
    double waited = 0;
    while (bubble->scaleX > 0.01 && waited < 8000) waited += 100, h.advance(100);
    while (bubble->scaleX < 0.01 && waited < 16000) waited += 50, h.advance(50);
    // Now growing: about 1.0 s into a cycle it is whole, at 4.9 s gone, at 6.9 s growing again.
    EXPECT_NEAR(scaleAt(1000), 1.0, 0.05);
    EXPECT_NEAR(scaleAt(2000), 1.0, 0.05);
    EXPECT_LT(scaleAt(1900), 0.05);
    EXPECT_GT(scaleAt(1950), 0.05) << "the next cycle grows";
    press("BtnFollow");
    EXPECT_FALSE(bubble->visible);
}

TEST_F(Settings, AFollowerNeverSeesTheBubble) {
    h.game().saveLocal("followCount", 1);
    h.game().initSetting();
    EXPECT_FALSE(h.find("Setting.FukidasiFollow")->visible);
}

class SettingsEnglish : public Settings {
  public:
    static test::HarnessOptions english() {
        test::HarnessOptions o;
        o.language = "en-US";
        return o;
    }
    SettingsEnglish() : Settings(english()) {}
};

// The language dialog offers the other language, stores it and flushes; 0.5 s later the game
// starts again in place, on the same platform: the old game is freed, a new one boots over the
// store on disk and speaks the new language, and the player's data is as it was.
void checkLanguageSwitch(Settings& s, const char* offer, const char* storedLang,
                         const char* offerAfter) {
    test::Harness& h = s.h;
    h.game().saveLocal("gem", 17);
    const std::string uid = h.game()._uid;
    const bool wasEnglish = h.game()._isE;
    s.press("BtnLang");
    EXPECT_NE(dialogHtml(h.game()).find(offer), std::string::npos) << dialogHtml(h.game());
    auto dlg = std::dynamic_pointer_cast<plat::DisplayContainer>(h.game().dialog);
    ASSERT_TRUE(dlg);
    auto ok = dlg->findByPath("Body.BtnOK");
    ASSERT_TRUE(ok);
    auto b = ok->getBounds(nullptr);
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
    h.advance(300);
    EXPECT_EQ(onDisk(h.dataDir())->get("lang").text(), storedLang);
    EXPECT_EQ(h.restarts(), 0) << "not before 0.5 s";
    EXPECT_EQ(h.game()._isE, wasEnglish) << "the texts stay until the restart";

    std::weak_ptr<GameMain> old = h.gameRef();
    h.advance(600);
    EXPECT_EQ(h.restarts(), 1);
    EXPECT_FALSE(h.platform().loop().quitRequested()) << "a restart, never just a quit";
    EXPECT_TRUE(old.expired()) << "nothing of the old game may keep it alive";
    ASSERT_TRUE(h.bootToEnd());
    int games = 0;
    for (const auto& child : h.stage().children())
        if (std::dynamic_pointer_cast<GameMain>(child)) ++games;
    EXPECT_EQ(games, 1) << "one game on the stage";
    EXPECT_EQ(h.game()._isE, !wasEnglish);
    EXPECT_EQ(h.game()._uid, uid);
    EXPECT_EQ(h.game().loadLocal("gem").toNumber(), 17);
    EXPECT_EQ(h.game().loadLocal("lang").toText(), storedLang);
    EXPECT_FALSE(h.find("NameSetting") && h.find("NameSetting")->visible)
        << "not a first boot again";

    // The new game speaks the other language: its settings screen offers the way back.
    h.advance(2000);
    s.open();
    h.frames(2);
    h.screenshot(std::string("setting_restarted_") + storedLang);
    s.press("BtnLang");
    EXPECT_NE(dialogHtml(h.game()).find(offerAfter), std::string::npos) << dialogHtml(h.game());
    // Time goes on with nothing of the old game left to run.
    h.advance(10000);
    EXPECT_EQ(h.restarts(), 1);
}

TEST_F(Settings, TheLanguageSwitchStoresEnglishAndRestartsInPlace) {
    checkLanguageSwitch(*this, "英語に切り替えますか", "en", "English to Japanese?");
}

TEST_F(SettingsEnglish, TheLanguageSwitchStoresJapaneseAndRestartsInPlace) {
    checkLanguageSwitch(*this, "English to Japanese?", "ja", "英語に切り替えますか");
}

TEST_F(Settings, ScreenshotsInBothLanguages) {
    h.frames(2);
    h.screenshot("setting_ja");
}

TEST_F(SettingsEnglish, Screenshot) {
    h.frames(2);
    h.screenshot("setting_en");
}

}  // namespace
