// The strengthening screen played through the tab bar: prices, purchases and their refusals,
// evolution from a new game, quick presses, the evolved character and its sizing, stored
// values a restore or a push may leave, and the screen in both languages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness/booted_suite.h"
#include "harness/dialog_probe.h"

namespace {

using test::findNamed;
using test::startPlaying;

using plat::Value;

// Fixture characters of 499, 500 and 1,000 characters of text art, one line each.
std::string fixtureClips() {
    std::string json = "{\"classes\": {";
    // The lengths sit around the two points where the margin changes, 500 and 1,000. Since 499
    // comes first, it is the one entry without a comma before it, so reordering the list would
    // break the JSON.
    for (int n : {499, 500, 1000}) {
        if (n != 499) json += ",";
        json += "\"MC_KyoukaFixture" + std::to_string(n) +
                "\": {\"items\": [{\"name\": \"art\", \"static\": \"" + std::string(n, 'o') +
                "\", \"x\": 0, \"y\": 0, \"width\": 4000, \"height\": 30, \"size\": 12}]}";
    }
    return json + "}}";
}

// One booted game serves all tests of this suite, so whatever a test stores or opens is still
// there for the next one. SetUp puts back the values these tests depend on.
class Kyouka : public test::BootedSuite<Kyouka> {
  public:
    static const char* extraClips() {
        // The string is static because the caller receives a bare pointer into it, and a local
        // string would be gone on return.
        static const std::string clips = fixtureClips();
        return clips.c_str();
    }

