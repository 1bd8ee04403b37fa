// The skills as a player meets them: the strip of fourteen buttons, presses that fire or are
// refused, cooldowns on the game clock (also over a reboot), the paid heal, the skill hit, the
// boosts and the auto tap, the boss time extension and the attack skills' field objects.

#include "battle/skills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/store.h"

namespace {

using plat::Value;

// boot writes its values here before the game starts on the same directory, so this has to be the
// very path the game opens; under another name the seeded levels and gems would not be seen.
std::string storeFile(const std::string& dataDir) {
    return dataDir + "/air.quillmox.zephal.vez2.idle.store";
}

// A later boot over a store holding `values` (so the battle starts at once).
class Skills : public ::testing::Test {
  protected:
    // The harness goes first, so that no running game still has the directory when it is deleted.
    // Tests that boot in a loop have removed their last directory already; removing a missing path
    // is no error. An empty `dir` means the test never booted.
    ~Skills() override {
        h.reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // With `fresh`, a new directory gets a store holding the defaults below and then `values`;
    // without it, `values` is ignored and the game starts on the directory of the boot before. A
    // test that boots again resets `h` first, so that two games never share one store.
    void boot(std::vector<std::pair<std::string, Value>> values, const std::string& lang = "en-US",
              bool fresh = true) {
        if (fresh) {
            dir = test::makeTempDir("skills");
            plat::Store store(storeFile(dir));
            store.data()->set("bootCount", 1);
            store.data()->set("isSE", true);
            store.data()->set("isBGM", true);
            // This tap level is the base of the damage figures below: with skill 1 at level 1 it
            // makes a skill hit of 2,500.
            store.data()->set("lv1", 25);
            // Set after the defaults, so a test can replace one of them, as the shot-of-seven test
            // does with `lv1`.
            for (auto& [k, v] : values) store.data()->set(k, v);
            // The harness reads the store from disk, so everything has to be written out before it
            // is built.
            store.flush();
        }
        test::HarnessOptions o;
        o.dataDir = dir;
        o.language = lang;
        h = std::make_unique<test::Harness>(o);
        // The directory has to outlast `h.reset()`, because the reboot test starts a second game
        // on it.
        h->keepData();
        ensureBattleParts();
        h->frames(2);
        // Drops the sounds of the start-up and of the enemy's entry, so that `played` reports only
        // what the test itself causes.
        h->platform().sound().clearLog();
    }
    // Once the first enemy has come in, it holds still where the test puts it, and the
    // battle's own auto-fire rests, so that only the skills deal damage.
    void ensureBattleParts() {
        h->advance(2000);
        g().RT(Value(plat::ObjectRef(enemy())));
        g().RT(Value(plat::ObjectRef(g()._p->getChildByName("TapHit"))));
        for (auto* pool : {&g()._myShellCache1, &g()._myShellCache2, &g()._myShellCache3})
            for (auto& shell : *pool) g().resetShell(shell);
        enemy()->x = 0;
        enemy()->y = -200;
        enemy()->scaleX = enemy()->scaleY = g()._scale;
        enemy()->rotation = 0;
        shooter()->x = 0;
        shooter()->y = 250;
        ASSERT_FALSE(g()._isEnemyDead);
        // Far more than the skills here can take off, so the enemy falls only when a test wants it
        // to. Whole numbers of this size are exact in a double, so the tests can compare HP
        // differences with EXPECT_EQ.
        g()._enemy_hp = g()._enemy_hp_max = 1e12;
    }

    GameMain& g() { return h->game(); }
    plat::DisplayRef enemy() { return g()._p->getChildByName("Enemy"); }
    plat::DisplayRef shooter() { return g()._p->getChildByName("BtnMain"); }
    // Skill ids run from 1 to 14 while the vector starts at 0; `at` throws on an id outside that
    // range.
    plat::ClipRef btn(int id) { return g()._wazaBtns.at(id - 1); }
    std::string txt(int id) {
        return std::dynamic_pointer_cast<plat::TextField>(btn(id)->getChildByName("_txt"))
            ->htmlText();
    }
    plat::DisplayRef mask(int id) { return btn(id)->getChildByName("Mask"); }
    // The mask's distance below its home, in heights.
    double maskDrop(int id) {
        // 0 is home, the ready look, and 1 is a full height down, as just after firing. Skill 1
        // halfway through its 600 s gives 0.5. The clip carries its own home position and height
        // as `dy` and `dh`.
        auto m = mask(id);
        return (m->y - m->get("dy").toNumber()) / m->get("dh").toNumber();
    }
    // Presses the button with a finger when it shows on the strip, else through its press
    // rule; then lets the 0.18-s press delay pass.
    void press(int id) {
        auto b = btn(id);
        // Only the first four buttons are tapped on screen; the others go straight to the press
        // handler with the object stored on the button, so their tests don't depend on where the
        // strip stands.
        if (b->visible && id <= 4) {
            plat::Rect r = b->getBounds(nullptr);
            h->tap(r.x + r.w / 2, r.y + r.h * 0.3);
        } else {
            g().onWazaPress(b->get("o").object());
        }
        // Part of every timing below: when `press` returns, the press is already 200 ms old. That
        // is why tests compare a cooldown's end with `now() - 200`, and why a further 600 ms means
        // 0.8 s after the press.
        h->advance(200);
    }
    // The names of the sounds started since the last `clearLog`, in log order, with repeats kept.
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const auto& e : h->platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play) out.push_back(e.name);
        return out;
    }
    bool played(const std::string& name) {
        auto p = plays();
        return std::find(p.begin(), p.end(), name) != p.end();
    }
    std::string caption() { return g()._com_txt ? g()._com_txt->htmlText() : ""; }
    // The stored end of a cooldown in milliseconds, on the same clock as `now()`. The value 1 lies
    // far in the past and so means ready; tests store it to make a skill ready without paying for
    // a heal.
    double goal(int id) { return g().loadLocal("wazaGoal" + std::to_string(id)).toNumber(); }
    double now() { return g().getNowTime(); }
    // Runs frames for `ms`, calling `each` after every frame.
    template <class F>
    void run(double ms, F each) {
        // Time passes in whole frames of 1/60 s, so 400 ms is 24 frames. Looking after every frame
        // catches captions and sounds that would be gone by the end of a single long advance.
        const int n = static_cast<int>(std::round(ms / (1000.0 / 60)));
        for (int i = 0; i < n; ++i) {
            h->frames(1);
            each();
        }
    }
    // Looks only at the direct children of the battle field. The references returned keep their
    // clips alive after the field has dropped them, so a test for removal has to call this again
    // and not look at an old list.
    std::vector<plat::DisplayRef> fieldObjects(const std::string& cls) {
        std::vector<plat::DisplayRef> out;
        for (auto& c : g()._p->children())
            if (auto m = std::dynamic_pointer_cast<plat::MovieClip>(c); m && m->className() == cls)
                out.push_back(c);
        return out;
    }

