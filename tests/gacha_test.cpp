// The lucky bag played through the tab bar: draws whose outcomes the random source is told in
// advance, the pity and its lag within a ten-draw, skills, cards and their pictures, refusals,
// two draws started on the same gems, leaving the tab during a ten-draw, stored rubbish, and
// the screen in both languages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/booted_suite.h"
#include "harness/dialog_probe.h"
#include "platform/ads.h"

namespace {

using test::findNamed;
using test::startPlaying;

using plat::Value;

// A free function because both the fixture and the screenshot test use it. A missing object is
// recorded as a failure and nothing is tapped, but the calling test goes on.
void tapObject(test::Harness& h, const plat::DisplayRef& o) {
    ASSERT_TRUE(o);
    auto b = o->getBounds(nullptr);
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
}

// Every draw's time: the button's delay, then the bag's 1.5 s.
constexpr double kToDraw = 180 + 1500;

// One booted game serves all tests of this suite, so whatever a test stores remains until SetUp
// overwrites it. The helpers are public because the cases of DrawRules are lambdas that receive
// the fixture as a Gacha&.
class Gacha : public test::BootedSuite<Gacha> {
  protected:
    // The base must run first: it creates the harness that startPlaying then takes past the start
    // screens.
    static void SetUpTestSuite() {
        BootedSuite<Gacha>::SetUpTestSuite();
        startPlaying(*harness_);
    }

