// The horizontal skill strip: its own listeners, the band that drags it, its limits and glide,
// taps turned into calls, and the freeze under a vertical list or a hidden battle screen.

#include <gtest/gtest.h>

#include <vector>

#include "harness/harness.h"

namespace {

using plat::Value;

class Strip : public ::testing::Test {
  protected:
    test::Harness h;
    GameMain& g = h.game();
    std::vector<int> taps;
    plat::ClipRef layer;
    plat::ListRef rows = plat::list();

    void SetUp() override {
        // A first boot opens the name dialog over the battle screen; this player has a name.
        if (auto naming = h.find("NameSetting")) naming->visible = false;
        auto holder = std::make_shared<plat::MovieClip>();
        // At stage (0, 430): the battle screen has its origin at the centre of the stage.
        g.AD(g._p, holder, -g.W2, 430 - g.H2);
        for (int i = 0; i < 14; ++i) rows->push(Value(plat::record({{"frame", i + 2}, {"i", i}})));
        GameMain* game = &g;
        layer = g.addScrollUIX(
            rows, Value::fn([this](plat::Args a) { taps.push_back(a[0].get("i").toInt32()); }),
            "skillScrollXPos", holder, Value::fn([game](plat::Args a) {
                auto button = a[0].get("m").as<plat::MovieClip>();
                button->gotoAndStop(a[0].get("frame").toInt32());
                game->setLang(button->getChildByName("Title"));
            }));
        h.frames(1);
    }

    plat::ClipRef button(int i) {
        return layer->get("_mcs").get(std::to_string(i)).as<plat::MovieClip>();
    }

    // Presses at (x, y), moves by (dx, dy) per frame for n frames and lets go there.
    void drag(double x, double y, double dx, double dy, int n) {
        h.press(x, y);
        h.frames(1);
        for (int i = 1; i <= n; ++i) {
            h.stage().pointerMove(x + dx * i, y + dy * i);
            h.frames(1);
        }
        h.release(x + dx * n, y + dy * n);
    }

    double width() const { return 13 * (button0Width() - 22) + button0Width(); }
    double button0Width() const { return layer->getChildAt(0)->width(); }
};

TEST_F(Strip, LaysTheButtonsOutOverlappingAndLinksThemToTheirItems) {
    ASSERT_EQ(layer->get("_mcs").get("length").toNumber(), 14);
    EXPECT_DOUBLE_EQ(layer->x, -28);
    for (int i = 0; i < 14; ++i) {
        auto b = button(i);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->currentFrame(), i + 2);
        EXPECT_DOUBLE_EQ(b->x, i * (button0Width() - 22));
        EXPECT_EQ(b->get("o").object(), rows->at(i).object());
        EXPECT_EQ(b->visible, b->x > -180 && b->x < 600) << i;
    }
}

TEST_F(Strip, StaysWithinItsLimits) {
    const double lowest = -width() + 500;
    struct Case {
        double dxPerFrame;
        double expected;
    };
    for (const Case c : {Case{30, 0}, Case{-400, lowest}}) {
        drag(320, 500, c.dxPerFrame, 0, 10);
        h.frames(120);
        EXPECT_DOUBLE_EQ(layer->x, c.expected) << c.dxPerFrame;
    }
    // Only buttons inside the band from -180 to 600 show.
    for (int i = 0; i < 14; ++i) {
        const double left = layer->x + button(i)->x;
        EXPECT_EQ(button(i)->visible, left > -180 && left < 600) << i;
    }
}

TEST_F(Strip, AReleaseGlidesSevenTenthsOverThreeTenthsOfItsSpeed) {
    drag(400, 500, -12, 0, 8);
    const double released = layer->x;
    EXPECT_DOUBLE_EQ(released, -28 - 96);
    // A finger moving steadily leaves a speed of 2.5 times its movement per frame (its last
    // step, the one before, and half the one before that); each frame keeps 0.7 of it.
    const double speed = -12 * 2.5;
    h.frames(120);
    EXPECT_NEAR(layer->x, released + speed * 0.7 / 0.3, 1e-6);
}