    std::string dir;
    std::unique_ptr<test::Harness> h;
};

// ---------------------------------------------------------------- the strip

TEST_F(Skills, AFreshGameShowsFourteenLockedSkillsAndRefusesAPress) {
    for (const char* lang : {"en-US", "ja-JP"}) {
        boot({}, lang);
        const bool en = std::string(lang) == "en-US";
        ASSERT_EQ(g()._wazaBtns.size(), 14u);
        for (int id = 1; id <= 14; ++id) {
            // Frame 1 is the locked look; an owned skill shows frame id + 1, so skill 1 moves to
            // frame 2.
            EXPECT_EQ(btn(id)->currentFrame(), 1) << id;
            EXPECT_EQ(txt(id), "<font color='#000000'>" + std::string(en ? "Skill" : "スキル") +
                                   std::to_string(id) + "</font>");
            EXPECT_EQ(g().loadLocal("wazaLv" + std::to_string(id)).toNumber(), 0);
            EXPECT_TRUE(g().isValidWazaTime(id)) << "a first set-up makes every skill ready";
        }
        h->screenshot(std::string("skills_fresh_") + (en ? "en" : "ja"));
        // A first set-up has already stored an end for the cooldown, so the refusal is checked
        // against that value and not against zero.
        const double before = goal(1);
        press(1);
        EXPECT_NE(caption().find(en ? "Unacquired" : "福袋"), std::string::npos);
        EXPECT_TRUE(played("SE_select"));
        EXPECT_TRUE(played("SE_cancel"));
        EXPECT_EQ(goal(1), before) << "nothing is stored";
        // The next pass overwrites `dir`, and the destructor removes only the last one, so each
        // pass cleans up after itself.
        h.reset();
        std::filesystem::remove_all(dir);
    }
}

// Three states side by side: skill 1 has no running phase and goes straight to its cooldown, skill
// 2 is still in its 16-s run, and skill 3 was never pressed.
TEST_F(Skills, OwnedSkillsShowReadyRunningAndChargingInBothLanguages) {
    for (const char* lang : {"en-US", "ja-JP"}) {
        std::vector<std::pair<std::string, Value>> all;
        for (int id = 1; id <= 14; ++id) all.push_back({"wazaLv" + std::to_string(id), 1});
        boot(all, lang);
        const bool en = std::string(lang) == "en-US";
        press(1);
        press(2);
        h->advance(3000);
        // Two presses and 3 s make about 3.4 s, so some 596.6 s of the 600 are left, shown rounded
        // down as 9:56.
        EXPECT_EQ(txt(1), "9:56");
        EXPECT_EQ(txt(2), en ? "<font color='#FF0000'>invocation!</font>"
                             : "<font color='#FF0000'>発動中!</font>");
        EXPECT_EQ(txt(3), "<font color='#0000FF'>GO!</font>");
        for (int id = 1; id <= 14; ++id) {
            EXPECT_EQ(btn(id)->currentFrame(), id + 1);
            auto title =
                std::dynamic_pointer_cast<plat::MovieClip>(btn(id)->getChildByName("Title"));
            EXPECT_EQ(title->currentFrame(), en ? 2 : 1) << id;
        }
        h->screenshot(std::string("skills_owned_") + (en ? "en" : "ja"));
        h.reset();
        std::filesystem::remove_all(dir);
    }
}

