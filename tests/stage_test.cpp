// Stages as a player meets them: the caption, counter, gauge and banner; the boss road of
// warning, entry and count-down on the game clock; retire mode and the re-match; the music.

#include <gtest/gtest.h>

#include <string>

#include "harness/harness.h"
#include "platform/sound.h"

namespace {

using plat::Value;

// A first boot with its name screen and hint closed: the battle runs.
class Stages : public ::testing::Test {
  protected:
    void boot(const char* lang = "ja-JP") {
        test::HarnessOptions o;
        o.language = lang;
        harness.reset();  // one platform at a time
        harness = std::make_unique<test::Harness>(o);
        h().closeFirstBootScreens();
    }
    void SetUp() override { boot(); }

    test::Harness& h() { return *harness; }
    GameMain& g() { return harness->game(); }
    template <class C = plat::DisplayObject>
    std::shared_ptr<C> part(const std::string& path) {
        return std::dynamic_pointer_cast<C>(h().find("Game2." + path));
    }
    std::string html(const std::string& path) { return part<plat::TextField>(path)->htmlText(); }
    int frameOf(const std::string& path) { return part<plat::MovieClip>(path)->currentFrame(); }
    std::string countDown() {
        if (!g()._bossCountMc) return "";
        return std::dynamic_pointer_cast<plat::TextField>(g()._bossCountMc->getChildByName("_txt"))
            ->htmlText();
    }
    int played(const std::string& name) {
        int n = 0;
        for (auto& e : h().platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play && e.name == name) ++n;
        return n;
    }
    // Sets the stage and brings its enemy in, as the battle had reached it.
    void atStage(double stage, bool retire = false) {
        g().saveLocal("stageNo", stage);
        g().saveLocal("isRetire", retire);
        g().saveLocal("bossStartTime", plat::Null{});
        g().resetEnemyHp();
        g().resetEnemy();
        g().updateStageTxt();
        h().advance(1600);
    }
    // The enemy falls; the shots of the ticker would take too long.
    void defeat() { g().updateEnemyHP(1e12); }
    // Brings a boss in from the stage before it: defeat, 1.8 s, the 3.2-s warning.
    void bossFrom(double stageBefore) {
        atStage(stageBefore);
        defeat();
        h().advance(1900);
        ASSERT_TRUE(g()._isWarning) << "the warning follows the 1.8 s";
        h().advance(3300);
        ASSERT_FALSE(g()._isWarning);
    }
    double stored(const char* key) { return g().loadLocal(key).toNumber(); }