  protected:
    static void SetUpTestSuite() {
        BootedSuite<Kyouka>::SetUpTestSuite();
        // The base set-up has to come first, because harness_ is dereferenced here.
        startPlaying(*harness_);
    }
    void SetUp() override {
        // Each test starts from a new game's strengthening values on the battle tab.
        h().tapOn("Tab.Hit1");
        h().advance(1000);
        // evoExp is erased, not set to 0, because the two differ: with no value the first purchase
        // sets the fills directly, while from 0 it would sweep and evolve.
        for (const char* key : {"evoExp"}) g()._so_data->erase(key);
        g().saveLocal("exp", 0);
        g().saveLocal("lv1", 1);
        g().saveLocal("lv2", 1);
        g().saveLocal("evoLv", 0);
    }
    // Tests store their values before calling this. A test that changes exp later and then reads a
    // button's face calls updateKyoukaPage first.
    void open() {
        h().tapOn("Tab.Hit2");
        h().advance(200);
    }
    void pressTap() { pressOn("Kyouka.BtnTap"); }
    // Presses the middle of the object's global bounds and lets go at the same point. It does not
    // advance the clock itself, so a test can send several presses before the first orb lands. The
    // path must name an object that exists.
    void pressOn(const std::string& path) {
        auto b = h().find(path)->getBounds(nullptr);
        h().press(b.x + b.w / 2, b.y + b.h / 2);
        h().release(b.x + b.w / 2, b.y + b.h / 2);
    }
    double stored(const std::string& key) { return g().loadLocal(key).toNumber(); }
    // Reads the button's _txt child. A missing field gives an empty string, so the test fails on
    // its expectation and does not crash.
    std::string label(const std::string& button) {
        auto field = std::dynamic_pointer_cast<plat::TextField>(h().find(button + "._txt"));
        return field ? field->text() : "";
    }
    std::string text(const std::string& path) {
        auto field = std::dynamic_pointer_cast<plat::TextField>(h().find(path));
        return field ? field->text() : "";
    }
    // Frame 1 is the face of a purchase that can be paid, frame 2 the one shown when experience is
    // short.
    int face(const std::string& button) {
        return std::dynamic_pointer_cast<plat::MovieClip>(h().find(button))->currentFrame();
    }
};

TEST_F(Kyouka, PricesGrowWithTheLevelAndBadLevelsReadAsOne) {
    struct Case {
        Value level;
        double price;
    };
    // Level 1 costs 25, level 2 costs 58 and level 3 costs 94. Text, NaN, zero, a negative level
    // and infinity all have to give the level 1 price.
    const Case cases[] = {{1, 25},   {2, 58},     {3, 94},
                          {10, 397}, {"abc", 25}, {Value(NAN), 25},
                          {0, 25},   {-3, 25},    {Value(INFINITY), 25}};
    for (const Case& c : cases) {
        g().saveLocal("lv1", c.level);
        g().saveLocal("lv2", c.level);
        EXPECT_EQ(g().getKyoukaExp(1), c.price) << c.level.toText();
        EXPECT_EQ(g().getKyoukaExp(2), c.price) << c.level.toText();
    }
    // Different levels on the two buttons show whether each label reads its own: 397 belongs to
    // level 10 and 58 to level 2.
    g().saveLocal("lv1", 10);
    g().saveLocal("lv2", 2);
    open();
    EXPECT_NE(label("Kyouka.BtnTap").find("397Exp"), std::string::npos) << label("Kyouka.BtnTap");
    EXPECT_NE(label("Kyouka.BtnAuto").find("58Exp"), std::string::npos);
}

TEST_F(Kyouka, EachButtonBuysItsOwnLevelAtItsOwnPrice) {
    g().saveLocal("lv1", 10);
    g().saveLocal("lv2", 1);
    // 100 pays for the level 1 price of 25 but not for the level 10 price of 397, so mixing up the
    // two levels would refuse the first press.
    g().saveLocal("exp", 100);
    open();
    pressOn("Kyouka.BtnAuto");
    EXPECT_EQ(stored("lv2"), 2);
    EXPECT_EQ(stored("lv1"), 10);
    EXPECT_EQ(stored("exp"), 75);  // the auto-fire price at level 1, not the tap level's 397
    pressOn("Kyouka.BtnTap");      // 397 is more than 75: refused
    EXPECT_EQ(stored("lv1"), 10);
    EXPECT_EQ(stored("exp"), 75);
}

TEST_F(Kyouka, ExperienceEqualToThePriceBuysAndOneBelowShowsTheShortfall) {
    g().saveLocal("exp", 24);
    open();
    EXPECT_EQ(face("Kyouka.BtnTap"), 2);  // the not-enough face
    const long before = plat::DisplayObject::liveDisplayCount();
    // With the log emptied, a cancel sound found below can only come from this press.
    h().platform().sound().clearLog();
    pressTap();
    EXPECT_EQ(stored("exp"), 24);
    EXPECT_EQ(stored("lv1"), 1);
    // A refused press must not start the evolution counter, which would change how the first real
    // purchase behaves.
    EXPECT_FALSE(g().loadLocal("evoExp").isSet());
    bool cancel = false;
    for (auto& e : h().platform().sound().log()) cancel = cancel || e.name == "SE_cancel";
    EXPECT_TRUE(cancel);
    // The floating shortfall is the one new picture on the screen.
    EXPECT_GT(plat::DisplayObject::liveDisplayCount(), before);
    h().advance(1500);

    g().saveLocal("exp", 25);
    // The value was written straight to the store, so the page has to be refreshed before the
    // button's face is read.
    g().updateKyoukaPage();
    EXPECT_EQ(face("Kyouka.BtnTap"), 1);
    pressTap();
    EXPECT_EQ(stored("exp"), 0);
    EXPECT_EQ(stored("lv1"), 2);
    EXPECT_EQ(face("Kyouka.BtnTap"), 2);  // 58 is now out of reach
    // The number on the screen counts down to the new value, so it is read only after the count
    // has had time to end.
    h().advance(1000);
    EXPECT_EQ(text("Kyouka.exp_txt"), "0");
}

TEST_F(Kyouka, ShortfallTextNamesTheMissingExperience) {
    g().saveLocal("exp", 24);
    open();
    std::string shown;
    // Counted after the screen has opened and before the press, so that the popup accounts for the
    // whole difference.
    auto before =
        std::dynamic_pointer_cast<plat::DisplayContainer>(h().find("Kyouka"))->numChildren();
    pressTap();
    auto screen = std::dynamic_pointer_cast<plat::DisplayContainer>(h().find("Kyouka"));
    ASSERT_EQ(screen->numChildren(), before + 1);
    // The popup is a picture of the shared text field's last layout.
    shown = g()._com_txt->text();
    EXPECT_EQ(shown, "1Exp不足");
    h().advance(1500);
    // The popup takes itself off the screen within the 1,500 ms.
    EXPECT_EQ(screen->numChildren(), before);
}

// A purchase is worth 20 points, and evolution happens when the total passes a mark. The marks at
// 36 and 64 are passed by totals 40 and 80, on purchases 2 and 4. The tenth purchase brings 200,
// and the next mark is not reached until 260, on the thirteenth.
TEST_F(Kyouka, FromANewGameTheEvenPurchasesEvolveUntilTheThirteenth) {
    g().saveLocal("exp", 1e9);
    open();
    std::vector<int> evolved;
    for (int purchase = 1; purchase <= 13; ++purchase) {
        const double lv = stored("evoLv");
        pressTap();
        // The points are added when the orb arrives, about half a second after the press, so the
        // stored values are read after that.
        h().advance(1000);
        if (stored("evoLv") > lv) evolved.push_back(purchase);
        EXPECT_EQ(stored("evoExp"), 20.0 * purchase);
    }
    EXPECT_EQ(evolved, (std::vector<int>{2, 4, 6, 8, 10, 13}));
    EXPECT_EQ(stored("evoLv"), 6);
    EXPECT_EQ(text("Kyouka.sinkaLv_txt"), "進化Lv 6");
}

TEST_F(Kyouka, TheFirstPurchaseSetsBothFillsAtOnceWithoutASweep) {
    // Enough for the three presses of this test, which cost 25 + 58 + 94 = 177.
    g().saveLocal("exp", 1000);
    open();
    auto mask = h().find("Kyouka.Chara.Body.Body.Mask");
    auto bar = h().find("Kyouka.Gauge.Body");
    EXPECT_EQ(mask->scaleY, 0);
    EXPECT_EQ(bar->scaleX, 0);
    pressTap();
    h().advance(520);  // the orb has just arrived
    EXPECT_EQ(stored("evoExp"), 20);
    EXPECT_EQ(stored("evoLv"), 0);
    // The share is (20 - 16) / (36 - 16) = 0.2. The total has gone beyond 16, yet evoLv is still
    // 0, since the first value is set without passing through the marks.
    EXPECT_DOUBLE_EQ(mask->scaleY, 0.2);  // band 2 runs from 16 to 36
    EXPECT_DOUBLE_EQ(bar->scaleX, 0.2 * 1.423828);
    // A text or NaN a push left counts as unset, not as 0 (from which a sweep would evolve).
    for (Value bad : {Value("x"), Value(NAN)}) {
        g().saveLocal("evoExp", bad);
        pressTap();
        h().advance(1000);
        EXPECT_EQ(stored("evoExp"), 20);
        EXPECT_EQ(stored("evoLv"), 0);
    }
}

TEST_F(Kyouka, QuickPressesAreChargedAtOnceAndEachOrbCountsOnce) {
    // Exactly the prices of levels 1, 2 and 3, together 177, so the fourth press finds nothing to
    // spend.
    g().saveLocal("exp", 25 + 58 + 94);
    // A stored 20 keeps the first orb from counting as the first purchase ever. Three orbs then
    // lead from 20 to 80.
    g().saveLocal("evoExp", 20);
    open();
    pressTap();
    pressTap();
    pressTap();
    pressTap();  // nothing left for a fourth
    EXPECT_EQ(stored("exp"), 0);
    EXPECT_EQ(stored("lv1"), 4);
    EXPECT_EQ(stored("evoExp"), 20);  // the orbs are still flying
    h().advance(1500);
    EXPECT_EQ(stored("evoExp"), 80);
    EXPECT_EQ(stored("evoLv"), 2);  // 36 and 64 passed, each once
}

// If the old count went on beside the new one, it could write 975 over the label after the bonus
// had been shown.
TEST_F(Kyouka, AWriteOfTheCounterCancelsTheRunningCount) {
    g().saveLocal("exp", 1000);
    open();
    pressTap();  // counts down from 1,000 to 975
    h().advance(100);
    g().saveLocal("exp", 50000);  // the offline bonus pays mid-count
    g().updateExpTxt();
    h().advance(1000);
    EXPECT_EQ(text("Kyouka.exp_txt"), g().addComma(50000, true));
}

TEST_F(Kyouka, TheEvolvedCharacterWrapsAfterTheLastOne) {
    open();
    // The character number is evoLv modulo 10,038, plus 1: 10037 gives 10038, 10038 gives 1 again,
    // and -1 gives 10038. Text and NaN count as 0 and give the first character.
    auto first = g().getCharaFrameToData2(1, true, 0, true);
    auto last = g().getCharaFrameToData2(10038, true, 0, true);
    struct Case {
        Value evoLv;
        plat::ClipRef expected;
    };
    const Case cases[] = {{0, first}, {10037, last}, {10038, first},
                          {-1, last}, {"x", first},  {Value(NAN), first}};
    for (const Case& c : cases) {
        g().saveLocal("evoLv", c.evoLv);
        auto picture = g().getKyoukaKyara();
        ASSERT_TRUE(picture) << c.evoLv.toText();
        // The expected picture is a different clip object, so the two are compared by frame, text
        // length and width.
        EXPECT_EQ(picture->get("tFrame").toNumber(), c.expected->get("tFrame").toNumber())
            << c.evoLv.toText();
        EXPECT_EQ(picture->get("txtCount").toNumber(), c.expected->get("txtCount").toNumber());
        EXPECT_EQ(picture->width(), c.expected->width());
    }
}

TEST_F(Kyouka, TheMarginFollowsTheLengthOfTheTextArt) {
    auto chara = h().find("Kyouka.Chara");
    // The width available to the character is read from the clip itself, so the expected widths
    // below follow the layout.
    const double dw = chara->get("dw").toNumber();
    struct Case {
        int length;
        double margin;
    };
    for (const Case c : {Case{499, 250}, Case{500, 225}, Case{1000, 200}}) {
        // The fixture class from extraClips is entered under its name before new_MC_chara is asked
        // for it.
        g()._linkageMap["MC_KyoukaFixture" + std::to_string(c.length)] =
            h().platform().library().findClass("MC_KyoukaFixture" + std::to_string(c.length));
        auto picture =
            g().new_MC_chara("MC_KyoukaFixture" + std::to_string(c.length), 1, true, true, 0, true);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->get("txtCount").toNumber(), c.length);
        g().fitKyoukaChara(picture);
        // One long line: the width decides.
        EXPECT_NEAR(picture->width(), dw - c.margin, 0.01) << c.length;
    }
}