// Zero, NaN and text as a cooldown's end are all replaced by 1, the ready value. A level of NaN,
// text or a negative number counts as not owned.
TEST_F(Skills, UnusableStoredValuesNeverCrashAndReadAsNotOwnedOrReady) {
    boot({{"wazaGoal1", 0},
          {"wazaGoal2", NAN},
          {"wazaGoal3", "soon"},
          {"wazaLv2", NAN},
          {"wazaLv3", "many"},
          {"wazaLv4", -2},
          {"wazaLv5", 1},
          {"wazaGoal5", -50}});
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(goal(id), 1) << id;
        EXPECT_TRUE(g().isValidWazaTime(id));
    }
    for (int id : {2, 3, 4}) {
        // Asks whether the level is above zero instead of comparing it with 0, so that a NaN, for
        // which every ordering comparison is false, would count as not owned too.
        EXPECT_EQ(g().wazaLevel(id) > 0, false) << id;
        EXPECT_EQ(btn(id)->currentFrame(), 1) << id;
    }
    EXPECT_EQ(txt(5), "<font color='#0000FF'>GO!</font>") << "a past end is ready";
}

TEST_F(Skills, ACooldownCountsDownOnTheGameClockAndRunsOnOverAReboot) {
    boot({{"wazaLv1", 1}});
    EXPECT_EQ(txt(1), "<font color='#0000FF'>GO!</font>");
    press(1);
    // Skill 1 charges for ten minutes. The tolerance covers the 200 ms that `press` lets pass.
    EXPECT_NEAR(goal(1), now() + 600000, 250);
    EXPECT_EQ(btn(1)->get("isValid").toBool(), false);
    h->advance(800);
    EXPECT_EQ(txt(1), "9:59");
    // One second of 600 has gone, so the exact drop is about 0.998, within the tolerance.
    EXPECT_NEAR(maskDrop(1), 1, 0.01) << "a full height down just after firing";
    EXPECT_EQ(std::dynamic_pointer_cast<plat::MovieClip>(btn(1)->getChildByName("Rainbow"))
                  ->currentFrame(),
              2);

    // A press while charging is refused with its caption.
    h->platform().sound().clearLog();
    const double stored = goal(1);
    press(1);
    EXPECT_NE(caption().find("Now Charging..."), std::string::npos);
    EXPECT_TRUE(played("SE_cancel"));
    EXPECT_EQ(goal(1), stored);

    // A cooldown end further ahead than the cooldown (the clock went back) keeps the mask at
    // a full height.
    g().saveLocal("wazaGoal1", now() + 3 * 600000.0);
    h->advance(400);
    // The stored end is three cooldowns away, which would put the mask about three heights down if
    // the ratio were not capped; the tight tolerance shows that it is.
    EXPECT_NEAR(maskDrop(1), 1, 1e-9);
    g().saveLocal("wazaGoal1", stored);

    // Over a reboot, five minutes later by the phone's clock.
    g().flushLocal();
    h.reset();
    boot({}, "en-US", false);
    // `stored - 600000` is the moment of firing. Subtracting `now()` brings the new game's clock
    // back to it, whatever time that game started with, and the rest sets it five minutes later.
    // After 400 ms more, 4:59 is left and the mask is half way.
    h->platform().virtualClock()->shiftWallClock(stored - 600000 - now() + 5 * 60000);
    h->advance(400);
    EXPECT_EQ(txt(1).substr(0, 2), "4:");
    EXPECT_NEAR(maskDrop(1), 0.5, 0.01);

    // "GO!" once at the end: the ready look is applied at the first refresh past the end.
    int goes = 0;
    std::string last;
    // Leaves about 0.6 s of the cooldown, so its end falls inside the 2 s watched below.
    h->platform().virtualClock()->shiftWallClock(5 * 60000 - 1000);
    run(2000, [&] {
        // Counts changes into the ready text, not frames that show it, so a label flickering
        // between the time and "GO!" would give more than 1.
        if (txt(1) != last && txt(1).find("GO!") != std::string::npos) ++goes;
        last = txt(1);
    });
    EXPECT_EQ(goes, 1);
    EXPECT_TRUE(btn(1)->get("isValid").toBool());
    EXPECT_NEAR(maskDrop(1), 0, 1e-9);
}