  public:
    using BootedSuite<Gacha>::g;
    using BootedSuite<Gacha>::h;
    // Also called in the middle of tests to begin afresh, so it must not rely on the state it
    // finds. It leaves the lucky bag's tab before resetting the store; the next open() then enters
    // the tab with the new values. The store now holds one gem, level 1, no pity and no skills.
    void SetUp() override {
        closeDialogs();
        h().tapOn("Tab.Hit1");
        h().advance(500);
        g().saveLocal("gem", 1);
        g().saveLocal("exp", 0);
        g().saveLocal("gacyaLv", 1);
        g().saveLocal("gacyaNoitceLv", 1);
        g().saveLocal("gacyaPerHosei", 0);
        g().saveLocal("stageNo", 1);
        for (int k = 1; k <= 14; ++k) g().saveLocal("wazaLv" + std::to_string(k), 0);
    }
    void TearDown() override { closeDialogs(); }
    void closeDialogs() {
        // At most five dialogs, so one that refuses to close ends the loop instead of hanging the
        // suite. The 400 ms let a closing dialog go before the next is looked for.
        for (int i = 0; i < 5 && g().dialog; ++i) {
            tapObject(h(), findNamed(g().dialog, "BtnClose"));
            h().advance(400);
        }
    }
    void open() {
        h().tapOn("Tab.Hit3");
        h().advance(100);
    }
    // Sets skills 1 to upTo and leaves the others alone. It counts on SetUp having cleared all 14.
    void ownSkills(int upTo) {
        for (int k = 1; k <= upTo; ++k) g().saveLocal("wazaLv" + std::to_string(k), 1);
    }
    void press(const std::string& button) { tapObject(h(), h().find("Gacha." + button)); }
    // Presses a draw button and makes its draws come out as the values say (a value below
    // the miss per cent / 100 misses); returns once the prize is on show.
    void draw(const std::string& button, std::initializer_list<double> outcomes) {
        // The values are queued 100 ms before the draw and not at the press, so that other uses of
        // the random source during the 1.5 s do not take them. After the draw, 600 ms bring up the
        // prize.
        press(button);
        h().advance(kToDraw - 100);
        h().platform().random().queue(outcomes);
        h().advance(100 + 600);
    }
    double stored(const std::string& key) { return g().loadLocal(key).toNumber(); }
    std::string text(const std::string& path) {
        auto field = std::dynamic_pointer_cast<plat::TextField>(h().find("Gacha." + path));
        return field ? field->text() : "<none>";
    }
    std::string dialogText() {
        auto field = std::dynamic_pointer_cast<plat::TextField>(findNamed(g().dialog, "_txt"));
        return field ? field->text() : "<no dialog>";
    }
    int ownedSkills() {
        int n = 0;
        for (int k = 1; k <= 14; ++k) n += stored("wazaLv" + std::to_string(k)) > 0;
        return n;
    }
    // The experience of one hour at a stage, with the fraction dropped before the 60 minutes are
    // multiplied in. For stage 11: 11 to the power 1.1 is about 13.98, times 5 is 69.9, floored
    // 69, times 60 gives 4140.
    double hour(double stage) { return std::floor(std::pow(stage, 1.1) * 5) * 60; }
};

// The edge cases of the draw rules, each as a whole play: set up, draw, look.
TEST_F(Gacha, DrawRules) {
    // A play as data: setUp changes the store after the common reset and before the tab opens,
    // outcomes are the random values in the order of the draws, and check looks at the store and
    // the screen while the prize is showing.
    struct Case {
        const char* name;
        std::function<void(Gacha&)> setUp;
        const char* button;
        std::vector<double> outcomes;
        std::function<void(Gacha&)> check;
    };
    const std::vector<Case> cases = {
        {"a new game's single win takes skill 1 and announces level 2",
         [](Gacha&) {},
         "BtnOK",
         {0.9},
         [](Gacha& t) {
             // 0.9 is not below the 0.50 chance of a miss, so the draw wins. The store changes at
             // once, but the panel keeps the old chance until the prize is closed with BtnEnd;
             // only then does it turn to skill 2 with 35%.
             EXPECT_EQ(t.text("InfoPanel.per2_txt"), "50%");  // as the draw found it
             EXPECT_EQ(t.stored("wazaLv1"), 1);
             EXPECT_EQ(t.ownedSkills(), 1);
             EXPECT_EQ(t.stored("gacyaLv"), 2);
             EXPECT_EQ(t.stored("gem"), 0);
             EXPECT_EQ(t.stored("exp"), 0);
             EXPECT_EQ(t.text("result_txt"), "スキルNo１\n「ぽむりんボム」！");
             t.press("BtnEnd");
             t.h().advance(400);
             EXPECT_NE(t.dialogText().find("福袋 Lv1→ 2"), std::string::npos) << t.dialogText();
             // The level last announced catches up with the real one once the notice is shown, so
             // the same level is not announced again.
             EXPECT_EQ(t.stored("gacyaNoitceLv"), 2);
             EXPECT_EQ(t.text("InfoPanel.name2_txt"), "スキルNo2「攻撃力UP」");
             EXPECT_EQ(t.text("InfoPanel.per2_txt"), "35%");
             EXPECT_EQ(t.text("InfoPanel.per1_txt"), "65%");
         }},
        {"a miss at stage 5 pays an hour and raises the pity",
         [](Gacha& t) { t.g().saveLocal("stageNo", 5); },
         "BtnOK",
         {0.1},
         [](Gacha& t) {
             // 0.1 is below 0.50, a miss. The stage is 5 but the pay is that of stage 11, 4140;
             // the ten-draw case, played at stage 1, pays the same rate.
             EXPECT_EQ(t.stored("exp"), t.hour(11));
             EXPECT_EQ(t.stored("gacyaPerHosei"), 1);
             EXPECT_EQ(t.stored("gacyaLv"), 1);
             EXPECT_EQ(t.ownedSkills(), 0);
             t.h().advance(700);  // the rate text comes last
             EXPECT_NE(t.g()._com_txt->text().find("50%→51%"), std::string::npos)
                 << t.g()._com_txt->text();
             t.press("BtnEnd");
             t.h().advance(400);
             EXPECT_FALSE(t.g().dialog);  // no level-up, no notice
             // The pity of 1 moves one point from the miss to the win: 49 and 51.
             EXPECT_EQ(t.text("InfoPanel.per2_txt"), "51%");
             EXPECT_EQ(t.text("InfoPanel.per1_txt"), "49%");
         }},
        {"within a ten-draw the pity counts one draw late",
         [](Gacha& t) { t.g().saveLocal("gem", 10); },
         "BtnOK10",
         // Two misses at 50; the third at 49 wins skill 1; the fourth, aiming at skill 2,
         // misses below 0.48: with 0.5 it wins (it would miss at the 63 skill 2 alone gives).
         {0.4, 0.4, 0.6, 0.5, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99},
         [](Gacha& t) {
             EXPECT_EQ(t.stored("gem"), 0);
             // Two misses and eight wins: skills 1 to 8, the level from 1 to 9. The pity stays at
             // 2, so within a ten-draw the wins do not reset it, and the two misses pay two hours.
             EXPECT_EQ(t.ownedSkills(), 8);
             EXPECT_EQ(t.stored("wazaLv2"), 1);
             EXPECT_EQ(t.stored("gacyaLv"), 9);
             EXPECT_EQ(t.stored("gacyaPerHosei"), 2);
             EXPECT_EQ(t.stored("exp"), 2 * t.hour(11));
         }},
        {"skill 14 at pity 93 cannot miss",
         [](Gacha& t) {
             t.ownSkills(13);
             t.g().saveLocal("gacyaLv", 14);
             t.g().saveLocal("gacyaNoitceLv", 14);
             t.g().saveLocal("gacyaPerHosei", 93);
         },
         "BtnOK",
         {0.0},
         [](Gacha& t) {
             // 0.0 is the lowest value the source can give. It still wins, so the pity must have
             // brought the chance of a miss down to nothing.
             EXPECT_EQ(t.stored("wazaLv14"), 1);
             EXPECT_EQ(t.stored("gacyaLv"), 15);
         }},
        {"with every skill the card wins, pays no experience and shows the factor",
         [](Gacha& t) {
             t.ownSkills(14);
             t.g().saveLocal("gacyaLv", 15);
             t.g().saveLocal("gacyaNoitceLv", 15);
         },
         "BtnOK",
         {0.9},
         [](Gacha& t) {
             EXPECT_EQ(t.stored("gacyaLv"), 16);
             EXPECT_EQ(t.stored("exp"), 0);
             EXPECT_EQ(t.text("result_txt"), "パワーUPキャラNo1！");
             EXPECT_EQ(t.text("result10_txt"), "タップ＆自動タップ強化：3倍");
         }},
        {"a ten-draw that wins skill 14 reveals it as a skill, then aims at cards",
         [](Gacha& t) {
             t.ownSkills(13);
             t.g().saveLocal("gem", 10);
             t.g().saveLocal("gacyaLv", 14);
             t.g().saveLocal("gacyaNoitceLv", 14);
             t.g().saveLocal("gacyaPerHosei", 93);
         },
         "BtnOK10",
         {0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99},
         [](Gacha& t) {
             // Ten wins raise the level from 14 to 24: skill 14 first, then nine cards. The first
             // place must show a skill's picture although the store already holds every skill by
             // the time it is revealed.
             EXPECT_EQ(t.stored("wazaLv14"), 1);
             EXPECT_EQ(t.stored("gacyaLv"), 24);
             auto first = std::dynamic_pointer_cast<plat::MovieClip>(
                 std::dynamic_pointer_cast<plat::DisplayContainer>(t.h().find("Gacha.pos1"))
                     ->getChildAt(0));
             auto second = std::dynamic_pointer_cast<plat::MovieClip>(
                 std::dynamic_pointer_cast<plat::DisplayContainer>(t.h().find("Gacha.pos2"))
                     ->getChildAt(0));
             EXPECT_EQ(first->currentFrame(), 15);
             EXPECT_EQ(second->currentFrame(), 18);
             EXPECT_EQ(t.text("InfoPanel.name2_txt"), "パワーUPキャラNo1");
         }},
        {"nine gems do not buy a ten-draw",
         [](Gacha& t) { t.g().saveLocal("gem", 9); },
         "BtnOK10",
         {},
         [](Gacha& t) {
             EXPECT_NE(t.dialogText().find("必要ぽむりん玉 : 10個\n現在のぽむりん玉 : 9個"),
                       std::string::npos)
                 << t.dialogText();
             // The refusal comes after the delay and must leave everything as it was: the gems,
             // the level, and the button ready for another press.
             EXPECT_EQ(t.stored("gem"), 9);
             EXPECT_TRUE(t.h().find("Gacha.BtnOK")->visible);
             EXPECT_EQ(t.stored("gacyaLv"), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order counts: common reset, the case's own values, then opening the tab, which reads
        // them.
        SetUp();
        c.setUp(*this);
        open();
        auto outcomes = c.outcomes;
        press(c.button);
        h().advance(kToDraw - 100);
        // The same steps as draw(), written out because the outcomes are a vector and cannot be
        // passed as an initializer list. They are queued one by one and used in that order.
        for (double r : outcomes) h().platform().random().queue({r});
        h().advance(100 + 600);
        c.check(*this);
        closeDialogs();
    }
}

TEST_F(Gacha, CardPicturesRepeatAfterTheTable) {
    // Rows repeat every 1226 levels: 1240 - 1226 is 14, and -3 + 1226 is 1223. A negative level
    // thus wraps round to the end of the table and does not become a negative index.
    EXPECT_EQ(g().getCharaGachaData(1240).row, 14u);
    EXPECT_EQ(g().getCharaGachaData(15).row, 15u);
    EXPECT_EQ(g().getCharaGachaData(15).name, "パワーUPキャラNo1");
    EXPECT_EQ(g().getCharaGachaData(-3).row, 1223u);
}

// The gems must be checked when the draw pays and not only when the button is pressed. Both parts
// start a second draw before the first has paid.
TEST_F(Gacha, TwoDrawsStartedOnTheSameGemsPayOnce) {
    // The second button within the first one's delay.
    g().saveLocal("gem", 10);
    open();
    press("BtnOK");
    h().advance(60);
    press("BtnOK10");
    h().advance(kToDraw + 1000);
    // 10 gems less 1 leave 9, too few for the ten-draw, which must be refused and not partly paid.
    EXPECT_EQ(stored("gem"), 9);
    // The outcome is left to chance here, but one draw leaves exactly one trace: a skill if it
    // won, a pity above zero if it missed. A sum of 2 would mean two draws.
    EXPECT_EQ(ownedSkills() + (stored("gacyaPerHosei") > 0), 1);
    EXPECT_NE(dialogText().find("10個"), std::string::npos);
    EXPECT_TRUE(h().find("Gacha.BtnEnd")->visible);
    closeDialogs();

    // A return to the tab and a second draw while the first is starting.
    SetUp();
    open();
    press("BtnOK");
    // 500 ms is past the button's delay but well before the draw at 1680, so the first draw is
    // still pending while the player leaves and comes back.
    h().advance(500);
    h().tapOn("Tab.Hit1");
    h().advance(100);
    open();
    press("BtnOK");
    h().advance(kToDraw + 1000);
    EXPECT_EQ(stored("gem"), 0);
    EXPECT_EQ(ownedSkills() + (stored("gacyaPerHosei") > 0), 1);
    EXPECT_NE(dialogText().find("必要ぽむりん玉 : 1個"), std::string::npos) << dialogText();
}

// A ten-draw settles everything in the store at once and then shows the ten results one after
// another. Leaving the tab may cancel only the showing; the prizes are already the player's.
TEST_F(Gacha, LeavingDuringATenDrawCancelsTheRevealsStillToCome) {
    g().saveLocal("gem", 10);
    open();
    press("BtnOK10");
    h().advance(kToDraw - 100);
    // All zeros, so every draw misses: even with the pity growing to its most, 0 stays below the
    // chance of a miss.
    h().platform().random().queue({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    h().advance(400);  // the first reveal is under way
    const double exp = stored("exp");
    EXPECT_EQ(exp, 10 * hour(11));  // every draw's store changes are made
    h().tapOn("Tab.Hit1");
    // Cleared after leaving, so every sound found later was made after the player had gone. The 15
    // s are longer than ten misses of 1 s each take to reveal.
    h().platform().sound().clearLog();
    h().advance(15000);
    for (auto& e : h().platform().sound().log())
        EXPECT_NE(e.name, "SE_cheer") << "a reveal ran after the player left";
    // Coming back must show the idle screen: ten empty places, the draw button and no prize text.
    // The second wait of 15 s shows that no old timer changes the buttons afterwards.
    open();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<plat::DisplayContainer>(
                      h().find("Gacha.pos" + std::to_string(i)))
                      ->numChildren(),
                  0u);
    EXPECT_FALSE(g()._gokouGacya);
    EXPECT_TRUE(h().find("Gacha.BtnOK")->visible);
    EXPECT_FALSE(h().find("Gacha.BtnEnd")->visible);
    EXPECT_EQ(text("result_txt"), "");
    EXPECT_EQ(h().find("Gacha.InfoPanel")->scaleX, 1);
    h().advance(15000);
    EXPECT_TRUE(h().find("Gacha.BtnOK")->visible);
}

TEST_F(Gacha, StoredRubbishReadsSafely) {
    // Gems that are not a number are none: no free draw.
    for (Value gem : {Value("lots"), Value(NAN), Value(-4)}) {
        // A full reset each round, as the store keeps the rubbish of the round before. Text, NaN
        // and a negative number must all be refused like an empty purse.
        SetUp();
        g().saveLocal("gem", gem);
        open();
        press("BtnOK");
        h().advance(kToDraw + 500);
        EXPECT_NE(dialogText().find("現在のぽむりん玉 : "), std::string::npos);
        EXPECT_EQ(stored("gacyaLv"), 1);
        EXPECT_EQ(ownedSkills(), 0);
        closeDialogs();
    }
    // Levels out of every range still pick a card row and draw.
    for (Value lv : {Value("x"), Value(-5), Value(1e300), Value(INFINITY)}) {
        SCOPED_TRACE(lv.toText());
        SetUp();
        // With every skill owned the draw aims at a card, so the stored level is what selects the
        // row of the table.
        ownSkills(14);
        g().saveLocal("gacyaLv", lv);
        g().saveLocal("gacyaNoitceLv", lv);
        g().saveLocal("gacyaPerHosei", "p");
        open();
        // The level is not a usable number in some rounds, yet the row must lie inside the table,
        // because it is used as an index.
        EXPECT_LT(g().getCharaGachaData().row, g()._gachaKyaraArray.size());
        draw("BtnOK", {0.9});
        h().advance(600);
        // After one draw the store holds ordinary numbers again, even when the level started as
        // infinity or text.
        EXPECT_TRUE(std::isfinite(stored("gacyaLv")));
        EXPECT_TRUE(std::isfinite(stored("gem")));
        closeDialogs();
    }
}

// Idle, a prize, a ten-draw of cards and a zoomed card, in both languages.
TEST(GachaLook, ScreenshotsInBothLanguages) {
    for (const char* lang : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = lang;
        test::Harness h(o);
        startPlaying(h);
        GameMain& g = h.game();
        // Enough for the single draw with some left over; the store is set to exactly ten again
        // before the ten-draw.
        g.saveLocal("gem", 12);
        h.tapOn("Tab.Hit3");
        h.advance(300);
        h.screenshot(std::string("gacha_idle_") + lang);
        // Every draw button's caption stays on the button's face, clear of its rounded ends.
        for (const char* btn : {"Gacha.BtnOK", "Gacha.BtnOK10", "Gacha.BtnMovie"}) {
            SCOPED_TRACE(std::string(lang) + " " + btn);
            // Caption and face are measured in the same coordinates, so they compare directly. 12
            // units are kept free on each side for the rounded ends, and the centres may differ by
            // 1 at most. Captions differ in length between the languages, hence the check in both.
            auto face = findNamed(h.find(btn), "bg")->getBounds(nullptr);
            auto label = findNamed(h.find(btn), "_txt")->getBounds(nullptr);
            EXPECT_GE(label.x, face.x + 12);
            EXPECT_LE(label.x + label.w, face.x + face.w - 12);
            EXPECT_NEAR(label.x + label.w / 2, face.x + face.w / 2, 1.0);
            EXPECT_GE(label.y, face.y);
            EXPECT_LE(label.y + label.h, face.y + face.h);
        }

        tapObject(h, h.find("Gacha.BtnOK"));
        h.advance(kToDraw - 100);
        h.platform().random().queue({0.9});
        h.advance(2000);
        h.screenshot(std::string("gacha_prize_") + lang);
        tapObject(h, h.find("Gacha.BtnEnd"));
        h.advance(500);
        h.screenshot(std::string("gacha_notice_") + lang);
        tapObject(h, findNamed(g.dialog, "BtnOK"));
        h.advance(500);

        // All skills owned makes the ten-draw aim at cards. The announced level is set to the same
        // 15 as the real one, so no notice is due for old levels.
        for (int k = 1; k <= 14; ++k) g.saveLocal("wazaLv" + std::to_string(k), 1);
        g.saveLocal("gacyaLv", 15);
        g.saveLocal("gacyaNoitceLv", 15);
        g.saveLocal("gem", 10);
        // Leaves and enters again, so that the tab is built from the values just stored.
        h.tapOn("Tab.Hit1");
        h.advance(100);
        h.tapOn("Tab.Hit3");
        h.advance(300);
        tapObject(h, h.find("Gacha.BtnOK10"));
        h.advance(kToDraw - 100);
        // Two cards (2 s each) and misses (1 s each).
        h.platform().random().queue({0.9, 0.1, 0.1, 0.9, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1});
        // The draw falls 100 ms into this wait, so the picture is taken 2.4 s into the reveals:
        // the first card is done and the second place is showing.
        h.advance(2500);
        h.screenshot(std::string("gacha_ten_reveal_") + lang);
        // Two cards and eight misses take 2 * 2 + 8 = 12 s. With the 2.5 s above, 13.5 s have
        // passed, so all ten are on show and the first card can be tapped to zoom.
        h.advance(11000);
        h.screenshot(std::string("gacha_ten_") + lang);
        tapObject(h, h.find("Gacha.pos1"));
        h.advance(500);
        h.screenshot(std::string("gacha_zoom_") + lang);
    }
}

}  // namespace

namespace {

// The free-gem button plays a video whose reward is one gem, shown on the counter at once.
TEST_F(Gacha, TheVideoButtonPaysOneGem) {
    // SetUp stores one gem; without this line a video that pays nothing would pass the check
    // below.
    g().saveLocal("gem", 0);
    open();
    press("BtnMovie");
    // The button's delay, the loading and the whole length of the video, taken from the ad code's
    // own constants so that the test follows them when they change.
    h().advance(200 + plat::HouseAds::kLoadMs + plat::HouseAds::kVideoSeconds * 1000 + 500);
    h().advance(3000);
    EXPECT_EQ(stored("gem"), 1);
    // The counter is read without leaving the tab, so the reward itself must have refreshed it.
    EXPECT_EQ(text("_txt"), "現在のぽむりん玉：1個");
}

}  // namespace