TEST_F(Kyouka, StoredRubbishNeverBecomesNaN) {
    g().saveLocal("exp", "lots");
    g().saveLocal("lv1", "abc");
    g().saveLocal("lv2", Value(NAN));
    g().saveLocal("evoLv", Value(-7.5));
    open();
    EXPECT_EQ(text("Kyouka.exp_txt"), "0");
    // Both unusable levels cost 25 like level 1, so the two presses leave 100 - 25 - 25 = 50 and
    // raise both levels to 2.
    g().saveLocal("exp", 100);
    pressTap();
    pressOn("Kyouka.BtnAuto");
    h().advance(1000);
    for (const char* key : {"exp", "lv1", "lv2", "evoExp", "evoLv"})
        EXPECT_TRUE(std::isfinite(stored(key))) << key;
    EXPECT_EQ(stored("lv1"), 2);
    EXPECT_EQ(stored("lv2"), 2);
    EXPECT_EQ(stored("exp"), 50);
}

// The screen after some purchases, in both languages.
TEST(KyoukaLook, ScreenshotsInBothLanguages) {
    // The language is chosen when a harness is built, so each language boots a game of its own and
    // the shared suite is not used.
    for (const char* lang : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = lang;
        test::Harness h(o);
        startPlaying(h);
        h.game().saveLocal("exp", 123456);
        // When the orb lands, evoExp goes from 30 to 50 and passes the mark at 36, so the first
        // picture, 600 ms after the press, comes just after an evolution step.
        h.game().saveLocal("evoExp", 30);
        h.game().saveLocal("evoLv", 3);
        h.tapOn("Tab.Hit2");
        h.advance(200);
        auto b = h.find("Kyouka.BtnTap")->getBounds(nullptr);
        h.tap(b.x + b.w / 2, b.y + b.h / 2);
        h.advance(600);
        h.screenshot(std::string("kyouka_") + lang);
        h.advance(2000);
        // 3 is below the lowest price of 25, so the second picture shows both buttons as not
        // affordable.
        h.game().saveLocal("exp", 3);
        h.game().updateKyoukaPage();
        h.frames(1);
        h.screenshot(std::string("kyouka_short_") + lang);
    }
}

}  // namespace