// The single gem pays for both charging skills at once. The button then stays hidden until the
// next enemy, even after the skill buttons have finished popping back.
TEST_F(Skills, AHealMakesEverySkillReadyForOneGemOncePerEnemy) {
    boot({{"wazaLv1", 1}, {"wazaLv2", 1}, {"gem", 1}});
    press(1);
    press(2);
    ASSERT_FALSE(g().isValidWazaTime(1));
    h->platform().sound().clearLog();
    // Near its top edge: the button sits just above the tab bar.
    const plat::Rect r = g()._p->getChildByName("BtnHeal")->getBounds(nullptr);
    h->tap(r.x + r.w / 2, r.y + 5);
    h->advance(300);
    EXPECT_EQ(g().loadLocal("gem").toNumber(), 0);
    EXPECT_NE(caption().find("1→0"), std::string::npos);
    EXPECT_TRUE(played("VO_pomrin_kaihuku"));
    EXPECT_TRUE(played("SE_kaihuku"));
    auto heal = g()._p->getChildByName("BtnHeal");
    EXPECT_FALSE(heal->visible) << "until the next enemy";
    h->advance(1200);
    for (int id : {1, 2}) EXPECT_EQ(txt(id), "<font color='#0000FF'>GO!</font>") << id;
    EXPECT_NEAR(btn(14)->scaleX, 1, 1e-9) << "every button has popped back";
    EXPECT_FALSE(heal->visible);
    // Takes off all the HP that is left, which defeats the enemy at once; 4 s are enough for the
    // next one to come in.
    g().updateEnemyHP(g()._enemy_hp);
    h->advance(4000);
    EXPECT_TRUE(heal->visible) << "the next enemy brings it back";

    // The running power-up goes on to its own end: 16 s from its firing.
    EXPECT_EQ(g()._powRate, 10);
}

// Each case isolates one reason. The first two have gems enough but nothing charging; the last two
// have a charging skill, so only the unusable gem count can refuse the heal.
TEST_F(Skills, AHealIsRefusedWithNothingToRechargeOrNoUsableGems) {
    struct Case {
        const char* what;
        Value level, gem;
        bool fire;
    };
    for (const Case& c : {Case{"nothing owned", 0, 3, false}, Case{"all ready", 1, 3, false},
                          Case{"gems as text", 1, "lots", true}, Case{"NaN gems", 1, NAN, true}}) {
        boot({{"wazaLv1", c.level}, {"gem", c.gem}});
        if (c.fire) press(1);
        // Compared as text, because a NaN never equals itself and a comparison of numbers would
        // fail though nothing had changed.
        const std::string before = g().loadLocal("gem").toText();
        EXPECT_FALSE(g().healAllSkill()) << c.what;
        EXPECT_EQ(g().loadLocal("gem").toText(), before) << c.what;
        if (!c.fire) {
            EXPECT_NE(caption().find("All skill is\nready"), std::string::npos) << c.what;
        }
        h.reset();
        std::filesystem::remove_all(dir);
    }
}

// ---------------------------------------------------------------- the skill hit

TEST_F(Skills, TheSkillHitScalesWithTheTapLevelSkillOneAndTheSword) {
    struct Case {
        double wazaLv1;
        bool sword;
        double rate;
        double hit;
        const char* shown;
    };
    // The figures fit 25 x (90 + 10 x level of skill 1): 2,250 at level 0, 2,500 at level 1 and
    // 3,000 at level 3. The sword doubles the hit and the rate multiplies it: 777 x 2,500 =
    // 1,942,500.
    for (const Case c : {Case{1, false, 1, 2500, "2,500"}, Case{3, false, 1, 3000, "3,000"},
                         Case{0, false, 1, 2250, "2,250"}, Case{1, true, 1, 5000, "5,000"},
                         Case{1, false, 777, 1942500, "1,942,500"}}) {
        boot({{"wazaLv1", c.wazaLv1}, {"item_double_sword", c.sword}});
        const double hp = g()._enemy_hp;
        // The return value is the damage as the caption prints it, with thousands separators; the
        // HP is taken off within the same call.
        EXPECT_EQ(g().setSkillDamage(c.rate, true), c.shown);
        EXPECT_EQ(hp - g()._enemy_hp, c.hit);
        h.reset();
        std::filesystem::remove_all(dir);
    }
}

// Covers the two times when a hit is dropped. A dropped hit returns an empty text and leaves the
// HP alone.
TEST_F(Skills, NoSkillHitLandsWhileTheEnemyIsDownOrTheWarningShows) {
    boot({{"wazaLv1", 1}});
    const double hp = g()._enemy_hp;
    g()._isWarning = true;
    EXPECT_EQ(g().setSkillDamage(1, true), "");
    g()._isWarning = false;
    // The bomb lands after the shots have defeated the enemy: its strike does nothing, and
    // the enemy falls once.
    EXPECT_EQ(g()._enemy_hp, hp);
    const double stage = g().loadLocal("stageNo").toNumber();
    press(1);
    // `press` returned 0.2 s after the press and the strike comes at 0.92 s, so the enemy falls
    // while the bomb is still on its way.
    g().updateEnemyHP(g()._enemy_hp);
    ASSERT_TRUE(g()._isEnemyDead);
    h->platform().sound().clearLog();
    h->advance(1500);
    EXPECT_FALSE(played("SE_bom_big"));
    EXPECT_EQ(caption().find("BOMB!!</font>\n"), std::string::npos);
    // Exactly one stage further: a strike that counted on the fallen enemy could move the stage on
    // a second time.
    EXPECT_EQ(g().loadLocal("stageNo").toNumber(), stage + 1);
}