TEST_F(Strip, OnlySidewaysMovementInsideTheBandSpoilsATap) {
    auto target = button(2);
    plat::Rect b = target->getBounds(nullptr);
    const double x = b.x + b.w / 2, y = b.y + b.h / 2;
    // A vertical swipe over the button (mostly outside the band), released back on it.
    h.press(x, y);
    h.frames(1);
    h.stage().pointerMove(x, 300);
    h.frames(3);
    h.stage().pointerMove(x + 40, 300);  // sideways, but outside the band
    h.frames(3);
    h.stage().pointerMove(x, y);
    h.frames(1);
    h.release(x, y);
    h.advance(100);
    EXPECT_TRUE(taps.empty()) << "the call waits 0.18 s";
    h.advance(200);
    EXPECT_EQ(taps, std::vector<int>{2});

    // A sideways drag inside the band of more than 12 px taps nothing.
    taps.clear();
    plat::Rect b3 = button(3)->getBounds(nullptr);
    drag(b3.x + b3.w / 2, b3.y + b3.h / 2, 2, 0, 8);
    h.advance(500);
    EXPECT_TRUE(taps.empty());
}

TEST_F(Strip, ATapBeforeAnyPressIsIgnoredAndPausedTweensHoldTheCall) {
    plat::Rect b = button(1)->getBounds(nullptr);
    h.release(b.x + b.w / 2, b.y + b.h / 2);
    h.advance(500);
    EXPECT_TRUE(taps.empty());

    h.press(b.x + b.w / 2, b.y + b.h / 2);
    h.frames(1);
    h.release(b.x + b.w / 2, b.y + b.h / 2);
    h.platform().tweens().pauseAll();
    h.advance(1000);
    EXPECT_TRUE(taps.empty());
    h.platform().tweens().resumeAll();
    h.advance(300);
    EXPECT_EQ(taps, std::vector<int>{1});
}

TEST_F(Strip, HoldsStillUnderAVerticalListOrAHiddenBattleScreenThenGlidesOn) {
    for (int freeze = 0; freeze < 2; ++freeze) {
        drag(400, 500, -10, 0, 6);
        h.frames(1);
        const double frozenAt = layer->x;
        if (freeze == 0)
            g._disposeScroll = Value::fn([] {});
        else
            g._p->visible = false;
        h.frames(30);
        EXPECT_DOUBLE_EQ(layer->x, frozenAt) << freeze;
        // A finger in the band does nothing either.
        drag(400, 500, -10, 0, 3);
        EXPECT_DOUBLE_EQ(layer->x, frozenAt) << freeze;
        g._disposeScroll = plat::Null{};
        g._p->visible = true;
        h.frames(1);
        h.frames(60);
        EXPECT_LT(layer->x, frozenAt) << "the kept speed goes on once the freeze ends";
    }
}

TEST(StripLook, TitlesShowTheLanguageOfThePlayer) {
    for (const char* language : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        GameMain& g = h.game();
        if (auto naming = h.find("NameSetting")) naming->visible = false;
        auto holder = std::make_shared<plat::MovieClip>();
        // At stage (0, 430): the battle screen has its origin at the centre of the stage.
        g.AD(g._p, holder, -g.W2, 430 - g.H2);
        auto rows = plat::list();
        for (int i = 0; i < 14; ++i) rows->push(Value(plat::record({{"frame", i + 2}})));
        GameMain* game = &g;
        auto layer = g.addScrollUIX(rows, Value(), "skillScrollXPos", holder,
                                    Value::fn([game](plat::Args a) {
                                        auto b = a[0].get("m").as<plat::MovieClip>();
                                        b->gotoAndStop(a[0].get("frame").toInt32());
                                        game->setLang(b->getChildByName("Title"));
                                    }));
        h.frames(2);
        for (auto& b : layer->children()) {
            auto title = std::dynamic_pointer_cast<plat::MovieClip>(
                std::dynamic_pointer_cast<plat::MovieClip>(b)->getChildByName("Title"));
            ASSERT_TRUE(title);
            EXPECT_EQ(title->currentFrame(), g._isE ? 2 : 1);
        }
        h.screenshot(std::string("skill_strip_") + language);
    }
}

}  // namespace
