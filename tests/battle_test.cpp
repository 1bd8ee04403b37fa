// The battle as a player meets it: presses and the auto-fire ticker fire pooled shells, hits
// take the damage rule's amount off the enemy, defeats pay experience, advance the stage and
// record the character, and the next enemy is fitted and captioned.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "harness/harness.h"
#include "platform/sound.h"
#include "progress/ZukanData.h"

namespace {

using plat::Value;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A first boot with its name screen and hint closed: the battle runs.
class Battle : public ::testing::Test {
  protected:
    void SetUp() override { h.closeFirstBootScreens(); }

    test::Harness h;
    GameMain& g = h.game();

    plat::ClipRef enemy() {
        return std::dynamic_pointer_cast<plat::MovieClip>(h.find("Game2.Enemy"));
    }
    std::string caption() {
        auto box =
            std::dynamic_pointer_cast<plat::DisplayContainer>(enemy()->getChildByName("no_txt"));
        auto field =
            box ? std::dynamic_pointer_cast<plat::TextField>(box->getChildByName("_txt")) : nullptr;
        return field ? field->text() : "";
    }
    int played(const std::string& name) {
        int n = 0;
        for (auto& e : h.platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play && e.name == name) ++n;
        return n;
    }
    int playedStartingWith(const std::string& prefix) {
        int n = 0;
        for (auto& e : h.platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play && e.name.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    int visibleOrbs() {
        int n = 0;
        for (auto& orb : g._expCache) n += orb->visible ? 1 : 0;
        return n;
    }
    int bagsOnScreen() {
        int n = 0;
        for (std::size_t i = 0; i < g._p->numChildren(); ++i) {
            auto clip = std::dynamic_pointer_cast<plat::MovieClip>(g._p->getChildAt(i));
            n += clip && clip->className() == "MC_coin_fukuro" ? 1 : 0;
        }
        return n;
    }
    // Shots fired so far, over the three shell pools (few enough that no cursor wraps).
    std::uint32_t shots() {
        return g._myShellCache1_index + g._myShellCache2_index + g._myShellCache3_index;
    }
    // A defeat of the enemy on screen, as a killing hit brings it.
    void defeat() { g.updateEnemyHP(1e12); }
    double stored(const char* key) { return g.loadLocal(key).toNumber(); }
};

TEST_F(Battle, APressMovesTheShooterAndFiresAndTheTickerFiresEvery1200msWithoutCatchingUp) {
    g._isEnemyDead = true;  // shells fly through
    auto shooter = h.find("Game2.BtnMain");
    h.platform().sound().clearLog();
    const std::uint32_t before = shots();
    h.press(500, 700);
    EXPECT_EQ(shots(), before + 1) << "a press fires at once";
    EXPECT_EQ(playedStartingWith("SE_rensa_"), 1);
    // While the finger is down and moves, the shooter follows it; a release ends that.
    h.stage().pointerMove(560, 700);
    h.frames(1);
    h.release(560, 700);
    h.stage().pointerMove(100, 700);
    h.advance(600);
    EXPECT_NEAR(shooter->x, 240, 0.5);

    // During a body attack neither a press nor a move moves the shooter; the shot still goes.
    shooter->set("isBodyAttack", true);
    const std::uint32_t duringAttack = shots();
    h.press(100, 700);
    h.stage().pointerMove(150, 700);
    h.advance(600);
    h.release(150, 700);
    EXPECT_NEAR(shooter->x, 240, 0.5);
    EXPECT_EQ(shots() - duringAttack >= 1, true);
    shooter->set("isBodyAttack", false);

    // The ticker: consecutive auto shots are one frame past 1.2 s apart.
    auto nextAutoShot = [&] {
        h.platform().sound().clearLog();
        for (int i = 0; i < 200 && played("SE_shoot") == 0; ++i) h.frames(1);
        return h.platform().clock().runMs();
    };
    nextAutoShot();
    const double first = nextAutoShot();
    const double second = nextAutoShot();
    EXPECT_GT(second - first, 1200);
    EXPECT_LE(second - first, 1200 + 17);

    // Paused for 10 s (the background): one shot on coming back, none owed.
    h.platform().tweens().pauseAll();
    h.advance(10000);
    h.platform().tweens().resumeAll();
    h.platform().sound().clearLog();
    h.advance(1100);
    EXPECT_EQ(played("SE_shoot"), 1);
}

TEST_F(Battle, TheSpeedRateShortensEveryFlight) {
    g._isEnemyDead = true;
    g._speedRate = 10;
    struct Flight {
        bool isTap, isCharge;
        std::vector<plat::ClipRef>* pool;
        std::uint32_t* cursor;
    } flights[] = {{false, false, &g._myShellCache1, &g._myShellCache1_index},
                   {true, true, &g._myShellCache2, &g._myShellCache2_index}};
    for (const Flight& f : flights) {
        g.shootCoin(f.isTap, f.isCharge);
        plat::ClipRef shell = (*f.pool)[*f.cursor - 1];
        const double seconds = f.isCharge ? 0.4 : shell->get("isSpeed").isSet() ? 0.05 : 0.2;
        SCOPED_TRACE(seconds);
        EXPECT_EQ(shell->scaleX, f.isCharge ? 1.1 : shell->get("isLarge").isSet() ? 2 : 0.65);
        h.advance(seconds * 1000 - 20);
        EXPECT_TRUE(shell->visible);
        h.advance(40);
        EXPECT_FALSE(shell->visible) << "back in its pool";
    }
}

TEST_F(Battle, TheDamageRuleAndItsPopup) {
    struct Hit {
        const char* what;
        Value lv1, lv2;
        bool isAuto, isCharge, isLarge, isSpeed;
        double powRate, speedRate, gacyaLv;
        double damage;
        const char* popup;
    } hits[] = {
        {"tap", 10, 1, false, false, false, false, 1, 1, 1, 10, "#FFFFFF' size='22'>10DMG"},
        {"large", 10, 1, false, false, true, false, 1, 1, 1, 30, "#FFFF00' size='44'>30DMG"},
        {"fast", 10, 1, false, false, false, true, 1, 1, 1, 30, "#FFFF00' size='44'>30DMG"},
        {"large fast", 10, 1, false, false, true, true, 1, 1, 1, 90, "#FFFF00' size='44'>90DMG"},
        {"charge", 10, 1, false, true, false, false, 1, 1, 1, 20, "#FFFFFF' size='22'>20DMG"},
        {"charge drew large", 10, 1, false, true, true, false, 1, 1, 1, 20,
         "#FFFF00' size='44'>20DMG"},
        {"power up", 7, 1, false, false, false, false, 10, 1, 1, 70, "70DMG"},
        {"speed up", 7, 1, false, false, false, false, 1, 10, 1, 14, "14DMG"},
        {"power up charge", 7, 1, false, true, false, false, 10, 1, 1, 140, "140DMG"},
        {"lucky bag 15", 3, 1, false, false, false, false, 1, 1, 15, 4.5, ">4.5DMG</font>"},
        {"auto from lv2", 10, 5, true, false, false, false, 1, 1, 1, 5, ">5DMG"},
        // Levels from a restore or a push: not a finite number of at least 1 reads 1.
        {"lv1 as text", "3", 1, false, false, false, false, 1, 1, 1, 3, ">3DMG"},
        {"lv1 junk", "junk", 1, false, false, false, false, 1, 1, 1, 1, ">1DMG"},
        {"lv1 NaN", kNaN, 1, false, false, false, false, 1, 1, 1, 1, ">1DMG"},
        {"lv1 negative", -5, 1, false, false, false, false, 1, 1, 1, 1, ">1DMG"},
        {"lv1 huge text", "1e400", 1, false, false, false, false, 1, 1, 1, 1, ">1DMG"},
        {"lv2 missing", 1, plat::Null{}, true, false, false, false, 1, 1, 1, 1, ">1DMG"},
    };
    for (const Hit& c : hits) {
        SCOPED_TRACE(c.what);
        g.saveLocal("lv1", c.lv1);
        g.saveLocal("lv2", c.lv2);
        g.saveLocal("gacyaLv", c.gacyaLv);
        g._powRate = c.powRate;
        g._speedRate = c.speedRate;
        g._isEnemyDead = false;
        g._enemy_hp = g._enemy_hp_max = 1e9;
        plat::ClipRef shell = g.getMyShellCache(1);
        shell->set("isAuto", c.isAuto);
        shell->set("isCharge", c.isCharge);
        shell->set("isLarge", c.isLarge);
        shell->set("isSpeed", c.isSpeed);
        g.attackTap(shell);
        EXPECT_DOUBLE_EQ(1e9 - g._enemy_hp, c.damage);
        EXPECT_NE(g._com_txt->htmlText().find(c.popup), std::string::npos)
            << g._com_txt->htmlText();
        EXPECT_FALSE(shell->visible) << "a hit takes the shell out of its flight";
    }
}

TEST_F(Battle, HitPointsPerStageAndAnOverkillEndsAtZeroWithOneDefeat) {
    struct Case {
        double stage;
        bool retire;
        double hp;
    } cases[] = {{1, false, 45}, {5, false, 85}, {6, false, 380}, {6, true, 95}, {12, false, 620}};
    for (const Case& c : cases) {
        g.saveLocal("stageNo", c.stage);
        g.saveLocal("isRetire", c.retire);
        g.resetEnemyHp();
        EXPECT_EQ(g._enemy_hp, c.hp) << c.stage;
        EXPECT_EQ(g._enemy_hp_max, c.hp) << c.stage;
    }
    g.saveLocal("isRetire", false);
    g.saveLocal("stageNo", 1);
    g.saveLocal("lv1", 10);
    g._isEnemyDead = false;
    g._enemy_hp = 5;
    plat::ClipRef shell = g.getMyShellCache(1);
    for (auto key : {"isAuto", "isCharge", "isLarge", "isSpeed"}) shell->set(key, false);
    g.attackTap(shell);
    EXPECT_EQ(g._enemy_hp, 0);
    EXPECT_TRUE(g._isEnemyDead);
    g.attackTap(shell);
    EXPECT_EQ(stored("stageNo"), 2) << "one defeat";
    h.advance(500);
    auto hpText = std::dynamic_pointer_cast<plat::TextField>(h.find("Game2.enemyHp_txt"));
    EXPECT_EQ(hpText->text(), "HP 0");
    EXPECT_EQ(h.find("Game2.GaugeEnemyHP.Mask")->scaleX, 0);

    // In the 1.8 s before the next enemy a shell on the enemy passes through.
    shell = g.getMyShellCache(1);
    shell->x = enemy()->x;
    shell->y = enemy()->y;
    EXPECT_FALSE(g.checkShellHit(shell));
    EXPECT_TRUE(shell->visible);
    h.advance(1400);
    EXPECT_EQ(g._enemy_hp_max, 55) << "the next enemy's hit points";
    h.advance(800);
    EXPECT_FALSE(g._isEnemyDead) << "the next enemy has entered";
    shell->x = enemy()->x;
    shell->y = enemy()->y;
    const double hp = g._enemy_hp;
    EXPECT_TRUE(g.checkShellHit(shell, 0)) << "rate 0 only tests";
    EXPECT_EQ(g._enemy_hp, hp);
    EXPECT_TRUE(shell->visible);
}

TEST_F(Battle, ADefeatPaysTheStagesExperienceAdvancesRecordsAndBringsTheNextEnemy) {
    struct Case {
        double stage;
        bool retire;
        double exp;
        int orbs;
    } cases[] = {{1, false, 9, 4}, {6, false, 64, 10}, {100, false, 10404, 4}, {7, true, 81, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        g.saveLocal("stageNo", c.stage);
        g.saveLocal("isRetire", c.retire);
        g.saveLocal("exp", 0);
        g.saveLocal("zukanNormalIndex", 0);
        g.resetEnemy();
        h.advance(2000);
        const std::string slot = "enemyFrame" + std::to_string(static_cast<int>(c.stage) % 6);
        if (c.retire)
            g.saveLocal(slot, 7);
        else
            EXPECT_EQ(stored(slot.c_str()), c.stage - 1) << "remembered for retire mode";
        defeat();
        EXPECT_EQ(stored("exp"), c.exp) << "paid at once";
        h.advance(1000);
        EXPECT_EQ(visibleOrbs(), c.orbs);
        EXPECT_EQ(stored("stageNo"), c.retire ? c.stage : c.stage + 1);
        EXPECT_EQ(stored("zukanNormalIndex"), c.retire ? 0 : c.stage - 1);
        if (c.retire) {
            EXPECT_EQ(stored(slot.c_str()), 7);
        }
        h.advance(1000);
        EXPECT_TRUE(enemy()->visible) << "the next enemy 1.8 s later";
        h.advance(4000);
        EXPECT_EQ(visibleOrbs(), 0) << "every orb reached the counter";
    }
    // Stage 100's defeat reached the disk with the next flush.
    g.flushLocal();
    auto disk = test::onDisk(h.dataDir());
    EXPECT_EQ(disk->get("stageNo").toNumber(), 7);
    EXPECT_EQ(disk->get("enemyFrame4").toNumber(), 99);
    EXPECT_EQ(disk->get("exp").toNumber(), 81);
}

TEST_F(Battle, ARewardBagPaysTenTimesTheNextStageInSixteenBags) {
    g.saveLocal("stageNo", 3);
    g.saveLocal("exp", 0);
    auto bag = std::make_shared<plat::MovieClip>();
    bag->name = "CoinFukuro";
    enemy()->addChild(bag);
    defeat();
    EXPECT_EQ(stored("exp"), 25);
    EXPECT_EQ(bagsOnScreen(), 0);
    EXPECT_EQ(enemy()->getChildByName("CoinFukuro"), nullptr);
    h.advance(250);
    EXPECT_EQ(stored("exp"), 25 + 360) << "(4 + 2)^2 x 10 at the next stage";
    EXPECT_EQ(bagsOnScreen(), 16);
    h.advance(6000);
    EXPECT_EQ(bagsOnScreen(), 0) << "each bag goes when it reaches the counter";
}

TEST_F(Battle, TheEnemyIndexAndCaptionOfAStage) {
    struct Case {
        double stage;
        double frame;
        const char* caption;
    } cases[] = {{1, 0, "No1"}, {2, 1, "No2"}, {10038, 10037, "No10038"}, {10039, 0, "No1"}};
    g.saveLocal("zukanRareIndex", 10037);  // no rare draw is left to make
    g.saveLocal("zukanSRareIndex", 10037);
    for (const Case& c : cases) {
        g.saveLocal("stageNo", c.stage);
        g.resetEnemy();
        EXPECT_EQ(g._enemy_frame, c.frame) << c.stage;
        EXPECT_EQ(g._enemy_rare, 1) << c.stage;
        EXPECT_EQ(caption(), c.caption) << c.stage;
    }

    // Past the whole catalogue, a rare or super-rare enemy is the tier's next character, and
    // only while one is left: an index of 10,036 draws 10,037, never 10,038.
    struct Tier {
        const char* key;
        int rarity;
    } tiers[] = {{"zukanRareIndex", 2}, {"zukanSRareIndex", 3}};
    for (const Tier& t : tiers) {
        SCOPED_TRACE(t.key);
        g.saveLocal("zukanRareIndex", 10037);
        g.saveLocal("zukanSRareIndex", 10037);
        g.saveLocal(t.key, 10036);
        g.saveLocal("stageNo", 20000);
        int drawn = 0;
        for (int i = 0; i < 300; ++i) {
            g.resetEnemy();
            ASSERT_GE(g._enemy_frame, 0);
            ASSERT_LT(g._enemy_frame, 10038);
            if (g._enemy_rare == t.rarity) {
                ++drawn;
                EXPECT_EQ(g._enemy_frame, 10037);
                EXPECT_EQ(caption(), "No10038");
            } else {
                EXPECT_EQ(g._enemy_rare, 1);
            }
        }
        EXPECT_GT(drawn, 0);
    }

    // Restored values: a normal index past the end draws at random, inside the catalogue;
    // retire slots of any kind name a character that exists.
    g.saveLocal("zukanNormalIndex", 10038);
    g.saveLocal("stageNo", 5);
    for (int i = 0; i < 100; ++i) {
        g.resetEnemy();
        ASSERT_GE(g._enemy_frame, 0);
        ASSERT_LT(g._enemy_frame, 10038);
    }
    g.saveLocal("zukanNormalIndex", 0);
    g.saveLocal("isRetire", true);
    const Value slots[] = {"junk", kNaN, -1, 1e30, 10038};
    for (int m = 1; m <= 5; ++m) g.saveLocal("enemyFrame" + std::to_string(m), slots[m - 1]);
    for (int i = 0; i < 60; ++i) {
        g.resetEnemy();
        ASSERT_GE(g._enemy_frame, 0);
        ASSERT_LT(g._enemy_frame, 10038);
        EXPECT_EQ(caption(), "No" + Value(g._enemy_frame + 1).toText());
    }
}

TEST(BattleStart, TheFirstEnemyCanBeHitAndMovesWhileItEnters) {
    test::Harness h;
    h.closeNameScreen();
    h.frames(11);  // the battle started about 0.2 s ago: the 0.7-s entry runs
    GameMain& g = h.game();
    auto enemy = h.find("Game2.Enemy");
    EXPECT_FALSE(g._isEnemyDead);
    const double x = enemy->x;
    h.frames(3);
    EXPECT_NE(enemy->x, x) << "the movement runs beside the entry";
    auto shell = g.getMyShellCache(1);
    shell->x = enemy->x;
    shell->y = enemy->y;
    EXPECT_TRUE(g.checkShellHit(shell));
    EXPECT_LT(g._enemy_hp, 45);
}

TEST(EnemyFit, ScalesKeepThePictureOnTheField) {
    struct Case {
        double w, h;
        double fitW, fitH;
    } cases[] = {
        {300, 700, 150, 350},     // the height rule first; the width rule then stays out
        {100, 340, 102.94, 350},  // widened to 250 it would be 850 high: held at 350
        {600, 100, 500, 83.33},   // too wide
        {200, 150, 266.67, 200},  // widened to 250, then raised to 200 high
        {400, 300, 400, 300},     // as it is
        {1000, 1000, 350, 350},  {0, 0, 0, 0},  // nothing to fit
    };
    for (const Case& c : cases) {
        const double s = GameMain::fitEnemyScale(c.w, c.h);
        EXPECT_NEAR(c.w * s, c.fitW, 0.01) << c.w << " x " << c.h;
        EXPECT_NEAR(c.h * s, c.fitH, 0.01) << c.w << " x " << c.h;
    }
}

TEST_F(Battle, EveryEnemyPictureFitsAndItsBoundsAreNotInverted) {
    // The fit measures the new picture alone, whatever stood there before.
    for (double stage : {1.0, 2.0, 3.0, 17.0, 500.0, 4000.0, 10038.0}) {
        g.saveLocal("stageNo", stage);
        g.resetEnemy();
        auto pic = enemy()->getChildByName("chara");
        ASSERT_TRUE(pic) << stage;
        const plat::Rect r = pic->getBounds(g._p.get());
        EXPECT_LE(r.h, 350.01) << stage;
        EXPECT_LE(r.w, 500.01) << stage;
        EXPECT_LE(enemy()->get("minX").toNumber(), enemy()->get("maxX").toNumber());
        EXPECT_LE(enemy()->get("minY").toNumber(), enemy()->get("maxY").toNumber());
        // The same picture fits the same after a much larger or smaller one.
        const double scale = enemy()->scaleX;
        for (double other : {4000.0, 2.0}) {
            g.saveLocal("stageNo", other);
            g.resetEnemy();
        }
        g.saveLocal("stageNo", stage);
        g.resetEnemy();
        EXPECT_DOUBLE_EQ(enemy()->scaleX, scale) << stage;
    }
}

TEST_F(Battle, TheBaseRewardOfAStage) {
    g._stageNo = 100;
    g.saveLocal("stageNo", 1);
    EXPECT_EQ(g.getNowEnemyGold(), 792);
    g.saveLocal("stageNo", 6);
    EXPECT_EQ(g.getNowEnemyGold(), 1584) << "the current stage is a boss stage";
    EXPECT_EQ(g.getNowEnemyGold(true, 200), std::floor(std::pow(200, 1.1) * 10));
    g.saveLocal("isSiren", true);
    g._orgStageEnemyGold = 77;
    EXPECT_EQ(g.getNowEnemyGold(), 77);
}

TEST_F(Battle, NoOrbFromAHitAtBootAndTheCountersReadRestoredValuesSafely) {
    g.saveLocal("stageNo", 1);
    g._isEnemyDead = false;
    g._enemy_hp = 1e9;
    h.advance(4000);
    ASSERT_EQ(visibleOrbs(), 0);
    plat::ClipRef shell = g.getMyShellCache(1);
    g.attackTap(shell);
    h.advance(300);
    EXPECT_EQ(visibleOrbs(), 0) << "the experience rush is off until a skill starts it";

    auto healTxt = std::dynamic_pointer_cast<plat::TextField>(h.find("Game2.BtnHeal._txt"));
    auto expTxt = std::dynamic_pointer_cast<plat::TextField>(h.find("Game2.exp_txt"));
    struct Gem {
        Value gem;
        const char* shown;
    } gems[] = {{1000, "x999+"}, {999, "x999"}, {0, "x0"}, {"junk", "x0"}, {"12", "x12"}};
    for (const Gem& c : gems) {
        g.saveLocal("gem", c.gem);
        g.updateGemTxt();
        EXPECT_EQ(healTxt->text(), c.shown);
    }
    // No gem: the heal button says so with the cancel sound.
    g.saveLocal("gem", 0);
    h.platform().sound().clearLog();
    // Near its top edge: the button sits just above the tab bar.
    const plat::Rect heal = h.find("Game2.BtnHeal")->getBounds(nullptr);
    h.tap(heal.x + heal.w / 2, heal.y + 5);
    h.advance(300);
    EXPECT_EQ(played("SE_cancel"), 1);

    g.saveLocal("exp", "junk");
    g.updateCoinTxt();
    EXPECT_EQ(expTxt->text(), "0");
    g.saveLocal("exp", kNaN);
    defeat();
    EXPECT_EQ(stored("exp"), 9) << "an experience total that is not a number starts again at 0";
}

// Every display object on the stage, by class name (or name), for a diff when a count differs.
std::map<std::string, int> census(plat::DisplayContainer& root) {
    std::map<std::string, int> out;
    std::function<void(plat::DisplayObject&)> walk = [&](plat::DisplayObject& o) {
        auto clip = dynamic_cast<plat::MovieClip*>(&o);
        std::string key = clip && !clip->className().empty() ? clip->className() : o.name;
        if (key.empty())
            key = std::string(typeid(o).name()) + " on " + (o.parent() ? o.parent()->name : "");
        ++out[key];
        if (auto box = dynamic_cast<plat::DisplayContainer*>(&o))
            for (std::size_t i = 0; i < box->numChildren(); ++i) walk(*box->getChildAt(i));
    };
    walk(root);
    return out;
}

TEST_F(Battle, AHundredDefeatsLeaveNoDisplayObjectBehind) {
    auto bagOnEnemy = [&] {
        auto bag = std::make_shared<plat::MovieClip>();
        bag->name = "CoinFukuro";
        enemy()->addChild(bag);
    };
    // Counted with the hit gate shut for long enough that no popup, orb or bag is on its way
    // (the ticker goes on firing).
    // Both counts on the same ordinary stage, with no boss road under way.
    auto settle = [&] {
        g.stopNextEnemy();
        g.endWarning(false);
        g.stopBossCountDown();
        g.saveLocal("isRetire", false);
        g.saveLocal("stageNo", 1);
        g.updateStageTxt();
        g._isWarning = true;
        h.advance(8000);
    };
    defeat();
    settle();
    const long baseline = plat::DisplayObject::liveDisplayCount();
    const auto before = census(h.stage());
    g._isWarning = false;
    const double firstStage = stored("stageNo");
    for (int i = 0; i < 100; ++i) {
        if (i % 10 == 0) bagOnEnemy();
        g._isEnemyDead = false;
        g.attackTap(g.getMyShellCache(1));
        defeat();
        // The next enemy at once, in place of the 1.8-s wait.
        h.advance(250);
        g.stopNextEnemy();
        g.resetEnemyHp();
        g.callBack_enemyStart();
        h.frames(1);
    }
    EXPECT_GE(stored("stageNo"), firstStage + 100) << "the ticker's shots defeat some enemies too";
    settle();
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), baseline);
    const auto after = census(h.stage());
    for (auto& [name, n] : after) EXPECT_EQ(n, before.count(name) ? before.at(name) : 0) << name;
}

TEST_F(Battle, TheSettingButtonOpensTheSettingsOverTheTabBar) {
    ASSERT_TRUE(h.tapOn("Game2.BtnSetting"));
    h.advance(300);
    EXPECT_FALSE(h.find("Game2")->visible);
    EXPECT_TRUE(h.find("Setting")->visible);
    EXPECT_TRUE(h.find("Tab")->visible);
    EXPECT_EQ(g.root2->getChildIndex(h.find("Tab").get()),
              static_cast<long>(g.root2->numChildren()) - 1);
}

TEST_F(Battle, TheHealButtonRefreshesTheLuckyBagsGemCountToo) {
    auto bagGems = std::dynamic_pointer_cast<plat::TextField>(h.find("Gacha._txt"));
    ASSERT_TRUE(bagGems);
    // Gems that came in without a refresh (a reward, a restore).
    g.saveLocal("gem", 7);
    const plat::Rect heal = h.find("Game2.BtnHeal")->getBounds(nullptr);
    h.tap(heal.x + heal.w / 2, heal.y + 5);  // near its top edge, above the tab bar
    h.advance(300);
    auto healTxt = std::dynamic_pointer_cast<plat::TextField>(h.find("Game2.BtnHeal._txt"));
    EXPECT_EQ(healTxt->text(), "x" + std::to_string(g.loadNumLocal("gem")));
    EXPECT_NE(bagGems->text().find(std::to_string(g.loadNumLocal("gem"))), std::string::npos)
        << bagGems->text();
}

void battleScreenshot(const char* lang) {
    test::HarnessOptions o;
    o.language = lang;
    test::Harness h(o);
    h.closeFirstBootScreens();
    h.press(420, 700);
    h.advance(300);
    h.release(420, 700);
    h.advance(900);
    h.screenshot(std::string("battle_") + lang);
}

TEST(BattleScreenshot, InBothLanguages) {
    battleScreenshot("ja-JP");
    battleScreenshot("en-US");
}

}  // namespace