// Checks at 0.8 s and 1.1 s enclose the strike. Two more seconds then show that it doesn't repeat
// and that its clip has left the field.
TEST_F(Skills, TheBombStrikesOnceAt092Seconds) {
    boot({{"wazaLv1", 1}});
    const double hp = g()._enemy_hp;
    press(1);
    EXPECT_TRUE(played("SE_magic"));
    EXPECT_TRUE(played("VO_pomrin_bom"));
    h->advance(600);
    EXPECT_EQ(g()._enemy_hp, hp);
    h->advance(300);
    EXPECT_EQ(hp - g()._enemy_hp, 2500);
    EXPECT_NE(caption().find("BOMB!!</font>\n<font color='#FFFF00'>2,500 DMG</font>"),
              std::string::npos);
    EXPECT_TRUE(played("SE_bom_big"));
    h->advance(2000);
    EXPECT_EQ(hp - g()._enemy_hp, 2500);
    EXPECT_TRUE(fieldObjects("MC_bom_big").empty());
}

// ---------------------------------------------------------------- boosts and the auto tap

TEST_F(Skills, EachBoostRunsSixteenSecondsAndASecondFiringRunsFromItsOwnStart) {
    boot({{"wazaLv2", 1}, {"wazaLv3", 1}, {"wazaLv4", 1}, {"wazaLv5", 1}, {"gem", 5}});
    auto flags = [&] {
        return std::vector<double>{g()._powRate, g()._isHoming ? 1.0 : 0.0, g()._tapGoldRate,
                                   g()._speedRate};
    };
    // The presses follow each other by about 0.2 s, so the four runs end one after another. After
    // 15 s the oldest is about 15.8 s old and still on; one second later the youngest has passed
    // its 16 s too.
    for (int id : {2, 3, 4, 5}) press(id);
    EXPECT_EQ(flags(), (std::vector<double>{10, 1, 1, 10}));
    EXPECT_EQ(txt(2), "<font color='#FF0000'>invocation!</font>");
    h->advance(15000);
    EXPECT_EQ(flags(), (std::vector<double>{10, 1, 1, 10}));
    EXPECT_NE(txt(2).find("invocation!"), std::string::npos);
    h->advance(1000);
    EXPECT_EQ(flags(), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_NE(caption().find("end "), std::string::npos);
    EXPECT_EQ(txt(2).find(':') != std::string::npos, true) << "back to the cooldown";

    // Fired again after a heal, 8 s into its run: 16 s from the second firing.
    ASSERT_TRUE(g().healAllSkill());
    h->advance(1200);
    press(2);
    h->advance(8000);
    ASSERT_TRUE(g().healAllSkill());
    h->advance(1200);
    press(2);
    h->advance(8000);
    // The first of these two firings is now about 17.6 s old, past its own end, while the second
    // is only 8.2 s old. The boost would be off here if the earlier end were still pending.
    EXPECT_EQ(g()._powRate, 10) << "the first firing's end step never runs";
    // Brings the second firing to about 15.8 s; the 400 ms after that carry it past 16 s.
    h->advance(7600);
    EXPECT_EQ(g()._powRate, 10);
    h->advance(400);
    EXPECT_EQ(g()._powRate, 1);
}

// 140 is 20 times 7: the power-up's rate of 10 leaves a factor of 2 for the speed-up. The damage
// lands within `attackTap`, so no frame has to run between the call and the check.
TEST_F(Skills, PowerUpAndSpeedUpTogetherMakeAShotOfSevenDeal140) {
    boot({{"lv1", 7}, {"wazaLv2", 1}, {"wazaLv5", 1}});
    double hp = g()._enemy_hp;
    g().attackTap(nullptr);
    EXPECT_EQ(hp - g()._enemy_hp, 7);
    press(2);
    press(5);
    hp = g()._enemy_hp;
    g().attackTap(nullptr);
    EXPECT_EQ(hp - g()._enemy_hp, 140);
}

TEST_F(Skills, TheAutoTapFiresSixteenShotsASecondForSixteenSeconds) {
    boot({{"wazaLv6", 1}});
    press(6);
    auto bunsin = g()._p->getChildByName("Bunsin");
    EXPECT_TRUE(bunsin->visible);
    double endAt = -1;
    // Takes off the 200 ms spent in `press`, so that `endAt` counts from the press itself.
    const double start = h->platform().clock().runMs() - 200;
    run(18000, [&] {
        if (endAt < 0 && caption().find("end auto tap") != std::string::npos)
            endAt = h->platform().clock().runMs() - start;
    });
    const auto shots = g().skills->autoTapShots;
    // 16 shots a second for 16 s make 256 at most; the lower bound allows for a second's worth of
    // shots less.
    EXPECT_GE(shots, 240u);
    EXPECT_LE(shots, 256u);
    EXPECT_GE(endAt, 16000);
    EXPECT_LE(endAt, 16450);
    EXPECT_NEAR(bunsin->scaleX, 0, 1e-9);
    // The shots come from an animation, which has to be gone after the run and not merely hidden
    // with the figure.
    EXPECT_FALSE(h->platform().tweens().has(g()._bunsinAnime.get()));
}

// When the 15-s watch begins, the first run is about 8.8 s old and would end some 7 s into it. The
// second run ends only just after the watch, within the 2 s that follow.
TEST_F(Skills, ASecondAutoTapKeepsTheNewestStart) {
    boot({{"wazaLv6", 1}});
    press(6);
    h->advance(8000);
    // Makes the skill ready again by hand; the 400 ms after it let the button take up the new
    // state before the press.
    g().saveLocal("wazaGoal6", 1);
    h->advance(400);
    press(6);
    const auto before = g().skills->autoTapShots;
    bool ended = false;
    // Once seen, the end stays noted, even if another caption replaces it before the check.
    auto watch = [&] { ended = ended || caption().find("end auto tap") != std::string::npos; };
    run(15000, watch);
    EXPECT_FALSE(ended) << "the first run's end is gone";
    EXPECT_GE(g().skills->autoTapShots - before, 235u);
    run(2000, watch);
    EXPECT_TRUE(ended);
}

// ---------------------------------------------------------------- the boss time extension

TEST_F(Skills, TheTimeExtensionIsRefusedUnlessABossCountDownRuns) {
    boot({{"wazaLv14", 1}, {"stageNo", 5}});
    struct Case {
        const char* what;
        double stage;
        bool countDown;
        bool fires;
    };
    // The case that fires comes last, because it leaves skill 14 charging for an hour and any
    // later press would be refused for that reason.
    for (const Case c : {Case{"an ordinary stage", 5, false, false},
                         Case{"a boss stage before its count-down", 6, false, false},
                         Case{"the boss fight", 6, true, true}}) {
        g().saveLocal("stageNo", c.stage);
        if (c.countDown) g().T(Value(g()._startBossCountDownAnime), plat::record({{"t", 30}}));
        h->platform().sound().clearLog();
        const double before = goal(14);
        press(14);
        EXPECT_EQ(played("SE_cancel"), !c.fires) << c.what;
        EXPECT_EQ(played("VO_pomrin_time_extend"), c.fires) << c.what;
        if (c.fires) {
            EXPECT_NEAR(goal(14), now() - 200 + 3600000, 50) << c.what;
        } else {
            EXPECT_EQ(goal(14), before) << c.what;
        }
    }
    g().RT(Value(g()._startBossCountDownAnime));
}

// Goes through the whole change from stage 5 to the boss. A press is refused in the gap after the
// defeat and during the warning, and costs no cooldown; it counts only once the count-down runs.
TEST_F(Skills, TheTimeExtensionLengthensTheRunningBossCountDown) {
    boot({{"wazaLv14", 1}, {"stageNo", 5}, {"item_efz", true}, {"gem", 3}});
    auto refused = [&](const char* when) {
        h->platform().sound().clearLog();
        const double before = goal(14);
        press(14);
        EXPECT_TRUE(played("SE_cancel")) << when;
        EXPECT_EQ(goal(14), before) << when;
    };
    g().updateEnemyHP(g()._enemy_hp);  // stage 5 falls; the boss of stage 6 follows
    h->advance(500);
    refused("between the defeat and the warning");
    h->advance(2000);
    ASSERT_TRUE(g()._isWarning);
    refused("during the warning");
    h->advance(3000);
    ASSERT_FALSE(g()._isWarning);
    EXPECT_EQ(g()._boss_sec, 45);
    press(14);
    EXPECT_EQ(g()._boss_sec, 55);
    EXPECT_NEAR(goal(14), now() - 200 + 3600000, 50);
    ASSERT_TRUE(g().healAllSkill());
    h->advance(1200);
    press(14);
    // `_boss_sec` is the full length counted from the start, not the time left. So 45 grows by 10
    // for each use, to 55 and 65, and the time that passed between the two presses doesn't show.
    EXPECT_EQ(g()._boss_sec, 65) << "two uses from the same start";
}

// ---------------------------------------------------------------- attack skills

TEST(SkillSlot, TheResultDecidesTheRateAndTheHighlights) {
    struct Case {
        int d1, d2, d3, rate;
        std::uint32_t bg;
        bool lit[3];
    };
    // Three sevens give 777, three of another digit 32, a pair 6 and no match 3. The pair may
    // stand apart: 3, 5, 3 lights the first and third reels.
    for (const Case c : {Case{7, 7, 7, 777, 0xFF0000, {true, true, true}},
                         Case{4, 4, 4, 32, 0xFF8800, {true, true, true}},
                         Case{3, 3, 5, 6, 0xFFFF00, {true, true, false}},
                         Case{3, 5, 3, 6, 0xFFFF00, {true, false, true}},
                         Case{1, 2, 3, 3, 0xFFFFFF, {false, false, false}}}) {
        auto r = GameMain::slotResult(c.d1, c.d2, c.d3);
        EXPECT_EQ(r.rate, c.rate) << c.d1 << c.d2 << c.d3;
        // The background matters only for a win, so the white in the last row is never compared.
        if (c.rate != 3) {
            EXPECT_EQ(r.bg, c.bg);
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(r.lit[k], c.lit[k]) << c.d1 << c.d2 << c.d3 << k;
    }
}

TEST_F(Skills, TheSlotStopsItsReelsInTurnAndStrikesAtTheirRate) {
    boot({{"wazaLv1", 1}, {"wazaLv10", 1}}, "ja-JP");
    const double hp = g()._enemy_hp;
    press(10);
    auto slots = fieldObjects("MC_777");
    ASSERT_EQ(slots.size(), 1u);
    auto slot = std::dynamic_pointer_cast<plat::MovieClip>(slots[0]);
    int clicks = 0;
    // Ends about 4.8 s after the press: the reels have stopped and the strike has landed, but the
    // clip is still there to be read. Clearing the log after every frame counts each click once.
    run(4600, [&] {
        for (auto& e : h->platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play && e.name == "SE_slot") ++clicks;
        h->platform().sound().clearLog();
    });
    EXPECT_GE(clicks, 15);
    EXPECT_LE(clicks, 25);
    int d[3];
    // Frame 1 of a reel shows 0, so the digit is the frame less one. The digits are random, hence
    // the expected damage is worked out from what the reels show.
    for (int k = 0; k < 3; ++k)
        d[k] = std::dynamic_pointer_cast<plat::MovieClip>(
                   slot->getChildByName("n" + std::to_string(k + 1)))
                   ->currentFrame() -
               1;
    const auto r = GameMain::slotResult(d[0], d[1], d[2]);
    EXPECT_EQ(hp - g()._enemy_hp, 2500.0 * r.rate);
    EXPECT_NE(caption().find("ボムx" + std::to_string(r.rate) + "倍!!"), std::string::npos);
    h->advance(1000);
    EXPECT_TRUE(fieldObjects("MC_777").empty()) << "removed 5 s after firing";
}

TEST_F(Skills, MinesHitAtOnceThenOnContactUntilTheyShrink) {
    boot({{"wazaLv1", 1}, {"wazaLv8", 1}});
    const double hp = g()._enemy_hp;
    press(8);
    EXPECT_EQ(hp - g()._enemy_hp, 2500) << "one immediate hit";
    h->advance(500);
    auto mines = fieldObjects("MC_zirai");
    ASSERT_EQ(mines.size(), 3u);
    // 0.7 s after the first throw it has landed; the enemy stands on it.
    enemy()->x = mines[0]->x;
    enemy()->y = mines[0]->y;
    // From 0.7 s to 0.75 s the enemy stands on the mine without effect; the next 100 ms pass the
    // 0.8 s at which it can go off.
    h->advance(50);
    EXPECT_EQ(hp - g()._enemy_hp, 2500) << "not before 0.8 s";
    h->advance(100);
    EXPECT_EQ(hp - g()._enemy_hp, 5000);
    // Moves the enemy out of reach, so that the other two mines can't add hits to the sums that
    // follow.
    enemy()->x = 2000;
    EXPECT_NE(caption().find("Mine!"), std::string::npos);
    EXPECT_EQ(std::dynamic_pointer_cast<plat::MovieClip>(mines[0])->currentFrame(), 2);
    h->advance(2500);
    EXPECT_EQ(hp - g()._enemy_hp, 5000) << "a mine goes off once";
    // A mine that starts to shrink never goes off.
    h->advance(5100);  // 8.05 s after the last throw
    auto left = fieldObjects("MC_zirai");
    ASSERT_FALSE(left.empty());
    enemy()->x = left[0]->x;
    enemy()->y = left[0]->y;
    h->advance(100);
    EXPECT_EQ(hp - g()._enemy_hp, 5000);
    h->advance(500);
    EXPECT_TRUE(fieldObjects("MC_zirai").empty());
}

// Contact lasts 0.4 s: one hit at the first touch and one 0.25 s later, while a third would need
// 0.5 s. That makes 2 x 2,500 = 5,000. Before and after, the enemy is kept far away.
TEST_F(Skills, TheBallHitsAtMostOnceAQuarterSecond) {
    boot({{"wazaLv1", 1}, {"wazaLv9", 1}});
    const double hp = g()._enemy_hp;
    enemy()->x = 5000;
    press(9);
    auto balls = fieldObjects("MC_soccer");
    ASSERT_EQ(balls.size(), 1u);
    h->advance(1200);
    EXPECT_EQ(g()._enemy_hp, hp);
    // The enemy rides on the ball for 0.4 s.
    run(400, [&] {
        enemy()->x = balls[0]->x;
        enemy()->y = balls[0]->y;
    });
    enemy()->x = 5000;
    EXPECT_EQ(hp - g()._enemy_hp, 5000);
    EXPECT_NE(caption().find("Soccer Hit!"), std::string::npos);
    h->advance(10500);
    EXPECT_TRUE(fieldObjects("MC_soccer").empty());
}

// A quarter of 10 is 2.5, rounded up to 3, which leaves 7. A quarter of 1 rounds up to 1, so the
// last point falls and the stage moves on; rounded down, the strike would take nothing from such
// an enemy.
TEST_F(Skills, QuarterHpTakesACeilingQuarter) {
    struct Case {
        double hp, left;
    };
    for (const Case c : {Case{10, 7}, Case{1, 0}}) {
        boot({{"wazaLv1", 1}, {"wazaLv12", 1}});
        // Only the current HP changes and the maximum stays at 1e12, so the result also shows that
        // the quarter is taken from what is left.
        g()._enemy_hp = c.hp;
        press(12);
        const double stage = g().loadLocal("stageNo").toNumber();
        h->advance(1800);
        EXPECT_EQ(g()._enemy_hp, c.left) << c.hp;
        EXPECT_EQ(g().loadLocal("stageNo").toNumber(), stage + (c.left == 0 ? 1 : 0)) << c.hp;
        EXPECT_TRUE(fieldObjects("MC_zolvetta").empty());
        h.reset();
        std::filesystem::remove_all(dir);
    }
}

TEST_F(Skills, TheParadeHitsFourTimesAlsoBehindAnotherTab) {
    boot({{"wazaLv1", 1}, {"wazaLv11", 1}});
    const double hp = g()._enemy_hp;
    press(11);
    EXPECT_TRUE(played("SE_run"));
    h->advance(1000);
    // Hides the battle field, as another tab does, after about 1.2 s of the parade. The hits still
    // have to add up to four, but no caption may appear.
    g()._p->visible = false;
    h->advance(7000);
    EXPECT_EQ(hp - g()._enemy_hp, 4 * 2500);
    EXPECT_EQ(caption().find("Monster dance"), std::string::npos) << "no captions while away";
    g()._p->visible = true;
}

TEST_F(Skills, TheBodyAttackReturnsToWhereTheShooterStoodAtFiring) {
    boot({{"wazaLv1", 1}, {"wazaLv7", 1}});
    const double hp = g()._enemy_hp;
    // Away from the fixture's own x of 0, so a return to a fixed middle position would be noticed.
    shooter()->x = -120;
    press(7);
    EXPECT_TRUE(shooter()->get("isBodyAttack").toBool());
    h->advance(800);
    EXPECT_EQ(hp - g()._enemy_hp, 5000) << "a double skill hit";
    EXPECT_FALSE(shooter()->get("isBodyAttack").toBool());
    EXPECT_NEAR(shooter()->x, -120, 1e-6);
    EXPECT_NEAR(shooter()->y, 250, 1e-6);
}

// Counts the live display objects before and after one round of all the attack skills together. An
// object that a skill fails to release makes the second count higher.
TEST_F(Skills, EveryAttackSkillLeavesNoDisplayObjectBehind) {
    std::vector<std::pair<std::string, Value>> all;
    for (int id = 1; id <= 14; ++id) all.push_back({"wazaLv" + std::to_string(id), 1});
    boot(all);
    // The first round warms the caches up (text rasters, pooled clips, character pictures);
    // the second counts.
    long live = 0;
    for (int round = 0; round < 2; ++round) {
        h->advance(1000);
        if (round == 1) live = plat::DisplayObject::liveDisplayCount();
        // Both rounds draw the same parade, so that the character pictures' cache holds the
        // same pictures after each.
        h->platform().random().seed(777);
        for (int id : {1, 7, 8, 9, 10, 11, 12}) {
            // The round is shorter than the cooldowns, so the skills are made ready by hand for
            // the second one. `startSkill` takes the index from 0, hence the id less one.
            g().saveLocal("wazaGoal" + std::to_string(id), 1);
            g().startSkill(id - 1);
        }
        // Long enough for every effect to finish, including the ball, which is gone about 12 s
        // after its firing.
        h->advance(13000);
    }
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), live);
}

}  // namespace