    std::unique_ptr<test::Harness> harness;
};

TEST_F(Stages, TheCaptionCounterGaugeAndBackgroundOfAStageInBothLanguages) {
    for (const char* lang : {"ja-JP", "en-US"}) {
        if (std::string(lang) == "en-US") boot(lang);
        const bool en = std::string(lang) == "en-US";
        SCOPED_TRACE(lang);
        struct Case {
            double stage;
            bool retire;
            const char* counter;
            double gauge;
            int bg;
            bool retireButton;
            int buttonFrame;
            const char* label;
        } cases[] = {
            {5, false, "5/6", 1, 1, false, 0, en ? "Stage5" : "ぽむりん5"},
            {6, false, "BOSS!", 0.2, en ? 3 : 2, true, en ? 2 : 1, en ? "Stage6" : "ぽむりん6"},
            {7, false, "1/6", 0.4, 1, false, 0, en ? "Stage7" : "ぽむりん7"},
            {6, true, "BOSS!", 0.2, 1, true, en ? 4 : 3,
             en ? "WaitingRetry@Stage6" : "ボス再戦待ち＠ぽむりん6"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.stage);
            g().saveLocal("stageNo", c.stage);
            g().saveLocal("isRetire", c.retire);
            g().updateStageTxt();
            EXPECT_NE(html("limit_txt").find(c.counter), std::string::npos) << html("limit_txt");
            EXPECT_DOUBLE_EQ(part("GaugeStage.Body")->scaleX, c.gauge);
            EXPECT_EQ(frameOf("Bg"), c.bg);
            EXPECT_EQ(part("BtnRetire")->visible, c.retireButton);
            EXPECT_EQ(part("limit_txt")->visible, !c.retireButton);
            if (c.retireButton) {
                EXPECT_EQ(frameOf("BtnRetire"), c.buttonFrame);
            }
            EXPECT_EQ(part<plat::TextField>("StageTxtMc.stage_txt")->text(), c.label);
        }
        // The banner names the next stage's place in the cycle, and stays away on a boss stage
        // and in retire mode.
        struct Banner {
            double stage, offset;
            bool retire;
            int frame;  // 0: hidden
        } banners[] = {{3, 0, false, 4}, {1, -1, false, 1}, {6, 0, false, 0}, {4, 0, true, 0}};
        for (const Banner& c : banners) {
            g().saveLocal("stageNo", c.stage);
            g().saveLocal("isRetire", c.retire);
            g().showStageInterval(c.offset);
            auto banner = part<plat::MovieClip>("IntervalTxtMc");
            EXPECT_EQ(banner->visible, c.frame != 0) << c.stage;
            if (c.frame == 0) continue;
            EXPECT_EQ(banner->currentFrame(), c.frame + (en ? 6 : 0)) << c.stage;
            h().advance(1450);
            EXPECT_NEAR(banner->scaleX, 0.8, 1e-9);
            h().advance(1600);
            EXPECT_NEAR(banner->scaleX, 0, 1e-9);
        }
        g().saveLocal("isRetire", false);
        atStage(6);
        h().advance(300);
        h().screenshot(std::string("boss_stage_") + lang);
    }
}

TEST_F(Stages, TheBossRoadWarningEntryCountDownAndTimeOut) {
    atStage(5);
    defeat();
    EXPECT_EQ(stored("stageNo"), 6);
    h().advance(1900);
    // The warning: shells pass through it.
    EXPECT_TRUE(g()._isWarning);
    EXPECT_TRUE(part("Warning")->visible);
    EXPECT_EQ(part<plat::TextField>("enemyName_txt")->text(), "????");
    EXPECT_EQ(g()._enemy_hp, 380);
    auto shell = g().getMyShellCache(1);
    shell->x = part("Enemy")->x;
    shell->y = part("Enemy")->y;
    EXPECT_FALSE(g().checkShellHit(shell));
    h().advance(3300);
    // The boss enters for 1.5 s; its time runs from the warning's end.
    EXPECT_FALSE(g()._isWarning);
    EXPECT_FALSE(part("Warning")->visible);
    EXPECT_TRUE(g()._isEnemyDead) << "still entering";
    // The whole seconds left, from the first frame on.
    EXPECT_NE(countDown().find(">29</font>"), std::string::npos) << countDown();
    h().advance(1500);
    EXPECT_FALSE(g()._isEnemyDead);
    EXPECT_EQ(h().platform().sound().musicName(), "BGM_boss8");
    g()._enemy_hp = 1e12;  // the ticker's shots do not fell it
    h().advance(10000);
    EXPECT_NE(countDown().find(">18</font>"), std::string::npos) << countDown();

    // Time out: retire mode, the stage stays, the first time a dialog.
    h().platform().sound().clearLog();
    h().advance(19000);
    EXPECT_TRUE(g().loadLocal("isRetire").isSet());
    EXPECT_EQ(stored("stageNo"), 6);
    EXPECT_EQ(stored("bossStartTime"), 0);
    EXPECT_EQ(played("SE_cancel"), 1);
    EXPECT_EQ(played("VO_pomrin_gameover"), 1);
    EXPECT_EQ(g()._bossCountMc, nullptr);
    EXPECT_EQ(frameOf("BtnRetire"), 3);
    ASSERT_TRUE(g().dialog);
    EXPECT_EQ(g()._enemy_hp, 95) << "ordinary hit points in retire mode";
    auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
    plat::Rect ok = d->findByPath("Body.BtnOK")->getBounds(nullptr);
    h().tap(ok.x + ok.w / 2, ok.y + ok.h / 2);
    h().advance(500);
    EXPECT_EQ(stored("retireCount"), 1);

    // The re-match at stage 12: the boss's hit points, a fresh start of its time.
    atStage(12, true);
    ASSERT_TRUE(part("BtnRetire")->visible);
    g().saveLocal("bossStartTime", 0);
    h().tapOn("Game2.BtnRetire");
    h().advance(300);
    EXPECT_FALSE(g().loadLocal("isRetire").isSet());
    EXPECT_EQ(g()._enemy_hp, 620);
    EXPECT_TRUE(g()._isWarning);
    h().advance(3300);
    const double now = g().getNowTime();
    EXPECT_NEAR(stored("bossStartTime"), now, 400) << "from the end of this warning";
    EXPECT_NE(countDown().find(">29</font>"), std::string::npos) << countDown();
    EXPECT_EQ(h().platform().sound().musicName(), "BGM_boss1");
    EXPECT_TRUE(part("BtnRetire")->visible);

    // A second time-out shows the floating text, no dialog.
    g().dialog = nullptr;
    h().advance(31000);
    EXPECT_TRUE(g().loadLocal("isRetire").isSet());
    EXPECT_EQ(g().dialog, nullptr);
}

TEST_F(Stages, ItemTimeAKillInTheLastSecondAndAwayPastTheLimit) {
    g().saveLocal("item_efz", true);
    bossFrom(5);
    EXPECT_NE(countDown().find(">44</font>"), std::string::npos) << countDown();
    g().saveLocal("item_efz", false);
    // Two time extensions from the same start.
    g().updateBossSec(10);
    g().updateBossSec(10);
    EXPECT_EQ(g()._boss_sec, 65);

    // A kill in the last second: no retire follows.
    g()._enemy_hp = 1e12;
    h().advance(64300);
    ASSERT_FALSE(g().loadLocal("isRetire").isSet());
    defeat();
    h().advance(3000);
    EXPECT_FALSE(g().loadLocal("isRetire").isSet());
    EXPECT_EQ(stored("stageNo"), 7);

    // Away for longer than the boss's time: retire on the first frame back.
    bossFrom(11);
    g()._enemy_hp = 1e12;
    h().platform().tweens().pauseAll();
    h().platform().virtualClock()->shiftWallClock(40000);
    h().frames(2);
    EXPECT_FALSE(g().loadLocal("isRetire").isSet()) << "paused";
    h().platform().tweens().resumeAll();
    h().frames(1);
    EXPECT_TRUE(g().loadLocal("isRetire").isSet());
}

TEST_F(Stages, OneWarningAndOneCountDownAtATime) {
    g().saveLocal("retireCount", 1);  // floating texts, no dialog over the buttons
    // Giving up during the warning: no boss comes, no count-down runs in retire mode.
    atStage(5);
    defeat();
    h().advance(1900);
    ASSERT_TRUE(g()._isWarning);
    ASSERT_EQ(frameOf("BtnRetire"), 1);
    h().tapOn("Game2.BtnRetire");
    h().advance(300);
    EXPECT_TRUE(g().loadLocal("isRetire").isSet());
    EXPECT_FALSE(g()._isWarning);
    EXPECT_FALSE(part("Warning")->visible);
    h().platform().sound().clearLog();
    h().advance(60000);
    EXPECT_EQ(g()._bossCountMc, nullptr);
    EXPECT_EQ(played("VO_pomrin_gameover"), 0) << "one retire";

    // Giving up in the 1.8 s before the warning: no warning follows.
    atStage(11);
    defeat();
    h().advance(500);
    g().startRetire();
    h().advance(6000);
    EXPECT_FALSE(g()._isWarning);
    EXPECT_EQ(g()._bossCountMc, nullptr);

    // A re-match in the 1.8 s after a defeat in retire mode: one warning, one count-down.
    atStage(12, true);
    defeat();
    h().advance(500);
    h().tapOn("Game2.BtnRetire");
    h().advance(300);
    ASSERT_TRUE(g()._isWarning);
    h().advance(2000);  // past the cancelled 1.8-s step
    h().platform().sound().clearLog();
    h().advance(3000);
    EXPECT_FALSE(g()._isWarning);
    EXPECT_EQ(played("VO_warning"), 0) << "no second warning";
    g()._enemy_hp = 1e12;
    h().advance(20000);
    EXPECT_FALSE(g().loadLocal("isRetire").isSet());
    EXPECT_NE(g()._bossCountMc, nullptr);

    // A start that is not a time is no start: the boss gets its full time.
    for (const Value& start : {Value(0), Value(plat::Null{}), Value("junk")}) {
        g().stopBossCountDown();
        g().saveLocal("bossStartTime", start);
        g().startBossCountDown();
        EXPECT_FALSE(g().loadLocal("isRetire").isSet());
        EXPECT_NEAR(stored("bossStartTime"), g().getNowTime(), 1);
    }
    // No count-down: the time extension does nothing.
    g().stopBossCountDown();
    g()._boss_sec = NAN;
    g().updateBossSec(10);
    EXPECT_TRUE(std::isnan(g()._boss_sec));
    EXPECT_EQ(g()._bossCountMc, nullptr);
}

TEST_F(Stages, TheMusicFollowsTheStage) {
    struct Case {
        double stage;
        const char* music;
    } cases[] = {{7, "BGM_game11"}, {10, "BGM_game2"}, {6, "BGM_boss8"},
                 {18, "BGM_boss8"}, {12, "BGM_boss1"}, {1, "BGM_game9"}};
    for (const Case& c : cases) {
        g().stopBGM();
        g().saveLocal("stageNo", c.stage);
        g().startGameBGM();
        EXPECT_EQ(h().platform().sound().musicName(), c.music) << c.stage;
    }
    // The same id goes on: stage 2 keeps stage 1's track.
    g().saveLocal("stageNo", 2);
    g().startGameBGM();
    EXPECT_EQ(h().platform().sound().musicName(), "BGM_game9");
    // Nothing under the name screen.
    g().stopBGM();
    h().find("NameSetting")->visible = true;
    g().startGameBGM();
    EXPECT_EQ(h().platform().sound().musicName(), "");
}

TEST_F(Stages, ThirdPressSkipsTheWarningOnlyPastStageTen) {
    for (double stage : {5.0, 17.0}) {
        g()._stageNo = stage;
        atStage(stage);
        defeat();
        h().advance(1900);
        ASSERT_TRUE(g()._isWarning);
        for (int i = 0; i < 3; ++i) {
            h().tap(320, 700);
            h().frames(2);
        }
        EXPECT_EQ(g()._isWarning, stage <= 10) << stage;
        h().advance(4000);
        g().saveLocal("isRetire", false);
    }
}

}  // namespace
